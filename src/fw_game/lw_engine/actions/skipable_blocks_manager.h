#pragma once
// Named stretches of play (puzzles, mini games) that the player may skip once enough time
// has been spent inside: every scene owns one manager. A block is entered, left (its
// elapsed time kept) and entered again, closed (forgotten) or skipped (its stored skip
// actions run, "skipable_block_skipped" announced). Entering, leaving and skipping are
// reported to the usage statistics. Main thread only, except construction with a scene
// that is preloaded in the background.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/action_basics.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

struct SkipableBlock {
    // Already multiplied by the difficulty's time factor.
    float time_limit = 0;
    // 0 <= elapsed <= time_limit once updated.
    float elapsed = 0;
    bool is_entered = false;
    ActionList actions;
    std::shared_ptr<fw::FwPropertyHolder> actions_holder;
};

class SkipableBlocksManager {
public:
    static constexpr uint32_t version = 0;

    // The owner gives the blocks its game's difficulty and runs their skip actions.
    explicit SkipableBlocksManager(BrevinorScene* owner = nullptr) : owner_(owner) {}
    SkipableBlocksManager(const SkipableBlocksManager&) = delete;
    SkipableBlocksManager& operator=(const SkipableBlocksManager&) = delete;

    // The scene joined its game: every block's skip actions are read (and followed on
    // change) from the scene's stored actions.
    void attach();
    // Every block's actions and holders dropped.
    void detach();
    bool is_attached() const { return attached_; }

    // Advances the entered blocks' elapsed time, clamped to their limits.
    void update(float dt);
    // Nothing when already entered; a known block keeps its limit and elapsed time.
    void enter(const std::string& name, float time);
    // Keeps the elapsed time; nothing unless entered.
    void leave(const std::string& name);
    // Leaves the block and forgets it.
    void close(const std::string& name);
    // Runs a known block's skip actions, announces and reports it; unknown names do nothing.
    void skip(const std::string& name);

    bool is_entered(const std::string& name) const;
    // 0 for an unknown block; 1 when its limit is 0 or less, or with "debug/@unlimit_hint".
    float progress(const std::string& name) const;
    bool is_ready(const std::string& name) const { return progress(name) == 1.0f; }
    float time_limit(const std::string& name) const;
    // The last block entered; "" when none is.
    std::string current_block() const;

    const std::map<std::string, SkipableBlock>& blocks() const { return blocks_; }
    const std::vector<std::string>& entered() const { return entered_; }

    void save(io::OStream& s) const;
    // A short or damaged block fails the stream; counts are checked against the bytes
    // left before anything is read.
    void load(io::IStream& s);
    // The single map of seconds left that older saves carry: each block becomes a left one
    // whose limit is the time that was left.
    void load_seconds_left(io::IStream& s);

private:
    void bind_actions(const std::string& name, SkipableBlock& block);
    void report(const std::string& name, const char* action) const;
    float time_factor() const;

    BrevinorScene* owner_;
    bool attached_ = false;
    std::map<std::string, SkipableBlock> blocks_;
    std::vector<std::string> entered_;
};

// The time of "enter_skipable_block" when the action carries none: the key "time" of
// "root/common/skipable_block", 120 when it is unset.
float default_skipable_block_time();

}  // namespace kolta::fw_game::lw_engine

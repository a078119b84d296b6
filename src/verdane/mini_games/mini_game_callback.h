#pragma once
// The farm as a kit mini game sees it: the callback reports the game solved, left or
// ready, hands out its settings and its resources, keeps the cursor in step (the
// "enciting" cursor over something to catch, the normal one elsewhere) and takes the
// first look at every event. The resources load everything in the group "mini_game_"
// and the game's name, which is unloaded when the resources go. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/mini_games/base_mini_game_control.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;
class VDResourceManager;

// The resource group of a mini game's pictures and animations.
std::string mini_game_group(const std::string& name);

// One line in the game's log when a mini game ends: "Mini games: <name> won" (or "left",
// "skipped"), with the name its screen is known by.
void log_mini_game_end(const std::string& name, const char* how);

class MiniGameResources : public fw::mini_games::BaseMiniGameResources {
public:
    // Without a manager the farm's shared one loads.
    explicit MiniGameResources(std::string name, std::shared_ptr<VDResourceManager> manager = nullptr);
    // Queues the unload of the group.
    ~MiniGameResources() override;

    std::shared_ptr<Fw::Font> font(const std::string& name) override;
    std::shared_ptr<Fw::Image> image(const std::string& name) override;
    std::shared_ptr<fw::a3d::Animation> animation(const std::string& name) override;
    // The manager that loads them (the texts' fonts come from it too).
    std::shared_ptr<VDResourceManager> manager();

private:

    std::string name_;
    std::shared_ptr<VDResourceManager> manager_;
};

class MiniGameCallback : public fw::mini_games::BaseMiniGameCallback {
public:
    // Switches the application's cursor to a kind (the cursor manager's numbers).
    using CursorSwitch = std::function<void(int kind)>;

    MiniGameCallback(Game* game, fw::FwPropertyHolder* config, const std::string& name,
                     std::shared_ptr<MiniGameResources> resources = nullptr, CursorSwitch cursor = {});
    ~MiniGameCallback() override;

    void set_complete(bool complete) override { complete_ = complete; }
    void set_leave(bool leave) override { leaving_ = leave; }
    void set_ready(bool ready) override { ready_ = ready; }
    // A mode equal to the last one is ignored; "enciting" shows the enciting cursor, any
    // other name the normal one.
    void set_cursor(const std::string& mode) override;
    void play_sound(const std::string& name) override;
    std::shared_ptr<fw::mini_games::BaseMiniGameResources>& resources() override { return resources_; }
    fw::FwPropertyHolder* config() override { return config_; }
    std::string name() const override { return name_; }
    bool is_complete() const override { return complete_; }
    bool is_leaving() const override { return leaving_; }
    bool is_ready() const override { return ready_; }
    // The design-mode registry of value selecters exists.
    bool is_design_mode() const override;
    // Always processed. An event another control took, or any event once the game is over,
    // forgets the cursor mode; otherwise moves and presses bring the normal cursor back.
    fw::HandlingResult process_event(const fw::events::Event& event) override;

    Game* game() const { return game_; }
    const std::string& cursor_mode() const { return cursor_mode_; }
    // The player skipped the game (its screen sets it before it completes the game), so
    // that the game's own words at its end can say so.
    void set_skipped(bool skipped) { skipped_ = skipped; }
    bool skipped() const { return skipped_; }

private:
    Game* game_;
    std::string name_;
    std::shared_ptr<fw::mini_games::BaseMiniGameResources> resources_;
    bool complete_ = false;
    bool leaving_ = false;
    bool ready_ = false;
    bool skipped_ = false;
    std::string cursor_mode_;
    fw::FwPropertyHolder* config_;
    CursorSwitch cursor_;
};

}  // namespace kolta::verdane

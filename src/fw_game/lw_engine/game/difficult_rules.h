#pragma once
// The game's difficulty: the abstract rules a game holds (saved as an object reference)
// and the engine's two-mode implementation.
#include <cstdint>
#include <string>

#include "kolta/io/object.h"

namespace kolta::fw_game::lw_engine {

class BrevinorGame;

class GameDifficultRules : public kolta::io::Object {
public:
    virtual std::string difficulty_name() const = 0;
    virtual bool is_casual() const = 0;
    virtual float factor() const = 0;
    // Appends the variant suffix of the difficulty to a configuration name.
    virtual void append_suffix(std::string& text) const = 0;
};

class LWGameDifficultRules : public GameDifficultRules {
public:
    static constexpr uint32_t casual = 0;
    static constexpr uint32_t expert = 1;

    void save(kolta::io::OStream& stream) const override;
    // Any version; a mode outside the two stays as read.
    void load(kolta::io::IStream& stream) override;

    // "casual", "expert", "unknown".
    std::string difficulty_name() const override;
    bool is_casual() const override { return mode == casual; }
    float factor() const override { return mode == casual ? 1.0f : 2.0f; }
    // "_expert" in expert mode only.
    void append_suffix(std::string& text) const override;

    uint32_t mode = casual;
};

// The game's rules answer; without a game or rules: true, 1.0, the path unchanged.
bool difficulty_is_normal(const BrevinorGame* game);
float difficulty_factor(const BrevinorGame* game);
void apply_difficulty_suffix(const BrevinorGame* game, std::string& path);

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/game/difficult_rules.h"

#include "fw_game/lw_engine/game/brevinor_game.h"
#include "kolta/io/stream.h"

namespace kolta::fw_game::lw_engine {

void LWGameDifficultRules::save(kolta::io::OStream& stream) const { stream << uint32_t(0) << mode; }

void LWGameDifficultRules::load(kolta::io::IStream& stream) {
    uint32_t version = 0;
    uint32_t value = 0;
    stream >> version >> value;
    if (stream.ok()) mode = value;
}

std::string LWGameDifficultRules::difficulty_name() const {
    if (mode == casual) return "casual";
    if (mode == expert) return "expert";
    return "unknown";
}

void LWGameDifficultRules::append_suffix(std::string& text) const {
    if (mode == expert) text += "_expert";
}

bool difficulty_is_normal(const BrevinorGame* game) {
    return !game || !game->difficulty_rules() || game->difficulty_rules()->is_casual();
}

float difficulty_factor(const BrevinorGame* game) {
    return game && game->difficulty_rules() ? game->difficulty_rules()->factor() : 1.0f;
}

void apply_difficulty_suffix(const BrevinorGame* game, std::string& path) {
    if (game && game->difficulty_rules()) game->difficulty_rules()->append_suffix(path);
}

}  // namespace kolta::fw_game::lw_engine

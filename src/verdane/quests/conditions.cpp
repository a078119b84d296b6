#include "verdane/quests/conditions.h"

namespace kolta::verdane::utils {

bool try_condition(const fw_game::NamedProperties& record, Game& game) { return true; }
bool try_condition(const fw_game::NamedProperties& record, Game& game, const std::string& quest_path) { return true; }

}  // namespace kolta::verdane::utils

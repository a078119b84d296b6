#include "verdane/quests/action_handlers.h"

namespace kolta::verdane {

void add_items_action(const std::string& names, int count, Game& game) {}

}  // namespace kolta::verdane

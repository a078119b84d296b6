#include "verdane/quests/quest_named_action.h"

namespace kolta::verdane {

fw_game::logic::ActionType properties_quest_custom_action_type() {
    static const fw_game::logic::ActionType type("properties_quest_custom_action");
    return type;
}

}  // namespace kolta::verdane

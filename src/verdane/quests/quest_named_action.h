#pragma once
// The action a quest's dispatcher posts for a quest record: a game action of the type
// "properties_quest_custom_action" that also carries the quest that handed the record on.
// The quest manager applies the quest's own kinds from it, the town the farm's quest
// commands.
#include "verdane/game/state/named_action.h"

namespace kolta::fw::properties_quests {
class PropertiesBaseQuest;
}

namespace kolta::verdane {

fw_game::logic::ActionType properties_quest_custom_action_type();

struct QuestNamedAction : NamedAction {
    QuestNamedAction(fw_game::NamedProperties properties, fw::properties_quests::PropertiesBaseQuest* quest)
        : NamedAction(std::move(properties), properties_quest_custom_action_type()), quest(quest) {}
    // Lives as long as its quest manager; null never reaches the manager's handler.
    fw::properties_quests::PropertiesBaseQuest* quest;
};

}  // namespace kolta::verdane

#include "verdane/quests/properties_quests_actions_dispatcher.h"

namespace kolta::fw::properties_quests {

void PropertiesQuestsActionsDispatcher::dispatch(const ActionList& actions, PropertiesBaseQuest& quest) {
    ActionList quest_actions;
    ActionList game_actions;
    for (const ActionRecord& record : actions) {
        if (!record) continue;
        if (record->parameters.count("quest_name")) {
            quest_actions.push_back(record);
        } else {
            game_actions.push_back(record);
        }
    }
    if (!quest_actions.empty()) dispatch_quest_actions(quest_actions, quest);
    if (!game_actions.empty()) dispatch_actions(game_actions);
}

}  // namespace kolta::fw::properties_quests

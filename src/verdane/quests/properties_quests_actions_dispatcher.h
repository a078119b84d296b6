#pragma once
// The seam between a quest and the game that runs its action lists (namespace
// kolta::fw::properties_quests, the studio's generic quests). The base class sorts a list
// into the quest's own records and the farm's quest commands, which carry "quest_name",
// and the game's generic actions, which do not; the game implements both hand-overs.
#include "verdane/quests/properties_base_quest.h"

namespace kolta::fw::properties_quests {

class PropertiesQuestsActionsDispatcher {
public:
    virtual ~PropertiesQuestsActionsDispatcher() = default;

    // Hands the quest's group first, then the generic group, each in list order; an empty
    // group is not handed on. The records are shared, not copied.
    virtual void dispatch(const ActionList& actions, PropertiesBaseQuest& quest);
    // Records without "quest_name".
    virtual void dispatch_actions(const ActionList& actions) = 0;
    // Records with "quest_name", for that quest.
    virtual void dispatch_quest_actions(const ActionList& actions, PropertiesBaseQuest& quest) = 0;
};

}  // namespace kolta::fw::properties_quests

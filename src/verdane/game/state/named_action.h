#pragma once
// The game's own action on its bus: a named record of text parameters, of the type
// "custom_action" (or, from the quests' delayed actions, "properties_quest_custom_action"
// with the quest's tag).
#include <cstdint>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"

namespace kolta::verdane {

fw_game::logic::ActionType custom_action_type();

struct NamedAction : fw_game::logic::BaseAction {
    explicit NamedAction(fw_game::NamedProperties properties, fw_game::logic::ActionType type = custom_action_type())
        : BaseAction(type), properties(std::move(properties)) {}
    fw_game::NamedProperties properties;
    std::int32_t tag = 0;
};

// The quest-status names the game shares with the quests: "quest_status_active" 1,
// "quest_status_done" 2, "quest_status_debug" 3, any other text 0.
int quest_status(const std::string& name);

}  // namespace kolta::verdane

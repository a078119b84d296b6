#pragma once
// The least of the engine's action language that exits and scenes need before the action
// language itself joins: catalogue actions read from a property base path, and the
// condition check of a condition record, which the action language installs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

using ActionList = std::vector<std::shared_ptr<NamedProperties>>;

// One record per ";"-separated id: the properties of the set at base + "/" + id in the
// manager, named by its "type" property (the id when it has none). Missing sets are skipped.
ActionList enum_actions(const std::string& ids, const std::string& base, const std::string& manager_id);

// True when the record lacks "conditions", "conditions_prop_base" or "property_manager_id",
// or its condition list is empty; otherwise the installed checker decides (true without one).
bool action_active(const NamedProperties& record, BrevinorScene* scene);

// Called once per condition id with its set's path and manager id.
using ConditionChecker = std::function<bool(const std::string& condition_path, const std::string& manager_id,
                                            BrevinorScene* scene)>;
void set_condition_checker(ConditionChecker checker);

// "custom_action": one catalogue action, named by its kind.
const logic::ActionType& custom_action_type();
struct CustomAction : logic::BaseAction {
    explicit CustomAction(std::shared_ptr<const NamedProperties> properties)
        : logic::BaseAction(custom_action_type()), properties(std::move(properties)) {}
    std::shared_ptr<const NamedProperties> properties;
};

// Runs the records as "custom_action"s on the scene's dispatcher: a record with "active"
// false is skipped, one with "execute_once" runs once per scene, one with a positive
// "action_delay" is queued on the scene, and one whose conditions fail runs the actions
// of its "prop_base" + "/else_actions" instead. Nothing happens without a dispatcher.
void dispatch_custom_actions(const ActionList& actions, BrevinorScene* scene);

}  // namespace kolta::fw_game::lw_engine

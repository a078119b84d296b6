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

}  // namespace kolta::fw_game::lw_engine

#pragma once
// The farm game's ten quest commands in a quest's action lists: "reg_quest_on_holder",
// "start_dialog", "do_select", "start_task", "start_root_task", "complete_task",
// "complete_root_task", "start_root_dialog", "set_this_quest_status" and
// "set_root_quest_status". Each command id names a node below the list's node; its kind
// is the id less a number suffix. Every record carries "quest_name", so that the quest's
// dispatcher posts it with the quest for the town to run. Main thread only.
#include <string>

#include "verdane/quests/action_list.h"

namespace kolta::verdane {

// Appends one record per command id of a known kind, in list order, with its key
// ("holder_name", "name" or "quest_status"), the condition keys of its "conditions" child
// ("conditions", "conditions_prop_base"), "prop_base", "property_manager_id" and
// "quest_name". Ids of other kinds give nothing (other readers may take them). The list
// is never cleared. Without a registered manager nothing is read.
void read_quest_commands(const std::string& commands, const std::string& path, std::string manager_id,
                         fw::ActionList& out, const std::string& quest_name);

}  // namespace kolta::verdane

#include "verdane/quests/quest_commands.h"

#include "fw_game/game_helpers.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {
namespace {

// The key each command reads; null for a command with none.
bool command_key(const std::string& kind, const char*& key) {
    static const char* const name_commands[] = {"start_dialog",  "start_task",         "start_root_task",
                                                "complete_task", "complete_root_task", "start_root_dialog"};
    key = nullptr;
    if (kind == "do_select") return true;
    if (kind == "reg_quest_on_holder") {
        key = "holder_name";
        return true;
    }
    if (kind == "set_this_quest_status" || kind == "set_root_quest_status") {
        key = "quest_status";
        return true;
    }
    for (const char* command : name_commands) {
        if (kind == command) {
            key = "name";
            return true;
        }
    }
    return false;
}

}  // namespace

void read_quest_commands(const std::string& commands, const std::string& path, std::string manager_id,
                         fw::ActionList& out, const std::string& quest_name) {
    if (!fw::property_manager(manager_id)) return;
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    for (const std::string& id : split_semicolon_list(commands)) {
        if (id.empty()) continue;
        fw::FwPropertyHolder node(path + "/" + id, manager_id);
        std::string kind = id;
        fw_game::remove_number_suffix(kind);
        auto record = std::make_shared<fw_game::NamedProperties>(kind);
        const char* key = nullptr;
        const bool known = command_key(kind, key);
        if (key) {
            if (selecters && std::string(key) == "quest_status") {
                selecters->set(node.path(), key,
                               properties::StringsContainerPropertyValueSelecter::create(
                                   fw::properties_quests::quest_status_choices, false, false, false));
            }
            record->parameters[key] = node.value(key, "");
        }
        fw::FwPropertyHolder conditions(node.path() + "/conditions", manager_id);
        const std::string list = conditions.value("conditions", "");
        if (selecters) selecters->set(conditions.path(), "conditions", ConditionsPropertyValueSelecter::instance());
        record->parameters["conditions"] = list;
        record->parameters["conditions_prop_base"] = conditions.path();
        record->parameters["prop_base"] = node.path();
        record->parameters["property_manager_id"] = manager_id;
        record->parameters["quest_name"] = quest_name;
        if (known) out.push_back(std::move(record));
    }
}

}  // namespace kolta::verdane

#pragma once
// Design mode: the commands the scene engine offers in the property window's menu of a
// property path, and what each does: "Add to inventory" for a global inventory item,
// "Add empty object" and "Create input mask" on the current scene's objects, "Insert
// actions" on a stored-actions node, "Test action" and "Test trigger", which report whether
// an action or a trigger would fire now and how each of its conditions stands. Every
// command does nothing when its path, the scene or the databases do not fit. Main thread
// only; the window calls back synchronously.
#include <memory>
#include <string>
#include <vector>

namespace kolta::properties {
class Properties;
}

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// The command names as the window shows them and hands them back.
inline constexpr const char* add_to_inventory_command = "Add to inventory";
inline constexpr const char* add_empty_object_command = "Add empty object";
inline constexpr const char* create_input_mask_command = "Create input mask";
inline constexpr const char* test_action_command = "Test action";
inline constexpr const char* test_trigger_command = "Test trigger";
inline constexpr const char* insert_actions_command = "Insert actions";

// The first database, in id order, with a set at the path; null without a registry or
// when none has one. The id goes to manager_id when given.
properties::Properties* find_property_node(const std::string& path, std::string* manager_id = nullptr);
// The path holds "/triggers/" with no "/" after it; the rest is the trigger's name.
bool trigger_name(const std::string& path, std::string* name = nullptr);
// The path is prefix, a "/" and one name without a "/".
bool object_name_below(const std::string& path, const std::string& prefix, std::string* name = nullptr);

// Appends the commands offered for the path, in the window's order; scene is the current
// one or null.
void list_design_commands(const std::string& path, BrevinorScene* scene, std::vector<std::string>& commands);
void run_design_command(const std::string& command, const std::string& path, BrevinorScene* scene);

// Whether the record's conditions hold for the scene, with the report the designer reads:
// "Active", or "Not Active:" and a line per condition id with "+" or "-"; empty when the
// record names no conditions.
bool condition_report(const NamedProperties& record, BrevinorScene* scene, std::string& text);

// The scene's pictures are read again: its resources object is replaced by a new one at
// the head of its objects.
void reload_scene_resources(BrevinorScene& scene);

// Design mode: the commands join the property window's menu (for the scene being played);
// nothing outside design mode. Off takes them away again.
void register_design_commands(bool on);

}  // namespace kolta::fw_game::lw_engine

#pragma once
// The farm game's action records and their reader. An "actions" value lists action ids
// separated by ";"; each id names a child node of the list node, and its kind is the id
// less a number suffix (set_mark_2 is a set_mark). The reader reads the kind's
// parameters from that node with their defaults (written into the property tree when
// missing), adds the common keys ("action_delay", "conditions", "conditions_prop_base",
// "prop_base", "property_manager_id") and appends one record per id of a known kind.
// Values are stored as text in the C locale: ints in decimal, floats with "%0.2f",
// flags as "true"/"false". Main thread only. (The file lives beside the quests, its
// first callers; the namespace is the game's.)
#include <string>
#include <vector>

#include "properties/value_selecters.h"
#include "verdane/quests/action_list.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

namespace utils {

// Empties out, then appends the records of the ids of actions in their order. The
// manager id names a registered property manager; without one every key reads as its
// default and nothing is written. Ids of unknown kinds give no record, but their
// "action_delay" and "conditions" defaults are still written. An empty id (two ";" in
// a row) names no node and is passed over.
void read_actions(const std::string& actions, const std::string& path, std::string manager_id, fw::ActionList& out);

// The typed setters of a record; each replaces an existing key.
void put_string(fw_game::NamedProperties& record, const std::string& key, const std::string& value);
void put_int(fw_game::NamedProperties& record, const std::string& key, int value);
void put_float(fw_game::NamedProperties& record, const std::string& key, float value);
void put_bool(fw_game::NamedProperties& record, const std::string& key, bool value);

// The texts the setters store: decimal, "%0.2f" (2.456 gives "2.46"), "true"/"false";
// the same under any process locale.
std::string int_text(int value);
std::string float_text(float value);
std::string bool_text(bool value);

// The catalogue's kind names in their order (79 kinds).
const std::vector<std::string>& action_kinds();

}  // namespace utils

// The scene engine's extra loader for hidden-object scenes: reads "mark_name" of a
// "set_mark_to_vd" action into the record and answers true; false for any other type.
bool set_mark_to_vd_loader(const std::string& type, fw::FwPropertyHolder& holder, fw_game::NamedProperties& record);
// The farm's two actions that hidden-object scenes may use, appended to the scene
// engine's design-mode list of action types: "set_mark_to_vd" and "exit_to_vd".
void add_farm_scene_action_types(std::vector<std::string>& types);
// Gives the scene engine the lister above, once per process whoever asks first: the
// hidden-object loading screen and the design tools' start both ask.
void list_farm_scene_action_types_once();

}  // namespace kolta::verdane

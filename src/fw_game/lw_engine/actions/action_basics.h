#pragma once
// The engine's action language: action lists of the level files loaded into action
// records (one NamedProperties per id, named by its type, every parameter as text with
// its default), the catalogue of types the loader knows, the registries through which
// other libraries add action types, and the condition lists that guard the records.
// Main thread only; the registries are not guarded.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/named_properties.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class MaterialSceneObject;

using ActionList = std::vector<std::shared_ptr<NamedProperties>>;
using ActionRecordList = std::list<std::shared_ptr<NamedProperties>>;

// The id less its number suffix: trailing digits go, and a "_" before them; an id of
// digits only, or without a trailing digit, stays ("show_object_12" -> "show_object",
// "12" -> "12", "_5" -> "").
std::string remove_number_suffix(const std::string& id);

// The ids of a ";"-list: items trimmed, an empty item between two ";" kept, nothing
// after a final ";".
std::vector<std::string> split_action_ids(const std::string& text);

// out is emptied, then one record per id is appended in list order: the type's catalogue
// parameters (created in the data with their defaults when missing), then the common
// fields. Bad data is not reported.
void enum_actions(const std::string& actions, const std::string& prop_base, const std::string& property_manager_id,
                  ActionList& out);
void enum_actions(const std::string& actions, const std::string& prop_base, const std::string& property_manager_id,
                  ActionRecordList& out);
ActionList enum_actions(const std::string& actions, const std::string& prop_base,
                        const std::string& property_manager_id);

// A loader of action types the catalogue does not know: true when it filled the record.
using CustomActionsLoader =
    std::function<bool(const std::string& type, kolta::fw::FwPropertyHolder& holder, NamedProperties& record)>;
// Appends type names for the design-mode chooser.
using ActionTypesLister = std::function<void(std::vector<std::string>& types)>;
// An empty loader is refused (false) instead of failing a scene load later.
bool add_custom_actions_loader(CustomActionsLoader loader);
void add_action_types_lister(ActionTypesLister lister);
const std::vector<ActionTypesLister>& action_types_listers();

// One parameter of a catalogue type: 's' text, 'f' float, 'i' int, 'b' bool, 'p' point.
struct ActionParameter {
    const char* name;
    char kind;
    const char* fallback;
};
struct ActionType {
    const char* type;
    std::vector<ActionParameter> parameters;
};
// The catalogue in its fixed order, the types the loader reads parameters for.
const std::vector<ActionType>& action_catalogue();
// The catalogue entry of the type; null for types it does not know.
const ActionType* find_catalogue_type(const std::string& type);
// "marked_for_hint_conditions" defaults to "false" for these types.
bool is_never_hint_target_type(const std::string& type);

// The design-mode steps of loading (choosers, property-window styles, the record
// registry); empty members, and the whole hook outside design mode, do nothing.
struct ActionsDesignHook {
    std::function<void(const std::string& prop_base)> list_loading;
    std::function<void(const std::string& action_path, size_t position)> action_style;
    std::function<std::shared_ptr<NamedProperties>(const std::string& action_path)> find_record;
    std::function<void(const std::string& type, const std::string& parameter, kolta::fw::FwPropertyHolder& holder)>
        parameter_read;
    std::function<void(const std::string& action_path, const std::shared_ptr<NamedProperties>& record)> record_loaded;
    std::function<void(const std::string& conditions_path)> conditions_read;
    // An "enable_blink" action was read from its set.
    std::function<void(kolta::fw::FwPropertyHolder& holder, const std::string& object_name)> blink_action_read;
};
void set_actions_design_hook(std::shared_ptr<ActionsDesignHook> hook);
// The hook in design mode; null otherwise.
ActionsDesignHook* actions_design_hook();

// True when the record lacks "conditions", "conditions_prop_base" or
// "property_manager_id"; otherwise the conditions decide.
bool action_active(const NamedProperties& record, BrevinorScene* scene);
// The same with the record's hint conditions.
bool action_marked_for_hint(const NamedProperties& record, BrevinorScene* scene);
// Every condition id of the list holds; the first that fails stops the walk.
bool action_active_(BrevinorScene* scene, const std::string& conditions, const std::string& conditions_prop_base,
                    const std::string& property_manager_id);

// Tests may decide every condition themselves: called once per id with its set's path.
using ConditionChecker = std::function<bool(const std::string& condition_path, const std::string& manager_id,
                                            BrevinorScene* scene)>;
void set_condition_checker(ConditionChecker checker);

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/actions/action_basics.h"

#include <cstdlib>

#include "fw_game/lw_engine/game/common.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "platform/c_locale.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::vector<CustomActionsLoader>& loaders() {
    static std::vector<CustomActionsLoader> list;
    return list;
}

std::vector<ActionTypesLister>& listers() {
    static std::vector<ActionTypesLister> list;
    return list;
}

std::shared_ptr<ActionsDesignHook>& design_hook_slot() {
    static std::shared_ptr<ActionsDesignHook> hook;
    return hook;
}

bool manager_known(const std::string& id) {
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    return registry && registry->manager(id);
}

// A holder on the path, or none when the manager is not registered (every read then
// answers its default).
std::unique_ptr<kolta::fw::FwPropertyHolder> make_holder(const std::string& path, const std::string& manager_id) {
    if (!manager_known(manager_id)) return nullptr;
    return std::make_unique<kolta::fw::FwPropertyHolder>(path, manager_id);
}

std::string format_float(float value) { return platform::format_c("%0.2f", static_cast<double>(value)); }

std::string read_text(kolta::fw::FwPropertyHolder* holder, const std::string& name, const std::string& fallback) {
    return holder ? holder->value(name, fallback) : fallback;
}

std::string read_parameter(kolta::fw::FwPropertyHolder* holder, const ActionParameter& parameter) {
    const std::string name = parameter.name;
    switch (parameter.kind) {
        case 'f': {
            const float fallback = std::strtof(parameter.fallback, nullptr);
            return format_float(holder ? holder->float_value(name, fallback) : fallback);
        }
        case 'i': {
            const int fallback = std::atoi(parameter.fallback);
            return std::to_string(holder ? holder->int_value(name, fallback) : fallback);
        }
        case 'b': {
            const bool fallback = std::string(parameter.fallback) == "true";
            return (holder ? holder->bool_value(name, fallback) : fallback) ? "true" : "false";
        }
        case 'p': {
            NamedProperties parsed;
            parsed.parameters["p"] = parameter.fallback;
            math::Point2<int> fallback{0, 0};
            parsed.point("p", fallback);
            const math::Point2<int> value = holder ? holder->point_value(name, fallback) : fallback;
            return std::to_string(value.x) + "; " + std::to_string(value.y);
        }
        default:
            return read_text(holder, name, parameter.fallback);
    }
}

// The parameters of the record's type: the catalogue's, the group's member list, nothing
// for "fake", or what the first custom loader that accepts the type reads.
void read_type_parameters(const std::string& type, kolta::fw::FwPropertyHolder* holder, const std::string& action_path,
                          const std::string& manager_id, NamedProperties& record) {
    ActionsDesignHook* design = actions_design_hook();
    if (type == "enter_skipable_block" && holder) {
        const std::string common_path = "root/common/skipable_block";
        if (design && manager_known(kolta::fw::common_property_manager_id)) {
            kolta::fw::FwPropertyHolder common(common_path, kolta::fw::common_property_manager_id);
            common.float_value("time", 120.0f);
        }
        // A parameter the action's own set lacks inherits the common block's value.
        if (manager_known(kolta::fw::common_property_manager_id))
            holder->set_base_holder(common_path, kolta::fw::common_property_manager_id);
    }
    if (const ActionType* entry = find_catalogue_type(type)) {
        for (const ActionParameter& parameter : entry->parameters) {
            record.parameters[parameter.name] = read_parameter(holder, parameter);
            if (design && design->parameter_read && holder) design->parameter_read(type, parameter.name, *holder);
        }
        return;
    }
    if (type == "actions_group") {
        const std::string group_path = action_path + "/actions";
        auto group = make_holder(group_path, manager_id);
        const std::string members = read_text(group.get(), "actions", "");
        record.parameters["actions_group_actions"] = members;
        record.parameters["actions_group_prop_base"] = group_path;
        if (design) {
            ActionList discarded;
            enum_actions(members, group_path, manager_id, discarded);
        }
        return;
    }
    if (type == "fake" || !holder) return;
    for (const CustomActionsLoader& loader : loaders())
        if (loader(type, *holder, record)) return;
}

std::shared_ptr<NamedProperties> load_record(const std::string& id, size_t position, const std::string& prop_base,
                                             const std::string& manager_id) {
    ActionsDesignHook* design = actions_design_hook();
    const std::string path = prop_base + "/" + id;
    auto holder = make_holder(path, manager_id);
    if (design && design->action_style) design->action_style(path, position);
    const std::string type = remove_number_suffix(id);
    std::shared_ptr<NamedProperties> record;
    if (design && design->find_record) record = design->find_record(path);
    if (record) {
        record->name = type;
        record->parameters.clear();
    } else {
        record = std::make_shared<NamedProperties>(type);
    }
    read_type_parameters(type, holder.get(), path, manager_id, *record);
    if (design && design->blink_action_read && holder && type == "enable_blink") {
        const std::string* object_name = record->find("object_name");
        design->blink_action_read(*holder, object_name ? *object_name : std::string());
    }
    auto& values = record->parameters;
    const float delay = holder ? holder->float_value("action_delay", 0.0f) : 0.0f;
    values["action_delay"] = format_float(delay);
    values["execute_once"] = holder && holder->bool_value("execute_once", false) ? "true" : "false";
    if (type != "change_scene") values["scene_name"] = read_text(holder.get(), "scene_name", "");
    const std::string conditions_path = path + "/conditions";
    const std::string hint_path = path + "/marked_for_hint";
    auto conditions = make_holder(conditions_path, manager_id);
    auto hint_conditions = make_holder(hint_path, manager_id);
    values["conditions"] = read_text(conditions.get(), "conditions", "");
    values["marked_for_hint_conditions"] =
        read_text(hint_conditions.get(), "conditions", is_never_hint_target_type(type) ? "false" : "");
    if (design && design->conditions_read) {
        design->conditions_read(conditions_path);
        design->conditions_read(hint_path);
    }
    values["active"] = !holder || holder->bool_value("active", true) ? "true" : "false";
    values["conditions_prop_base"] = conditions_path;
    values["marked_for_hint_conditions_prop_base"] = hint_path;
    values["prop_base"] = path;
    values["property_manager_id"] = manager_id;
    if (design && design->record_loaded) design->record_loaded(path, record);
    return record;
}

template <class List>
void enum_into(const std::string& actions, const std::string& prop_base, const std::string& manager_id, List& out) {
    kolta::ProfileBlock scope("enum_actions");
    if (ActionsDesignHook* design = actions_design_hook(); design && design->list_loading)
        design->list_loading(prop_base);
    out.clear();
    size_t position = 0;
    for (const std::string& id : split_action_ids(actions)) out.push_back(load_record(id, position++, prop_base, manager_id));
}

}  // namespace

std::string remove_number_suffix(const std::string& id) {
    size_t end = id.size();
    while (end > 0 && id[end - 1] >= '0' && id[end - 1] <= '9') --end;
    if (end == id.size() || end == 0) return id;
    if (id[end - 1] == '_') --end;
    return id.substr(0, end);
}

// The list split already takes a final ";" as the list's end, not as an empty id.
std::vector<std::string> split_action_ids(const std::string& text) { return split_semicolon_list(text); }

void enum_actions(const std::string& actions, const std::string& prop_base, const std::string& property_manager_id,
                  ActionList& out) {
    enum_into(actions, prop_base, property_manager_id, out);
}

void enum_actions(const std::string& actions, const std::string& prop_base, const std::string& property_manager_id,
                  ActionRecordList& out) {
    enum_into(actions, prop_base, property_manager_id, out);
}

ActionList enum_actions(const std::string& actions, const std::string& prop_base,
                        const std::string& property_manager_id) {
    ActionList out;
    enum_into(actions, prop_base, property_manager_id, out);
    return out;
}

bool add_custom_actions_loader(CustomActionsLoader loader) {
    if (!loader) {
        kolta::channels::error().stream() << "add_custom_actions_loader: an empty loader is not added\n";
        return false;
    }
    loaders().push_back(std::move(loader));
    return true;
}

void add_action_types_lister(ActionTypesLister lister) {
    if (lister) listers().push_back(std::move(lister));
}

const std::vector<ActionTypesLister>& action_types_listers() { return listers(); }

void set_actions_design_hook(std::shared_ptr<ActionsDesignHook> hook) { design_hook_slot() = std::move(hook); }

ActionsDesignHook* actions_design_hook() {
    ActionsDesignHook* hook = design_hook_slot().get();
    return hook && is_design_mode() ? hook : nullptr;
}

}  // namespace kolta::fw_game::lw_engine

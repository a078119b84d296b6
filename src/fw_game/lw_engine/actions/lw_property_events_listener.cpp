#include "fw_game/lw_engine/actions/lw_property_events_listener.h"

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/actions_selecter.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/named_properties.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::lw_engine {

LWPropertyEventsListener& LWPropertyEventsListener::instance() {
    static auto* listener = new LWPropertyEventsListener;
    return *listener;
}

void LWPropertyEventsListener::on_property_changed(properties::Property* property) {
    const properties::Properties* set = property ? property->owner() : nullptr;
    if (!set) return;
    const std::string path = set->path();
    if (property->name() == "active") {
        if (properties::PropertyWndStyleHolder* styles = properties::PropertyWndStyleHolder::instance()) {
            const properties::PropertyWndStyle* found = styles->style(path);
            properties::PropertyWndStyle style = found ? *found : properties::PropertyWndStyle("", 0, false, false,
                                                                                              false, false, 0, true);
            style.flag3 = property->value() != "true";
            styles->set_style(path, style);
            fw::property_wnd().refresh(path);
        }
    }
    if (const std::shared_ptr<NamedProperties> record = find_design_action_record(path))
        record->parameters[property->name()] = property->value();
}

std::map<std::string, std::shared_ptr<NamedProperties>>& design_action_records() {
    static std::map<std::string, std::shared_ptr<NamedProperties>> records;
    return records;
}

std::shared_ptr<NamedProperties> find_design_action_record(const std::string& path) {
    const auto& records = design_action_records();
    const auto found = records.find(path);
    return found == records.end() ? nullptr : found->second;
}

void remember_design_action_record(const std::string& path, std::shared_ptr<NamedProperties> record) {
    if (record) design_action_records()[path] = std::move(record);
}

void install_actions_design_hook(bool on) {
    if (!on || !is_design_mode()) {
        set_actions_design_hook(nullptr);
        design_action_records().clear();
        return;
    }
    auto hook = std::make_shared<ActionsDesignHook>();
    hook->find_record = [](const std::string& path) { return find_design_action_record(path); };
    hook->record_loaded = [](const std::string& path, const std::shared_ptr<NamedProperties>& record) {
        remember_design_action_record(path, record);
    };
    hook->list_loading = [](const std::string& prop_base) {
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
            selecters->set(prop_base, "actions", ActionsPropertyValueSelecter::instance());
    };
    hook->parameter_read = [](const std::string& type, const std::string& parameter, fw::FwPropertyHolder& holder) {
        properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
        if (!selecters) return;
        if (auto selecter = action_parameter_selecter(type, parameter)) selecters->set(holder.path(), parameter, selecter);
    };
    hook->conditions_read = [](const std::string& conditions_path) {
        if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
            selecters->set(conditions_path, "conditions", ConditionsPropertyValueSelecter::instance());
    };
    hook->blink_action_read = [](fw::FwPropertyHolder& holder, const std::string& object_name) {
        move_blink_parameters(holder, object_name);
    };
    set_actions_design_hook(std::move(hook));
}

}  // namespace kolta::fw_game::lw_engine

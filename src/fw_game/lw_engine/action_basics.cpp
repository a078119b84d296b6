#include "fw_game/lw_engine/action_basics.h"

#include <cstdlib>

#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/renderable_scene_object.h"
#include "fw_game/lw_engine/scene_object_prop_holders.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

namespace {
ConditionChecker& checker_slot() {
    static ConditionChecker checker;
    return checker;
}
}  // namespace

ActionList enum_actions(const std::string& ids, const std::string& base, const std::string& manager_id) {
    ActionList actions;
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    auto* manager = registry ? registry->manager(manager_id) : nullptr;
    if (!manager) return actions;
    for (const std::string& id : kolta::split_semicolon_list(ids)) {
        if (id.empty()) continue;
        properties::Properties* set = manager->properties(base + "/" + id);
        if (!set) continue;
        auto action = std::make_shared<NamedProperties>(id);
        for (const auto& property : set->property_order()) {
            if (property->name() == "type") {
                action->name = property->value();
            } else {
                action->parameters[property->name()] = property->value();
            }
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

bool action_active(const NamedProperties& record, BrevinorScene* scene) {
    const auto& parameters = record.parameters;
    const auto conditions = parameters.find("conditions");
    const auto base = parameters.find("conditions_prop_base");
    const auto manager = parameters.find("property_manager_id");
    if (conditions == parameters.end() || base == parameters.end() || manager == parameters.end()) return true;
    const ConditionChecker& checker = checker_slot();
    if (!checker) return true;
    for (const std::string& id : kolta::split_semicolon_list(conditions->second)) {
        if (id.empty()) continue;
        if (!checker(base->second + "/" + id, manager->second, scene)) return false;
    }
    return true;
}

void set_condition_checker(ConditionChecker checker) { checker_slot() = std::move(checker); }

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/actions/actions_selecter.h"

#include <algorithm>
#include <utility>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_text.h"

namespace kolta::fw_game::lw_engine {

const std::shared_ptr<ActionsPropertyValueSelecter>& ActionsPropertyValueSelecter::instance() {
    static const auto selecter = std::make_shared<ActionsPropertyValueSelecter>();
    return selecter;
}

int ActionsPropertyValueSelecter::item_count() const {
    if (choices_.empty()) {
        for (const ActionType& type : action_catalogue()) choices_.emplace_back(type.type);
        const size_t catalogue = choices_.size();
        for (const ActionTypesLister& lister : action_types_listers()) {
            std::vector<std::string> listed;
            lister(listed);
            for (std::string& type : listed)
                if (std::find(choices_.begin() + static_cast<std::ptrdiff_t>(catalogue), choices_.end(), type) ==
                    choices_.end())
                    choices_.push_back(std::move(type));
        }
    }
    return static_cast<int>(choices_.size());
}

const char* ActionsPropertyValueSelecter::item(int index) const {
    if (index < 0 || index >= item_count()) return nullptr;
    return choices_[static_cast<size_t>(index)].c_str();
}

void ActionsPropertyValueSelecter::on_value_changed(const std::string& path, const std::string& name) {
    if (name != "actions") return;
    static const std::string scenes = "root/scenes/";
    const size_t at = path.find(scenes);
    if (at == std::string::npos) return;
    const size_t start = at + scenes.size();
    const std::string scene = path.substr(start, path.find('/', start) - start);
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    if (scene.empty() || !registry || !registry->manager(scene)) return;
    fw::FwPropertyHolder holder(path, scene);
    ActionList discarded;
    enum_actions(holder.value("actions", ""), holder.path(), scene, discarded);
}

void move_blink_parameters(fw::FwPropertyHolder& holder, const std::string&, BrevinorScene* scene) {
    properties::Properties* set = holder.properties();
    properties::Property* blink_name = set ? set->property("blink_name") : nullptr;
    if (!blink_name) return;
    std::shared_ptr<BrevinorScene> played;
    if (!scene) {
        played = played_scene();
        scene = played.get();
    }
    const std::shared_ptr<MaterialSceneObject> object =
        scene ? find_scene_object(*scene, blink_name->value()) : nullptr;
    std::unique_ptr<fw::FwPropertyHolder> blink;
    if (object && object->property_holder() && !object->property_path().empty())
        blink = std::make_unique<fw::FwPropertyHolder>(object->property_path() + "/blink", object->manager_id());
    if (properties::Property* type = set->property("blink_type")) {
        if (blink) blink->value("blink_type", type->value());
        type->set_transient(true);
    }
    for (const char* delay : {"blink_delay_min", "blink_delay_max"})
        if (properties::Property* property = set->property(delay)) property->set_transient(true);
    if (properties::Property* offset = set->property("offset")) {
        std::pair<int, int> value{0, 0};
        if (!fw::parse_int_pair(offset->value(), value)) value = {0, 0};
        if (blink) blink->vector_value("offset", {value.first, value.second});
        offset->set_transient(true);
    }
    if (properties::Property* area = set->property("area_dim")) {
        std::pair<int, int> value{0, 0};
        if (!fw::parse_int_pair(area->value(), value)) value = {0, 0};
        if (blink) blink->dimensions_value("area_dim", {value.first, value.second});
        area->set_transient(true);
    }
    blink_name->set_transient(true);
}

void enum_manager_actions(const std::string& property_manager_id) {
    if (!is_design_mode()) return;
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    properties::PropertyManager* manager = registry ? registry->manager(property_manager_id) : nullptr;
    if (!manager) return;
    // Loading creates the sets of missing parameters: the lists are taken first.
    std::vector<std::pair<std::string, std::string>> lists;
    for (const auto& [path, set] : manager->all_properties()) {
        if (!set || path.find("dialogs") != std::string::npos) continue;
        if (const properties::Property* actions = set->property("actions")) lists.emplace_back(path, actions->value());
    }
    for (const auto& [path, actions] : lists) {
        ActionList discarded;
        enum_actions(actions, path, property_manager_id, discarded);
    }
}

}  // namespace kolta::fw_game::lw_engine

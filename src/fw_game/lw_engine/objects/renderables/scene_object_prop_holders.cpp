#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"

#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_text.h"

namespace kolta::fw_game::lw_engine {

bool has_property_manager(const std::string& manager_id) {
    return !manager_id.empty() && fw::property_manager(manager_id) != nullptr;
}

std::shared_ptr<fw::FwPropertyHolder> make_scene_holder(const std::string& path, const std::string& manager_id) {
    if (!has_property_manager(manager_id)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>(path, manager_id);
}

void register_choice_list(const std::string& path, const std::string& name, const std::string& choices) {
    properties::register_choice_list(path, name, choices);
}

RenderableSceneObjectPropHolder::RenderableSceneObjectPropHolder(RenderableSceneObject& owner)
    : fw::RectanglePropertyHolder(owner.property_path(), owner.position(), owner.dimensions(), owner.manager_id()),
      owner_(owner) {}

math::Point2<int> RenderableSceneObjectPropHolder::screen_position() {
    const auto at = position();
    const auto offset = fw::get_game_area_offset();
    return {at.x - offset.x, at.y - offset.y};
}

bool RenderableSceneObjectPropHolder::is_visible() { return owner_.is_visible(); }

MaterialSceneObjectPropHolder::MaterialSceneObjectPropHolder(MaterialSceneObject& owner)
    : RenderableSceneObjectPropHolder(owner), material_(owner) {}

math::Point2<int> MaterialSceneObjectPropHolder::position() {
    if (!material_.input_mask()) return RenderableSceneObjectPropHolder::position();
    const auto at = material_.position();
    const auto offset = material_.input_offset();
    return {at.x + offset.x, at.y + offset.y};
}

math::Dimensions2<int> MaterialSceneObjectPropHolder::dimensions() {
    if (!material_.input_mask()) return RenderableSceneObjectPropHolder::dimensions();
    return {material_.input_mask()->GetWidth(), material_.input_mask()->GetHeight()};
}

void MaterialSceneObjectPropHolder::set_position(const math::Point2<int>& position) {
    if (!material_.input_mask()) {
        RenderableSceneObjectPropHolder::set_position(position);
        return;
    }
    const auto at = material_.position();
    const auto offset = material_.input_offset();
    auto write = [this](const char* name, const std::string& text) {
        vector_value(name, {0, 0});
        if (properties::Property* property = properties() ? properties()->property(name) : nullptr)
            property->set_value(text);
    };
    if (material_.dimensions() == math::Dimensions2<int>{1, 1}) {
        write("input_offset", properties::property_value_text(math::Vector2<int>{position.x - at.x, position.y - at.y}));
    } else {
        RenderableSceneObjectPropHolder::set_position({position.x - offset.x, position.y - offset.y});
    }
}

}  // namespace kolta::fw_game::lw_engine

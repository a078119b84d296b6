#include "fw_game/lw_engine/actions/design_edits.h"

#include <algorithm>

#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

math::Dimensions2<int> design_window_size() {
    const int width = application_width(), height = application_height();
    return width > 0 && height > 0 ? math::Dimensions2<int>{width, height} : math::Dimensions2<int>{1024, 768};
}

std::shared_ptr<Fw::MemoryImage> filled_picture(int width, int height, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    if (uint32_t* bits = image->GetBits())
        std::fill(bits, bits + static_cast<size_t>(width) * static_cast<size_t>(height), argb);
    return image;
}

std::string point_text(const math::Point2<int>& point) {
    return std::to_string(point.x) + "; " + std::to_string(point.y);
}

bool set_object_value(const RenderableSceneObject& object, const std::string& name, const std::string& text) {
    const std::string path = object.property_path(), manager = object.manager_id();
    auto* registry = fw::PropertyManagerSelecter::instance();
    if (path.empty() || !registry || !registry->manager(manager)) return false;
    fw::FwPropertyHolder holder(path, manager);
    properties::Properties* set = holder.properties();
    if (properties::Property* property = set ? set->property(name) : nullptr) {
        if (property->value() != text) property->set_value(text);
    } else {
        holder.value(name, text);
    }
    return true;
}

std::string object_value(const RenderableSceneObject& object, const std::string& name, const std::string& fallback) {
    const std::string path = object.property_path(), manager = object.manager_id();
    auto* registry = fw::PropertyManagerSelecter::instance();
    properties::PropertyManager* database = registry && !path.empty() ? registry->manager(manager) : nullptr;
    const properties::Properties* set = database ? database->properties(path) : nullptr;
    const properties::Property* property = set ? set->property(name) : nullptr;
    return property ? property->value() : fallback;
}

}  // namespace kolta::fw_game::lw_engine

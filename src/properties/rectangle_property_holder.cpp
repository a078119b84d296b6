#include "properties/rectangle_property_holder.h"

#include "properties/property_manager_selecter.h"

namespace kolta::fw {

namespace {

RectangleHolderRegistry* g_registry = nullptr;

math::Dimensions2<int> usable_size(const math::Dimensions2<int>& size) {
    return {size.width < 1 ? 50 : size.width, size.height < 1 ? 50 : size.height};
}

}  // namespace

RectangleHolderRegistry* rectangle_holder_registry() { return g_registry; }
void set_rectangle_holder_registry(RectangleHolderRegistry* registry) { g_registry = registry; }

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& path, bool common)
    : RectanglePropertyHolder(path, {0, 0}, {50, 50}, common) {}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& path, const std::string& manager_id)
    : RectanglePropertyHolder(path, {0, 0}, {50, 50}, manager_id) {}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& path, const math::Point2<int>& position,
                                                 const math::Dimensions2<int>& dimensions, bool common)
    : RectanglePropertyHolder(path, position, dimensions,
                              std::string(common ? common_property_manager_id : lang_property_manager_id)) {}

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& path, const math::Point2<int>& position,
                                                 const math::Dimensions2<int>& dimensions,
                                                 const std::string& manager_id)
    : RectanglePropertyHolderBase(path, manager_id),
      default_position_(position),
      default_dimensions_(usable_size(dimensions)) {
    declare_rectangle();
}

RectanglePropertyHolder::~RectanglePropertyHolder() {
    if (g_registry) g_registry->remove(this);
}

void RectanglePropertyHolder::declare_rectangle() {
    if (g_registry) g_registry->add(this);
    point_value("position", default_position_);
    dimensions_value("dimensions", default_dimensions_);
}

math::Point2<int> RectanglePropertyHolder::position() { return point_value("position", default_position_); }

math::Dimensions2<int> RectanglePropertyHolder::dimensions() {
    return dimensions_value("dimensions", default_dimensions_);
}

void RectanglePropertyHolder::set_position(const math::Point2<int>& position) {
    point_value("position", default_position_);
    if (properties::Property* property = properties() ? properties()->property("position") : nullptr)
        property->set_value(properties::property_value_text(position));
}

void RectanglePropertyHolder::set_dimensions(const math::Dimensions2<int>& dimensions) {
    dimensions_value("dimensions", default_dimensions_);
    if (properties::Property* property = properties() ? properties()->property("dimensions") : nullptr)
        property->set_value(properties::property_value_text(dimensions));
}

}  // namespace kolta::fw

#include "kolta/fw/gui/property_spot_holder.h"

#include "kolta/fw/gui/basic_spot.h"
#include "kolta/fw/gui/control.h"
#include "properties/value_updater.h"

namespace kolta::fw {

PropertySpotHolder::PropertySpotHolder(BasicSpot& spot, Control* parent, const std::string& path,
                                       bool position_only, const std::string& manager_id)
    : RectanglePropertyHolderBase(path, manager_id), spot_(spot), parent_(parent), position_only_(position_only) {
    if (RectangleHolderRegistry* registry = rectangle_holder_registry()) registry->add(this);
    BasicSpot* target = &spot_;
    point_value("position", {spot_.get_rect().left, spot_.get_rect().top},
                properties::make_property_value_updater<const math::Point2<int>&>(
                    [target](const math::Point2<int>& at) { target->set_position(at.x, at.y); }));
    if (position_only_) return;
    const auto [width, height] = spot_.get_dimensions();
    dimensions_value("dimensions", {width, height},
                     properties::make_property_value_updater<const math::Dimensions2<int>&>(
                         [target](const math::Dimensions2<int>& size) { target->set_dimensions(size.width, size.height); }));
}

PropertySpotHolder::~PropertySpotHolder() {
    if (RectangleHolderRegistry* registry = rectangle_holder_registry()) registry->remove(this);
}

math::Point2<int> PropertySpotHolder::position() { return {spot_.get_rect().left, spot_.get_rect().top}; }

math::Dimensions2<int> PropertySpotHolder::dimensions() {
    const auto [width, height] = spot_.get_dimensions();
    return {width, height};
}

void PropertySpotHolder::set_position(const math::Point2<int>& position) {
    if (properties::Property* property = properties() ? properties()->property("position") : nullptr)
        property->set_value(properties::property_value_text(position));
    else
        spot_.set_position(position.x, position.y);
}

void PropertySpotHolder::set_dimensions(const math::Dimensions2<int>& dimensions) {
    properties::Property* property =
        !position_only_ && properties() ? properties()->property("dimensions") : nullptr;
    if (property)
        property->set_value(properties::property_value_text(dimensions));
    else
        spot_.set_dimensions(dimensions.width, dimensions.height);
}

math::Point2<int> PropertySpotHolder::screen_position() {
    math::Point2<int> at = position();
    if (parent_) {
        const math::Point2<int> origin = parent_->get_absolute_position();
        at.x += origin.x;
        at.y += origin.y;
    }
    return at;
}

bool PropertySpotHolder::is_visible() { return spot_.is_visible() && (!parent_ || parent_->is_visible()); }

}  // namespace kolta::fw

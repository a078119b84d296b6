#include "kolta/fw/gui/controls/control_property_holders.h"

#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "platform/text.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw {

namespace {

// Declares the rectangle again, bound to the control: the stored values place it now,
// later edits move and resize it.
void bind_rectangle(FwPropertyHolder& holder, Control& control) {
    Control* target = &control;
    holder.point_value("position", control.get_position(),
                       properties::make_property_value_updater<const math::Point2<int>&>(
                           [target](const math::Point2<int>& position) { target->set_position(position); }));
    holder.dimensions_value("dimensions", control.get_dimensions(),
                            properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                [target](const math::Dimensions2<int>& size) { target->set_dimensions(size); }));
}

}  // namespace

ControlPropertyHolder::ControlPropertyHolder(Control& control, const std::string& path)
    : ControlPropertyHolder(control, path, std::string(lang_property_manager_id)) {}

ControlPropertyHolder::ControlPropertyHolder(Control& control, const std::string& path,
                                             const std::string& manager_id)
    : RectanglePropertyHolder(path, manager_id), control_(control) {
    bind_control();
}

math::Dimensions2<int> ControlPropertyHolder::dimensions() { return control_.get_dimensions(); }
math::Point2<int> ControlPropertyHolder::screen_position() { return control_.get_absolute_position(); }

bool ControlPropertyHolder::is_visible() {
    return control_.is_editable() && control_.is_visible() && control_.is_screen_on_top();
}

void ControlPropertyHolder::bind_control() { bind_rectangle(*this, control_); }

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& path, bool common)
    : PropertyControlHolder(control, path, control.get_position(), control.get_dimensions(), common) {}

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& path,
                                             const std::string& manager_id)
    : PropertyControlHolder(control, path, control.get_position(), control.get_dimensions(), manager_id) {}

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& path,
                                             const math::Point2<int>& position,
                                             const math::Dimensions2<int>& dimensions, bool common)
    : PropertyControlHolder(control, path, position, dimensions,
                            std::string(common ? common_property_manager_id : lang_property_manager_id)) {}

PropertyControlHolder::PropertyControlHolder(Control& control, const std::string& path,
                                             const math::Point2<int>& position,
                                             const math::Dimensions2<int>& dimensions,
                                             const std::string& manager_id)
    : RectanglePropertyHolder(path, position, dimensions, manager_id), control_(control) {
    bind_control();
    control_.note_layout(path, manager_id);
}

math::Point2<int> PropertyControlHolder::screen_position() { return control_.get_absolute_position(); }
bool PropertyControlHolder::is_visible() { return control_.is_visible() && control_.is_screen_on_top(); }
void PropertyControlHolder::bind_control() { bind_rectangle(*this, control_); }

PropertySpotHolder::PropertySpotHolder(BasicSpot& spot, Control* owner, const std::string& path,
                                       const std::string& manager_id)
    : PropertySpotHolder(spot, owner, path, false, manager_id,
                         {spot.get_dimensions().first < 1 ? 50 : spot.get_dimensions().first,
                          spot.get_dimensions().second < 1 ? 50 : spot.get_dimensions().second}) {}

PropertySpotHolder::PropertySpotHolder(BasicSpot& spot, Control* owner, const std::string& path, bool position_only,
                                       const std::string& manager_id)
    : PropertySpotHolder(spot, owner, path, position_only, manager_id,
                         {spot.get_dimensions().first, spot.get_dimensions().second}) {}

PropertySpotHolder::PropertySpotHolder(BasicSpot& spot, Control* owner, const std::string& path, bool position_only,
                                       const std::string& manager_id,
                                       const math::Dimensions2<int>& default_dimensions)
    : RectanglePropertyHolderBase(path, manager_id), spot_(spot), owner_(owner), position_only_(position_only) {
    if (RectangleHolderRegistry* registry = rectangle_holder_registry()) registry->add(this);
    if (owner) owner->note_layout(path, manager_id);
    BasicSpot* target = &spot;
    point_value("position", {spot.get_rect().left, spot.get_rect().top},
                properties::make_property_value_updater<const math::Point2<int>&>(
                    [target](const math::Point2<int>& position) { target->set_position(position.x, position.y); }));
    if (position_only_) return;
    dimensions_value("dimensions", default_dimensions,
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
    properties::Property* property = !position_only_ && properties() ? properties()->property("dimensions") : nullptr;
    if (property)
        property->set_value(properties::property_value_text(dimensions));
    else
        spot_.set_dimensions(dimensions.width, dimensions.height);
}

math::Point2<int> PropertySpotHolder::screen_position() {
    const math::Point2<int> origin = owner_ ? owner_->get_absolute_position() : math::Point2<int>{0, 0};
    return {origin.x + spot_.get_rect().left, origin.y + spot_.get_rect().top};
}

bool PropertySpotHolder::is_visible() {
    return spot_.is_visible() && (!owner_ || (owner_->is_visible() && owner_->is_screen_on_top()));
}

std::shared_ptr<SkinTextPropertyValueSelecter> SkinTextPropertyValueSelecter::create(Callback callback) {
    return std::make_shared<SkinTextPropertyValueSelecter>(std::move(callback));
}

std::string SkinTextPropertyValueSelecter::text_of(const std::string& value) {
    Skin* texts = skin();
    shown_ = texts ? platform::wide_to_ansi(texts->get_text(value)) : value;
    return shown_;
}

void SkinTextPropertyValueSelecter::apply_text(const std::string& value, const std::string& text, bool flag) {
    std::wstring wide = platform::ansi_to_wide(text);
    for (std::size_t at = wide.find(L"\r\n"); at != std::wstring::npos; at = wide.find(L"\r\n", at + 2))
        wide.replace(at, 2, L"\\n");
    if (!flag) {
        if (Skin* texts = skin()) {
            texts->set_text(value, wide);
            (void)texts->save();
        }
    }
    if (callback_) callback_(wide);
}

}  // namespace kolta::fw

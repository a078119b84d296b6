#include "kolta/fw/dialogs/dialog_page_image_spot.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/value_selecters.h"

namespace kolta::fw_game::gui {

DialogPageImageSpot::DialogPageImageSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                                         std::string manager_id, bool design_mode)
    : resources_(resources),
      design_mode_(design_mode),
      layout_holder_(std::make_unique<fw::PropertySpotHolder>(rect_, control, path, false, manager_id)) {
    auto& holder = *layout_holder_;
    holder.bool_value("unload_resource_on_die", false, properties::make_value_updater(&unload_resource_on_die_));
    bind_lifetime_keys(holder, *this, die_on_page_, &common_resource_, false);
    holder.value("image", "", bind_setter<const std::string&>([this](const std::string& name) { set_image(name); }));
    holder.point_value("position", {0, 0},
                       bind_setter<const Point&>([this](const Point& at) { set_position(at); }));
    holder.value("h_align", "left", properties::make_value_updater(&h_align_));
    holder.value("v_align", "top", properties::make_value_updater(&v_align_));
    holder.bool_value("fit_in_rect", false, properties::make_value_updater(&fit_in_rect_));
    if (auto* selecters = properties::property_value_selecters()) {
        selecters->set(holder.path(), "h_align",
                       properties::StringsContainerPropertyValueSelecter::create("left; center; right", false, false, false));
        selecters->set(holder.path(), "v_align",
                       properties::StringsContainerPropertyValueSelecter::create("top; center; bottom", false, false, false));
    }
}

DialogPageImageSpot::~DialogPageImageSpot() = default;

void DialogPageImageSpot::set_image(const std::string& name) {
    image_ = name;
    prepared_.reset();
}

std::shared_ptr<Fw::Image> DialogPageImageSpot::prepared_image() {
    if (!prepared_) build_image();
    return prepared_;
}

math::Dimensions2<int> DialogPageImageSpot::rect_dimensions() { return layout_holder_->dimensions(); }

void DialogPageImageSpot::build_image() {
    std::shared_ptr<Fw::Image> result = resources_ ? resources_->image(image_, common_resource_) : nullptr;
    if (result && fit_in_rect_) {
        const math::Dimensions2<int> box = rect_dimensions();
        int width = result->GetWidth();
        int height = result->GetHeight();
        math::Point2<int> offset;
        fw::fit_size_centered(box.width, box.height, width, height, offset);
        auto fitted = make_clear_image(box.width, box.height);
        if (fitted && width > 0 && height > 0) {
            Fw::Graphics g(fitted.get());
            g.DrawImageStretched(result.get(), offset.x, offset.y, width, height);
        }
        result = fitted;
    } else if (result && design_mode_ && h_align_ == "left" && v_align_ == "top") {
        // The editor's rectangle follows the picture.
        layout_holder_->set_dimensions({result->GetWidth(), result->GetHeight()});
    }
    prepared_ = std::move(result);
}

DialogPageSpot::Point DialogPageImageSpot::get_draw_position() {
    Point at = get_position();
    if (prepared_) {
        const math::Dimensions2<int> box = rect_dimensions();
        const int width = prepared_->GetWidth();
        const int height = prepared_->GetHeight();
        if (h_align_ == "center") at.x += (box.width - width) / 2;
        else if (h_align_ == "right") at.x += box.width - width;
        if (v_align_ == "center") at.y += (box.height - height) / 2;
        else if (v_align_ == "bottom") at.y += box.height - height;
    }
    draw_position_ = at;
    return at;
}

void DialogPageImageSpot::on_draw(Fw::Graphics* g) {
    const std::shared_ptr<Fw::Image> picture = prepared_image();
    if (!picture) return;
    const Point at = get_draw_position();
    fw::draw_image_alpha(picture.get(), g, at.x, at.y, get_alpha());
}

bool DialogPageImageSpot::inside(const Point& point) {
    const std::shared_ptr<Fw::Image> picture = prepared_image();
    if (!picture) return false;
    const Point at = get_draw_position();
    return image_pixel_visible(*picture, {point.x - at.x, point.y - at.y});
}

void DialogPageImageSpot::on_die() {
    if (unload_resource_on_die_ && resources_) resources_->release_resource(image_, common_resource_);
}

}  // namespace kolta::fw_game::gui

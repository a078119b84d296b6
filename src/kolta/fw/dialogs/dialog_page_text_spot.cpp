#include "kolta/fw/dialogs/dialog_page_text_spot.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_text_markup.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::gui {

DialogPageTextSpot::DialogPageTextSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                                       std::string manager_id, bool design_mode)
    : DialogPageMarkupSpot(resources, control, path, manager_id, Fw::Color(255, 255, 255, 255)) {
    if (design_mode) text_fake_ = make_spot_text_editor(control, path, nullptr, picture_dropper());
    auto& layout = *layout_holder_;
    auto& language = *language_holder_;
    bind_lifetime_keys(layout, *this, die_on_page_, &common_resource_, true);
    language.value("font", "", bind_setter<const std::string&>([this](const std::string& name) { set_font(name); }));
    language.color_value("color", Fw::Color(0, 0, 0, 255),
                         bind_setter<const Fw::Color&>([this](const Fw::Color& color) { set_color(color); }));
    language.int_value("line_offset", 0, bind_setter<int>([this](int offset) { set_line_offset(offset); }));
    layout.value("text_key", "", bind_setter<const std::string&>([this](const std::string& key) { set_text_key(key); }));
    layout.dimensions_value("dimensions", {0, 0},
                            bind_setter<const math::Dimensions2<int>&>(
                                [this](const math::Dimensions2<int>& size) { set_box_dimensions(size); }));
    layout.point_value("position", {0, 0}, bind_setter<const Point&>([this](const Point& at) { set_position(at); }));
    layout.float_value("angle", 0, properties::make_value_updater(&angle_));
}

DialogPageTextSpot::~DialogPageTextSpot() = default;

void DialogPageTextSpot::set_font(const std::string& name) {
    font_ = resources_ ? resources_->font(name, common_resource_) : nullptr;
    picture_.reset();
}

void DialogPageTextSpot::set_color(const Fw::Color& color) {
    color_ = color;
    picture_.reset();
}

void DialogPageTextSpot::set_box_dimensions(const math::Dimensions2<int>& dimensions) {
    box_.set_dimensions(dimensions.width, dimensions.height);
    picture_.reset();
}

std::shared_ptr<Fw::MemoryImage> DialogPageTextSpot::render_text() {
    const auto [width, height] = box_.get_dimensions();
    auto image = make_clear_image(width, height);
    if (!image) return nullptr;
    Fw::Graphics g(image.get());
    fw::TextMarkup markup;
    markup.set_font_loader(std::make_shared<DialogResourcesTextMarkupFontLoader>(resources_, common_resource_));
    markup.set_font(font_);
    markup.set_color(color_);
    markup.set_max_width(width);
    markup.set_line_offset(line_offset_);
    markup.set_text(skin_text(text_key_, nullptr));
    const auto [text_width, text_height] = markup.get_text_dimensions();
    markup.set_position((width - text_width) / 2, (height - text_height) / 2);
    markup.draw(&g);
    // The editor's rectangle covers the box, so a designer selects the text where it shows.
    if (text_fake_) {
        const Point& at = get_position();
        text_fake_->spot()->set_position(at.x, at.y);
        text_fake_->spot()->set_dimensions(width, height);
        text_fake_->spot()->set_visible(true);
    }
    return image;
}

void DialogPageTextSpot::on_draw(Fw::Graphics* g) {
    const auto& shown = picture();
    if (!shown) return;
    const Point& at = get_position();
    if (angle_ != 0) {
        fw::draw_image_rotated_alpha(shown.get(), g, float(at.x), float(at.y), get_alpha(), angle_,
                                     float(shown->GetWidth()) / 2, float(shown->GetHeight()) / 2, 0);
        return;
    }
    fw::draw_image_alpha(shown.get(), g, at.x, at.y, get_alpha());
}

}  // namespace kolta::fw_game::gui

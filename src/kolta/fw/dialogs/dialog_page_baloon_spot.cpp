#include "kolta/fw/dialogs/dialog_page_baloon_spot.h"

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/dialog_interfaces.h"
#include "kolta/fw/dialogs/dialog_text_markup.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/text_params.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::gui {

namespace {

// The editable text's fonts: each request drops the balloon's picture first.
class DialogPageBaloonSpotFontLoader : public fw::FontLoader {
public:
    DialogPageBaloonSpotFontLoader(DialogResources* resources, std::function<void()> drop_picture)
        : resources_(resources), drop_picture_(std::move(drop_picture)) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        drop_picture_();
        return resources_ ? resources_->font(name, true) : nullptr;
    }

private:
    DialogResources* resources_;
    std::function<void()> drop_picture_;
};

math::Dimensions2<int> screen_size() {
    if (Fw::FwAppBase* app = fw::fw_app()) return {app->GetWindowWidth(), app->GetWindowHeight()};
    return {1024, 768};
}

}  // namespace

DialogPageBaloonSpot::DialogPageBaloonSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                                           std::string manager_id, bool design_mode)
    : DialogPageMarkupSpot(resources, control, path, manager_id, Fw::Color(0, 0, 0, 255)) {
    if (design_mode) {
        auto fonts = std::make_shared<DialogPageBaloonSpotFontLoader>(resources, picture_dropper());
        text_fake_ = make_spot_text_editor(control, path, std::move(fonts), picture_dropper());
    }
    auto& layout = *layout_holder_;
    auto& language = *language_holder_;
    bind_lifetime_keys(layout, *this, die_on_page_, &common_resource_, true);
    language.value("font", "", bind_setter<const std::string&>([this](const std::string& name) { set_font(name); }));
    language.color_value("color", Fw::Color(0, 0, 0, 255),
                         bind_setter<const Fw::Color&>([this](const Fw::Color& color) { set_color(color); }));
    layout.value("text_key", "", bind_setter<const std::string&>([this](const std::string& key) { set_text_key(key); }));
    const auto anchor = [this](const auto&) { update_position(); };
    layout.dimensions_value("dimensions", {0, 0}, bind_setter<const math::Dimensions2<int>&>(anchor));
    layout.point_value("position", {0, 0}, bind_setter<const Point&>(anchor));
    layout.value("tooltip_base", "",
                 bind_setter<const std::string&>([this](const std::string& base) { set_tooltip_base(base); }));
    layout.int_value("min_width", 200, bind_setter<int>([this](int width) { set_min_width(width); }));
    layout.int_value("max_width", 200, bind_setter<int>([this](int width) { set_max_width(width); }));
    layout.int_value("line_offset", 0, bind_setter<int>([this](int offset) { set_line_offset(offset); }));
    layout.vector_value("pointer_offset", {0, 0},
                        bind_setter<const math::Vector2<int>&>(
                            [this](const math::Vector2<int>& offset) { set_pointer_offset(offset); }));
    layout.bool_value("flip_horizontal", false, bind_setter<bool>([this](bool flip) { set_flip_horizontal(flip); }));
    layout.bool_value("flip_vertical", false, bind_setter<bool>([this](bool flip) { set_flip_vertical(flip); }));
}

DialogPageBaloonSpot::~DialogPageBaloonSpot() = default;

void DialogPageBaloonSpot::set_font(const std::string& name) {
    font_ = resources_ ? resources_->font(name, common_resource_) : nullptr;
    if (text_fake_) text_fake_->spot()->set_font(font_);
    reset_image();
}

void DialogPageBaloonSpot::set_color(const Fw::Color& color) {
    color_ = color;
    if (text_fake_) text_fake_->spot()->set_color(color);
    reset_image();
}

void DialogPageBaloonSpot::set_tooltip_base(const std::string& path) {
    tooltip_base_ = path;
    reset_image();
}

void DialogPageBaloonSpot::set_min_width(int width) {
    min_width_ = width;
    reset_image();
}

void DialogPageBaloonSpot::set_max_width(int width) {
    max_width_ = width;
    reset_image();
}

void DialogPageBaloonSpot::set_flip_horizontal(bool flip) {
    flip_horizontal_ = flip;
    reset_image();
}

void DialogPageBaloonSpot::set_flip_vertical(bool flip) {
    flip_vertical_ = flip;
    reset_image();
}

void DialogPageBaloonSpot::set_pointer_offset(const math::Vector2<int>& offset) {
    pointer_offset_ = offset;
    update_position();
}

void DialogPageBaloonSpot::update_position() {
    const fw::SpotRect& r = box_.get_rect();
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    const int x = flip_horizontal_ ? cx - image_width_ + pointer_offset_.x : cx - pointer_offset_.x;
    const int y = flip_vertical_ ? cy - image_height_ + pointer_offset_.y : cy - pointer_offset_.y;
    set_position({x, y});
}

std::shared_ptr<Fw::MemoryImage> DialogPageBaloonSpot::render_image() {
    if (tooltip_base_.empty()) return nullptr;
    fw::FwPropertyHolder holder(tooltip_base_, fw::common_property_manager_id);
    fw::Tooltip tooltip(holder.path(), holder.manager_id());
    const std::string frame = holder.value("frame_image", "");
    tooltip.set_frame_image(resources_ ? resources_->image(frame, common_resource_) : nullptr);
    if (flip_horizontal_) tooltip.mirror();
    if (flip_vertical_) tooltip.mirror_vertical();

    auto content = std::make_shared<fw::StaticTextMarkup>();
    fw::TextMarkup& markup = content->get_markup();
    markup.set_max_width(max_width_);
    markup.set_line_offset(line_offset_);
    markup.set_font_loader(std::make_shared<DialogResourcesTextMarkupFontLoader>(resources_, common_resource_));
    content->set_font(font_);
    content->set_color(color_);
    if (text_fake_ && !text_fake_->get_text_path().empty()) {
        std::wstring text = text_fake_->spot()->get_text();
        if (text_params_) text_params_->apply(text);
        content->set_text(text);
    } else {
        content->set_text(skin_text(text_key_, text_params_.get()));
    }
    content->fit_to_text();
    math::Dimensions2<int> size = content->get_dimensions();
    if (size.width < min_width_) content->set_dimensions({min_width_, size.height});
    content->set_rect_alignment_hor(1);
    content->set_rect_alignment_ver(1);
    on_content_created(content.get());

    tooltip.set_content(content);
    const math::Dimensions2<int> framed = tooltip.get_dimensions();
    image_width_ = framed.width;
    image_height_ = framed.height;
    text_offset_ = content->get_position();
    update_position();

    auto picture = make_clear_image(image_width_, image_height_);
    if (!picture) return nullptr;
    Fw::Graphics g(picture.get());
    tooltip.draw_at(g, 0, 0);
    // The editable text lies exactly over the rendered one.
    if (text_fake_) {
        const math::Dimensions2<int> text_size = content->get_dimensions();
        text_fake_->spot()->set_position(get_position().x + text_offset_.x, get_position().y + text_offset_.y);
        text_fake_->spot()->set_dimensions(text_size.width, text_size.height);
        text_fake_->spot()->set_visible(true);
    }
    return picture;
}

void DialogPageBaloonSpot::on_draw(Fw::Graphics* g) {
    if (const auto& shown = picture())
        fw::draw_image_alpha(shown.get(), g, get_position().x, get_position().y, get_alpha());
}

void DialogPageBaloonSpot::point_to(const Point& point) {
    const auto [width, height] = box_.get_dimensions();
    box_.set_position(point.x - width / 2, point.y - height / 2);
    const fw::SpotRect& r = box_.get_rect();
    const int ax = r.left + width / 2 - pointer_offset_.x;
    const int ay = r.top + height / 2 - pointer_offset_.y;
    picture();
    const math::Dimensions2<int> screen = screen_size();
    if (ax - image_width_ < 0) flip_horizontal_ = false;
    else if (ax + image_width_ > screen.width) flip_horizontal_ = true;
    if (ay - image_height_ < 0) flip_vertical_ = false;
    else if (ay + image_height_ > screen.height) flip_vertical_ = true;
    reset_image();
    update_position();
}

}  // namespace kolta::fw_game::gui

#include "kolta/fw/gui/controls/string_button.h"

#include <map>

#include "framework/fonts/drawn_text_checks.h"
#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/transform.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/math/vector2.h"
#include "properties/property_manager_selecter.h"
#include "properties/rectangle_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw {

namespace {

const Fw::Color kWhite(255, 255, 255, 255);
const char* const kDefaultSound = "data/sounds/buttons/simple_button_%state%";

// "left" 0, "center" 1, "right" 2 (or the vertical names); -1 for any other text.
int alignment_of(const std::string& text, const char* first, const char* last) {
    if (text == first) return 0;
    if (text == "center") return 1;
    if (text == last) return 2;
    return -1;
}

template <class T, class Setter>
properties::UpdaterPtr updater(Setter&& setter) {
    return properties::make_property_value_updater<T>(std::forward<Setter>(setter));
}

}  // namespace

// The button's rectangle as design mode edits it.
class StringButton::Holder : public RectanglePropertyHolder {
public:
    Holder(StringButton& button, const std::string& path)
        : RectanglePropertyHolder(path, std::string(lang_property_manager_id)), button_(button) {}
    math::Point2<int> screen_position() override { return button_.get_absolute_position(); }
    bool is_visible() override { return button_.is_visible() && button_.is_screen_on_top(); }

private:
    StringButton& button_;
};

struct StringButton::Impl {
    std::shared_ptr<Fw::Image> back_image;
    math::Vector2<int> back_offset{0, 0};
    std::shared_ptr<Fw::MemoryImage> cached_text_image;
    std::map<int, std::shared_ptr<Fw::Font>> fonts;
    std::map<int, Fw::Color> colors;
    float on_select_scale = 0.95f;
    TextSpot text_spot;
    std::shared_ptr<StringButtonFontLoader> font_loader;
    bool auto_resize = false;
    bool use_by_mask = false;
    // Last: they go (with their updaters) before the fields those write.
    std::shared_ptr<FwPropertyHolder> style;
    std::unique_ptr<Holder> holder;
};

void ResourceFontLoader::load_normal_font(const std::string& name) {
    if (get_button() && skin()) get_button()->set_normal_font(skin()->find_font(name));
}

void ResourceFontLoader::load_active_font(const std::string& name) {
    if (get_button() && skin()) get_button()->set_active_font(skin()->find_font(name));
}

void ResourceFontLoader::load_disabled_font(const std::string& name) {
    if (get_button() && skin()) get_button()->set_disabled_font(skin()->find_font(name));
}

StringButton::StringButton(Control& parent, const std::string& path, const std::string& style,
                           std::shared_ptr<StringButtonFontLoader> font_loader)
    : BasicButton(parent, path), impl_(std::make_unique<Impl>()) {
    configure(path, style, std::move(font_loader));
}

StringButton::StringButton(Control& parent, const std::string& path, const std::string& text_key)
    : BasicButton(parent, path), text_key_(text_key), impl_(std::make_unique<Impl>()) {
    const std::string style = skin() ? skin()->string_value(path, "button_style", std::string()) : std::string();
    configure(path, style, nullptr);
    if (!text_key_.empty()) update_text();
}

StringButton::~StringButton() = default;

void StringButton::configure(const std::string& path, const std::string& style,
                             std::shared_ptr<StringButtonFontLoader> font_loader) {
    Impl& d = *impl_;
    d.font_loader = font_loader ? std::move(font_loader) : std::make_shared<ResourceFontLoader>();
    d.font_loader->set_button(this);
    d.holder = std::make_unique<Holder>(*this, path);
    Holder& h = *d.holder;
    if (auto* selecters = properties::property_value_selecters()) {
        const std::string at = h.path();
        using properties::StringsContainerPropertyValueSelecter;
        selecters->set(at, "align", StringsContainerPropertyValueSelecter::create("left;center;right", false, false, false));
        selecters->set(at, "rect_alignment_hor",
                       StringsContainerPropertyValueSelecter::create("left;center;right", false, false, false));
        selecters->set(at, "rect_alignment_ver",
                       StringsContainerPropertyValueSelecter::create("top;center;bottom", false, false, false));
    }
    h.vector_value("back_offset", d.back_offset,
                   updater<const math::Vector2<int>&>([&d](const math::Vector2<int>& offset) { d.back_offset = offset; }));
    h.dimensions_value("dimensions", {50, 50},
                       updater<const math::Dimensions2<int>&>([this, &d](const math::Dimensions2<int>& size) {
                           set_dimensions(size);
                           d.text_spot.set_dimensions(size.width, size.height);
                       }));
    h.bool_value("use_by_mask", false, updater<bool>([&d](bool on) { d.use_by_mask = on; }));
    h.value("align", "left", updater<const std::string&>([this, &d](const std::string& text) {
                const int align = alignment_of(text, "left", "right");
                if (align >= 0) d.text_spot.set_align(align);
                align_ = text;
            }));
    h.value("rect_alignment_hor", "left", updater<const std::string&>([&d](const std::string& text) {
                const int align = alignment_of(text, "left", "right");
                if (align >= 0) d.text_spot.set_rect_alignment_hor(align);
                d.cached_text_image.reset();
            }));
    h.value("rect_alignment_ver", "top", updater<const std::string&>([&d](const std::string& text) {
                const int align = alignment_of(text, "top", "bottom");
                if (align >= 0) d.text_spot.set_rect_alignment_ver(align);
                d.cached_text_image.reset();
            }));
    h.bool_value("auto_resize_by_content", align_ != "center", updater<bool>([&d](bool on) { d.auto_resize = on; }));
    h.value("back_image", "", updater<const std::string&>([&d](const std::string& image) {
                d.back_image = !image.empty() && skin() ? skin()->get_image(image) : nullptr;
            }));
    h.float_value("angle", 0, updater<float>([this](float angle) { angle_ = angle; }));

    if (!style.empty()) d.style = h.sub_holder("button_style", style);
    if (FwPropertyHolder* s = d.style.get()) {
        s->value("sound_path", kDefaultSound, updater<const std::string&>([this](const std::string& t) { set_sound(t); }));
        s->value("normal_font", "", updater<const std::string&>([&d](const std::string& n) {
                     d.font_loader->load_normal_font(n);
                 }));
        s->value("active_font", "", updater<const std::string&>([&d](const std::string& n) {
                     d.font_loader->load_active_font(n);
                 }));
        s->value("disabled_font", "", updater<const std::string&>([&d](const std::string& n) {
                     d.font_loader->load_disabled_font(n);
                 }));
        s->color_value<Fw::Color>("normal_color", kWhite, updater<const Fw::Color&>([&d](const Fw::Color& c) {
                                      d.colors[normal] = c;
                                  }));
        s->color_value<Fw::Color>("active_color", kWhite, updater<const Fw::Color&>([&d](const Fw::Color& c) {
                                      d.colors[active] = c;
                                      d.colors[selected] = c;
                                  }));
        s->color_value<Fw::Color>("disabled_color", kWhite, updater<const Fw::Color&>([&d](const Fw::Color& c) {
                                      d.colors[disabled] = c;
                                  }));
        s->float_value("on_select_scale", 0.95f, updater<float>([&d](float scale) { d.on_select_scale = scale; }));
    } else {
        // No style node: the style's defaults.
        set_sound(kDefaultSound);
        for (int state = normal; state <= disabled; ++state) d.colors[state] = kWhite;
    }
    if (skin() && !path.empty() && skin()->exists(path + "/@label")) d.text_spot.set_text(skin()->get_text(path + "/@label"));
}

void StringButton::set_text(const std::wstring& text) { impl_->text_spot.set_text(text); }
const std::wstring& StringButton::get_text() const { return impl_->text_spot.get_text(); }

void StringButton::set_text_key(const std::string& key) {
    text_key_ = key;
    update_text();
}

void StringButton::update_text() {
    if (!text_key_.empty() && skin()) impl_->text_spot.set_text(skin()->get_text(text_key_));
}

void StringButton::set_normal_font(std::shared_ptr<Fw::Font> font) { impl_->fonts[normal] = std::move(font); }

void StringButton::set_active_font(std::shared_ptr<Fw::Font> font) {
    impl_->fonts[active] = font;
    impl_->fonts[selected] = std::move(font);
}

void StringButton::set_disabled_font(std::shared_ptr<Fw::Font> font) { impl_->fonts[disabled] = std::move(font); }

bool StringButton::inside(const math::Point2<int>& point) const {
    const auto& back = impl_->back_image;
    if (!back) return Control::inside(point);
    const math::Point2<int> origin = get_absolute_position();
    const math::Dimensions2<int> size = get_dimensions();
    const int x = point.x - origin.x;
    const int y = point.y - origin.y;
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) return false;
    if (!impl_->use_by_mask) return true;
    if (x >= back->GetWidth() || y >= back->GetHeight()) return false;
    return back->get_pixel(x, y).mAlpha != 0;
}

void StringButton::on_draw(Fw::Graphics* g) {
    Impl& d = *impl_;
    if (d.back_image) g->DrawImage(d.back_image.get(), 0, 0);
    const State state = get_state();
    // A state whose font property named no font falls back to the normal state's.
    auto font = d.fonts.find(int(state));
    if (font == d.fonts.end() || !font->second) font = d.fonts.find(int(normal));
    if (font == d.fonts.end() || !font->second) {
        Fw::warn_text_without_font(d.text_spot.get_text());
        return;
    }
    auto color = d.colors.find(int(state));
    if (color == d.colors.end()) color = d.colors.find(int(normal));
    d.text_spot.set_font(font->second);
    d.text_spot.set_color(color == d.colors.end() ? kWhite : color->second);
    const SpotRect kept = d.text_spot.get_rect();
    const math::Dimensions2<int> size = get_dimensions();
    d.text_spot.set_position(kept.left + d.back_offset.x, kept.top + d.back_offset.y);
    d.text_spot.set_dimensions(size.width, size.height);
    const bool shrunk = state == selected && d.on_select_scale != 1;
    if (shrunk || angle_ != 0) {
        if (!d.cached_text_image) {
            d.cached_text_image = std::make_shared<Fw::MemoryImage>();
            d.cached_text_image->Create(size.width, size.height);
            const SpotRect placed = d.text_spot.get_rect();
            d.text_spot.set_position(0, 0);
            Fw::Graphics into(d.cached_text_image.get());
            d.text_spot.draw(&into);
            d.text_spot.set_position(placed.left, placed.top);
        }
        const float half_w = float(d.cached_text_image->GetWidth()) / 2;
        const float half_h = float(d.cached_text_image->GetHeight()) / 2;
        Fw::Transform transform;
        if (state == selected) transform.Scale(d.on_select_scale, d.on_select_scale);
        if (angle_ != 0) {
            transform.Translate(half_w, half_h);
            transform.RotateRad(angle_);
            transform.Translate(-half_w, -half_h);
        }
        g->DrawImageWithTransformF(d.cached_text_image.get(), transform, half_w + float(d.back_offset.x),
                                   half_h + float(d.back_offset.y));
    } else {
        d.text_spot.draw(g);
    }
    d.text_spot.set_dimensions(kept.right - kept.left, kept.bottom - kept.top);
    d.text_spot.set_position(kept.left, kept.top);
}

void StringButton::on_selected() { impl_->cached_text_image.reset(); }
void StringButton::on_deselected() { impl_->cached_text_image.reset(); }
void StringButton::on_activated() { impl_->cached_text_image.reset(); }
void StringButton::on_deactivated() { impl_->cached_text_image.reset(); }

}  // namespace kolta::fw

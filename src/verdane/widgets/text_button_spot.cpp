#include "verdane/widgets/text_button_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/basic_spot.h"
#include "kolta/fw/gui/control_property_holders.h"
#include "kolta/fw/gui/font_loaders.h"
#include "kolta/fw/gui/skin.h"
#include "kolta/fw/gui/text_spot.h"
#include "kolta/fw/gui/text_spot_prop.h"
#include "kolta/fw/gui/utils.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/game/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

using Point = math::Point2<int>;
using Size = math::Dimensions2<int>;
using State = VDTextButtonSpot::State;

constexpr std::array<State, 4> states{fw::BasicButton::normal, fw::BasicButton::active, fw::BasicButton::selected,
                                      fw::BasicButton::disabled};
constexpr std::array<const char*, 4> state_names{"normal", "active", "selected", "disabled"};

std::string key(State state, const char* what) { return std::string(state_names[state]) + "_" + what; }

template <class T, class Setter>
properties::UpdaterPtr bind(Setter&& setter) {
    return properties::make_property_value_updater<T>(std::forward<Setter>(setter));
}

// Font tags through the farm's font table; an unknown name gives its "default" font.
class TextMarkup_FontLoader final : public fw::TextMarkup::FontLoader {
public:
    explicit TextMarkup_FontLoader(std::shared_ptr<VDResourceManager> resources) : resources_(std::move(resources)) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        font_ = resources_ ? resources_->get_font(name) : nullptr;
        return font_;
    }

private:
    std::shared_ptr<Fw::Font> font_;
    std::shared_ptr<VDResourceManager> resources_;
};

int screen_width() {
    Fw::FwAppBase* app = fw::fw_app();
    return app && app->GetWidth() > 0 ? app->GetWidth() : 1024;
}

}  // namespace

VDTextButtonSpot::VDTextButtonSpot(const std::wstring& text, const std::string& path, const std::string& manager_id,
                                   std::shared_ptr<fw::FontLoader> fonts, bool text_given, fw::Control* owner,
                                   int index, std::shared_ptr<VDResourceManager> resources)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)),
      lang_holder_(std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id)),
      font_loader_(std::move(fonts)) {
    ProfileBlock scope("VDTextButtonSpot::ctor");
    fw::FwPropertyHolder& holder = *holder_;
    fw::FwPropertyHolder& lang = *lang_holder_;
    const bool design = properties::property_value_selecters() != nullptr;
    if (design) {
        std::string fake = "for_remove/" + holder.path() + "/text_fake";
        if (index > -1) fake += "_" + std::to_string(index);
        text_prop_ = std::make_shared<fw::TextSpotProp>(owner, fake, std::string(), fw::lang_property_manager_id,
                                                        fw::lang_property_manager_id);
        text_prop_->set_on_text_changed([this] { copy_back(); });
        if (auto* set = text_prop_->get_rect_holder().properties()) set->set_transient();
        if (auto* set = text_prop_->get_property_holder().properties()) set->set_transient();
    }
    if (text_given) {
        for (auto& markup : markups_) markup.set_text(text);
    } else {
        holder.value("text_key", "", bind<const std::string&>([this](const std::string& k) { set_text_key(k); }));
    }
    const auto tags = std::make_shared<TextMarkup_FontLoader>(resources ? std::move(resources)
                                                                        : VDResourceManager::instance());
    for (auto& markup : markups_) markup.set_font_loader(tags);
    for (State state : states)
        lang.value(key(state, "font"), "",
                   bind<const std::string&>([this, state](const std::string& name) { set_font(name, state); }));
    for (State state : states)
        lang.color_value(key(state, "color"), Fw::Color(255, 255, 255, 255),
                         bind<const Fw::Color&>([this, state](const Fw::Color& color) { set_color(color, state); }));
    for (State state : states)
        holder.point_value(key(state, "position"), {0, 0},
                           bind<const Point&>([this, state](const Point& at) { set_position(at, state); }));
    for (State state : states)
        holder.float_value(key(state, "scale"), 1.0f, bind<float>([this, state](float s) { set_scale(s, state); }));
    holder.value("h_align", "left", bind<const std::string&>([this](const std::string& a) { set_h_align(a); }));
    holder.value("v_align", "top", bind<const std::string&>([this](const std::string& a) { set_v_align(a); }));
    holder.value("lines_h_align", "left",
                 bind<const std::string&>([this](const std::string& a) { set_lines_h_align(a); }));
    holder.int_value("line_offset", 0, bind<int>([this](int offset) { set_line_offset(offset); }));
    holder.int_value("max_width", screen_width(), bind<int>([this](int width) { set_max_width(width); }));
    holder.int_value("deep_level", 0, bind<int>([this](int level) { set_deep_level(level); }));
    properties::register_choice_list(holder.path(), "h_align", "left; center; right");
    properties::register_choice_list(holder.path(), "v_align", "top; center; bottom");
    properties::register_choice_list(holder.path(), "lines_h_align", "left; center; right");
}

VDTextButtonSpot::~VDTextButtonSpot() {
    // The design-mode text may call back while it goes.
    if (text_prop_) text_prop_->set_on_text_changed(nullptr);
}

std::shared_ptr<VDTextButtonSpot> VDTextButtonSpot::create(const std::string& path, const std::string& manager_id,
                                                           std::shared_ptr<fw::FontLoader> fonts, fw::Control* owner) {
    return std::make_shared<VDTextButtonSpot>(std::wstring(), path, manager_id, std::move(fonts), false, owner, -1);
}

std::shared_ptr<VDTextButtonSpot> VDTextButtonSpot::create(const std::wstring& text, const std::string& path,
                                                           const std::string& manager_id,
                                                           std::shared_ptr<fw::FontLoader> fonts, fw::Control* owner) {
    return std::make_shared<VDTextButtonSpot>(text, path, manager_id, std::move(fonts), true, owner, -1);
}

void VDTextButtonSpot::drop_images() {
    for (auto& image : scaled_images_) image.reset();
}

void VDTextButtonSpot::set_text(const std::wstring& text) {
    if (text_prop_) text_prop_->set_on_text_changed(nullptr);
    text_prop_.reset();
    drop_images();
    for (auto& markup : markups_) markup.set_text(text);
    place_all();
}

void VDTextButtonSpot::set_text_key(const std::string& key) {
    drop_images();
    if (key.empty()) return;
    fw::Skin* skin = fw::skin();
    const std::wstring text = skin ? skin->get_text(key) : std::wstring();
    for (auto& markup : markups_) markup.set_text(text);
    if (text_prop_) text_prop_->set_text_path(key);
    place_all();
}

void VDTextButtonSpot::copy_back() {
    if (!text_prop_ || !text_prop_->spot()) return;
    drop_images();
    const std::wstring text = text_prop_->spot()->get_text();
    for (auto& markup : markups_) markup.set_text(text);
    place_all();
}

void VDTextButtonSpot::set_font(const std::string& name, State state) {
    scaled_images_[state].reset();
    markups_[state].set_font(font_loader_ ? font_loader_->load(name) : nullptr);
    place(state);
}

void VDTextButtonSpot::set_color(const Fw::Color& color, State state) {
    scaled_images_[state].reset();
    markups_[state].set_color(color);
}

void VDTextButtonSpot::set_position(const Point& anchor, State state) {
    positions_[state] = anchor;
    place(state);
}

void VDTextButtonSpot::set_scale(float scale, State state) {
    scaled_images_[state].reset();
    scales_[state] = scale;
}

void VDTextButtonSpot::set_h_align(const std::string& align) {
    h_align_ = align;
    place_all();
}

void VDTextButtonSpot::set_v_align(const std::string& align) {
    v_align_ = align;
    place_all();
}

void VDTextButtonSpot::set_lines_h_align(const std::string& align) {
    drop_images();
    const int lines = align == "center" ? 1 : align == "right" ? 2 : 0;
    for (auto& markup : markups_) markup.set_h_align(lines);
}

void VDTextButtonSpot::set_line_offset(int offset) {
    drop_images();
    for (auto& markup : markups_) markup.set_line_offset(offset);
    place_all();
}

void VDTextButtonSpot::set_max_width(int width) {
    drop_images();
    for (auto& markup : markups_) markup.set_max_width(width);
    place_all();
}

void VDTextButtonSpot::place(State state) {
    Point at = positions_[state];
    const Size size = dimensions(state);
    if (h_align_ == "right") at.x -= size.width;
    if (h_align_ == "center") at.x -= size.width / 2;
    if (v_align_ == "bottom") at.y -= size.height;
    if (v_align_ == "center") at.y -= size.height / 2;
    markups_[state].set_position(at.x, at.y);
}

void VDTextButtonSpot::place_all() {
    for (State state : states) place(state);
}

Point VDTextButtonSpot::position(State state) {
    ProfileBlock scope("VDTextButtonSpot::position");
    const auto [x, y] = markups_[state].get_position();
    return {x, y};
}

Size VDTextButtonSpot::dimensions(State state) {
    const auto [width, height] = markups_[state].get_text_dimensions();
    const float scale = scales_[state];
    if (scale == 1.0f) return {width, height};
    return {static_cast<int>(std::lround(static_cast<float>(width) * scale)),
            static_cast<int>(std::lround(static_cast<float>(height) * scale))};
}

bool VDTextButtonSpot::inside(const Point& point, State state) {
    ProfileBlock scope("VDTextButtonSpot::inside");
    const Point at = position(state);
    const Size size = dimensions(state);
    return at.x <= point.x && point.x < at.x + size.width && at.y <= point.y && point.y < at.y + size.height;
}

void VDTextButtonSpot::draw(Fw::Graphics& g, State state) {
    ProfileBlock scope("VDTextButtonSpot::draw");
    fw::TextMarkup& markup = markups_[state];
    const auto [x, y] = markup.get_position();
    const auto [width, height] = markup.get_text_dimensions();
    if (text_prop_) {
        text_prop_->get_rect_holder().set_position({x, y});
        text_prop_->get_rect_holder().set_dimensions({width, height});
    }
    const float scale = scales_[state];
    if (scale == 1.0f) {
        markup.draw(&g);
        return;
    }
    if (!scaled_images_[state]) {
        if (width <= 0 || height <= 0) return;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->Create(width, height);
        std::fill_n(image->GetBits(), static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
        markup.set_position(0, 0);
        {
            Fw::Graphics into(image.get());
            markup.draw(&into);
        }
        markup.set_position(x, y);
        scaled_images_[state] = std::move(image);
    }
    fw::draw_image_alpha_scaled(scaled_images_[state].get(), &g, x, y, 1.0f, scale);
}

}  // namespace kolta::verdane

#include "kolta/fw/dialogs/button_with_spots.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/spot_layout.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::gui {

namespace {

using spot_layout::aligned;
using spot_layout::bind_to;
using spot_layout::offer_alignments;
using spot_layout::TextMarkup_FontLoader;

using Point = math::Point2<int>;
using Size = math::Dimensions2<int>;
using State = ButtonWithSpots::State;

constexpr std::array<State, 4> states{fw::BasicButton::normal, fw::BasicButton::active, fw::BasicButton::selected,
                                      fw::BasicButton::disabled};
constexpr std::array<const char*, 4> state_names{"normal", "active", "selected", "disabled"};


std::string key(State state, const char* what) { return std::string(state_names[state]) + "_" + what; }

// Each side times the scale in single precision, rounded half away from zero.
Size scaled(Size size, float scale) {
    if (scale == 1.0f) return size;
    return {static_cast<int>(std::lround(static_cast<float>(size.width) * scale)),
            static_cast<int>(std::lround(static_cast<float>(size.height) * scale))};
}

}  // namespace

void ButtonWithSpots::BaseSpot::set_deep_level(int level) {
    if (level == deep_level_) return;
    deep_level_ = level;
    if (owner_) owner_->spots_order_dirty_ = true;
}

ButtonWithSpots::ButtonWithSpots() {
    if (auto* widget = get_widget()) widget->mClip = false;
    use_hand_cursor();
}

ButtonWithSpots::~ButtonWithSpots() {
    holder_.reset();
    clear_spots();
}

void ButtonWithSpots::add_spot(const std::shared_ptr<BaseSpot>& spot, int show_filter) {
    if (!spot) return;
    spot->owner_ = this;
    spots_.push_back({spot, show_filter});
    spots_order_dirty_ = true;
}

void ButtonWithSpots::clear_spots() {
    for (auto& entry : spots_) {
        if (entry.spot->owner_ == this) entry.spot->owner_ = nullptr;
    }
    spots_.clear();
}

bool ButtonWithSpots::takes_part(const SpotEntry& entry) const {
    return entry.show_filter == show_always || (entry.show_filter == show_alternate && alternate_) ||
           (entry.show_filter == show_not_alternate && !alternate_);
}

Point ButtonWithSpots::spots_top_left() const {
    Point corner{INT_MAX, INT_MAX};
    const State state = get_state();
    for (const auto& entry : spots_) {
        const Point at = entry.spot->position(state);
        corner.x = std::min(corner.x, at.x);
        corner.y = std::min(corner.y, at.y);
    }
    return corner;
}

Point ButtonWithSpots::spots_bottom_right() const {
    Point corner{INT_MIN, INT_MIN};
    const State state = get_state();
    for (const auto& entry : spots_) {
        const Point at = entry.spot->position(state);
        const Size size = entry.spot->dimensions(state);
        corner.x = std::max(corner.x, at.x + size.width);
        corner.y = std::max(corner.y, at.y + size.height);
    }
    return corner;
}

Size ButtonWithSpots::spots_dimensions() const {
    if (spots_.empty()) return {0, 0};
    const Point top_left = spots_top_left();
    const Point bottom_right = spots_bottom_right();
    return {bottom_right.x - top_left.x, bottom_right.y - top_left.y};
}

bool ButtonWithSpots::inside(const Point& point) const {
    ProfileBlock scope("ButtonWithSpots::inside");
    if (!fw::Control::inside(point)) return false;
    if (use_rect_for_input_) return true;
    const Point origin = get_absolute_position();
    const Point local{point.x - origin.x, point.y - origin.y};
    const State state = get_state();
    for (const auto& entry : spots_) {
        if (takes_part(entry) && entry.spot->inside(local, state)) return true;
    }
    return false;
}

void ButtonWithSpots::on_update(float seconds) {
    ProfileBlock scope("ButtonWithSpots::on_update");
    if (spots_order_dirty_) {
        std::stable_sort(spots_.begin(), spots_.end(), [](const SpotEntry& a, const SpotEntry& b) {
            return a.spot->deep_level() < b.spot->deep_level();
        });
        spots_order_dirty_ = false;
    }
    const State state = get_state();
    // A spot's update may add or clear spots: walk by index, each spot kept alive while
    // it updates.
    for (size_t i = 0; i < spots_.size(); ++i) {
        const SpotEntry entry = spots_[i];
        if (takes_part(entry)) entry.spot->update(seconds, state);
    }
}

void ButtonWithSpots::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("ButtonWithSpots::on_draw");
    fw::BasicButton::on_draw(g);
    if (!g) return;
    const State state = get_state();
    for (const auto& entry : spots_) {
        if (takes_part(entry)) entry.spot->draw(*g, state);
    }
}

// --- Caption states ---

void CaptionStates::bind(fw::FwPropertyHolder& holder, fw::FwPropertyHolder& lang, Binding binding) {
    path_ = lang.path();
    fonts_ = std::move(binding.fonts);
    if (binding.on_text_key) holder.value("text_key", "", bind_to<const std::string&>(std::move(binding.on_text_key)));
    for (auto& markup : markups_) markup.set_font_loader(binding.tag_fonts);
    for (State state : states) {
        lang.value(key(state, "font"), "",
                   bind_to<const std::string&>([this, state](const std::string& name) { set_font(name, state); }));
    }
    for (State state : states) {
        lang.color_value(key(state, "color"), Fw::Color(255, 255, 255, 255),
                         bind_to<const Fw::Color&>([this, state](const Fw::Color& color) { set_color(color, state); }));
    }
    for (State state : states) {
        holder.point_value(key(state, "position"), {0, 0},
                           bind_to<const Point&>([this, state](const Point& at) { set_position(at, state); }));
    }
    for (State state : states) {
        holder.float_value(key(state, "scale"), 1.0f,
                           bind_to<float>([this, state](float scale) { set_scale(scale, state); }));
    }
    holder.value("h_align", "left", bind_to<const std::string&>([this](const std::string& align) { set_h_align(align); }));
    holder.value("v_align", "top", bind_to<const std::string&>([this](const std::string& align) { set_v_align(align); }));
    holder.value("lines_h_align", "left",
                 bind_to<const std::string&>([this](const std::string& align) { set_lines_h_align(align); }));
    holder.int_value("line_offset", 0, bind_to<int>([this](int offset) { set_line_offset(offset); }));
    holder.int_value("max_width", binding.max_width, bind_to<int>([this](int width) { set_max_width(width); }));
    if (binding.on_deep_level) holder.int_value("deep_level", 0, bind_to<int>(std::move(binding.on_deep_level)));
    offer_alignments(holder.path());
    properties::register_choice_list(holder.path(), "lines_h_align", "left; center; right");
}

void CaptionStates::drop_images() {
    for (auto& image : images_) image.reset();
}

void CaptionStates::set_text(const std::wstring& text) {
    drop_images();
    for (auto& markup : markups_) markup.set_text(text);
}

void CaptionStates::set_font(const std::string& name, State state) {
    images_[state].reset();
    markups_[state].set_font(fonts_ ? fonts_->load(name) : nullptr);
    place(state);
}

void CaptionStates::set_color(const Fw::Color& color, State state) {
    images_[state].reset();
    markups_[state].set_color(color);
}

void CaptionStates::set_position(const Point& anchor, State state) {
    positions_[state] = anchor;
    place(state);
}

void CaptionStates::set_scale(float scale, State state) {
    images_[state].reset();
    scales_[state] = scale;
}

void CaptionStates::set_h_align(const std::string& align) {
    h_align_ = align;
    place_all();
}

void CaptionStates::set_v_align(const std::string& align) {
    v_align_ = align;
    place_all();
}

void CaptionStates::set_lines_h_align(const std::string& align) {
    drop_images();
    const int lines = align == "center" ? 1 : align == "right" ? 2 : 0;
    for (auto& markup : markups_) markup.set_h_align(lines);
}

void CaptionStates::set_line_offset(int offset) {
    drop_images();
    for (auto& markup : markups_) markup.set_line_offset(offset);
    place_all();
}

void CaptionStates::set_max_width(int width) {
    drop_images();
    for (auto& markup : markups_) markup.set_max_width(width);
    place_all();
}

void CaptionStates::place(State state) {
    const Size size = dimensions(state);
    const Point at = aligned(positions_[state], size.width, size.height, h_align_, v_align_);
    markups_[state].set_position(at.x, at.y);
}

void CaptionStates::place_all() {
    for (State state : states) place(state);
}

Point CaptionStates::position(State state) {
    const auto [x, y] = markups_[state].get_position();
    return {x, y};
}

Size CaptionStates::dimensions(State state) {
    const auto [width, height] = markups_[state].get_text_dimensions();
    return scaled({width, height}, scales_[state]);
}

bool CaptionStates::inside(const Point& point, State state) {
    const Point at = position(state);
    const Size size = dimensions(state);
    return at.x <= point.x && point.x < at.x + size.width && at.y <= point.y && point.y < at.y + size.height;
}

void CaptionStates::report_missing_font(State state) const {
    kolta::channels::warn_once("Caption font not found: " + path_ + "/@" + key(state, "font"));
}

void CaptionStates::draw(Fw::Graphics& g, State state) {
    fw::TextMarkup& markup = markups_[state];
    // A caption with words and no font draws nothing: its layout lacks the state's font.
    // Told so by its own name, the words are not told again as a text without its font.
    if (!markup.get_font() && !markup.get_text().empty() && !path_.empty()) {
        report_missing_font(state);
        return;
    }
    const float scale = scales_[state];
    if (scale == 1.0f) {
        markup.draw(&g);
        return;
    }
    if (scale <= 0.0f) return;
    const auto [x, y] = markup.get_position();
    if (!images_[state]) {
        const auto [width, height] = markup.get_text_dimensions();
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
        images_[state] = std::move(image);
    }
    fw::draw_image_alpha_scaled(images_[state].get(), &g, x, y, 1.0f, scale);
}

// --- Text spot ---

TextButtonSpot::TextButtonSpot(const std::wstring& text, const std::string& path, std::string manager_id,
                               const std::shared_ptr<fw::FontLoader>& fonts, bool use_text)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)),
      lang_holder_(std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id)) {
    ProfileBlock scope("TextButtonSpot::ctor");
    if (use_text) caption_.set_text(text);
    CaptionStates::Binding binding;
    binding.fonts = fonts;
    binding.tag_fonts = std::make_shared<TextMarkup_FontLoader>(fonts);
    if (!use_text) binding.on_text_key = [this](const std::string& key) { set_text_key(key); };
    binding.on_deep_level = [this](int level) { set_deep_level(level); };
    caption_.bind(*holder_, *lang_holder_, std::move(binding));
    holder_->bool_value("input_enabled", true, properties::make_value_updater(&input_enabled_));
}

TextButtonSpot::~TextButtonSpot() = default;

std::shared_ptr<TextButtonSpot> TextButtonSpot::create(const std::string& path, std::string manager_id,
                                                       const std::shared_ptr<fw::FontLoader>& fonts) {
    return std::make_shared<TextButtonSpot>(std::wstring(), path, std::move(manager_id), fonts, false);
}

std::shared_ptr<TextButtonSpot> TextButtonSpot::create(const std::wstring& text, const std::string& path,
                                                       std::string manager_id,
                                                       const std::shared_ptr<fw::FontLoader>& fonts) {
    return std::make_shared<TextButtonSpot>(text, path, std::move(manager_id), fonts, true);
}

void TextButtonSpot::set_text_key(const std::string& key) {
    caption_.set_text(fw::skin_text(key));
}

void TextButtonSpot::draw(Fw::Graphics& g, State state) {
    ProfileBlock scope("TextButtonSpot::draw");
    caption_.draw(g, state);
}

bool TextButtonSpot::inside(const Point& point, State state) {
    ProfileBlock scope("TextButtonSpot::inside");
    return input_enabled_ && caption_.inside(point, state);
}

// --- Image spot ---

ImageButtonSpot::ImageButtonSpot(const std::shared_ptr<Fw::Image>& normal, const std::shared_ptr<Fw::Image>& active,
                                 const std::shared_ptr<Fw::Image>& selected,
                                 const std::shared_ptr<Fw::Image>& disabled, const std::string& path,
                                 std::string manager_id, const std::shared_ptr<fw::ImageLoader>& loader,
                                 bool use_images)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)), loader_(loader) {
    ProfileBlock scope("ImageButtonSpot::ctor");
    fw::FwPropertyHolder& holder = *holder_;
    if (use_images) {
        images_ = {normal, active, selected, disabled};
        for (State state : states) named_[state] = images_[state] != nullptr;
    } else {
        for (State state : states) {
            holder.value(key(state, "image"), "",
                         bind_to<const std::string&>([this, state](const std::string& name) { set_image(name, state); }));
        }
    }
    for (State state : states) {
        holder.point_value(key(state, "position"), {0, 0},
                           bind_to<const Point&>([this, state](const Point& at) { set_position(at, state); }));
    }
    for (State state : states) holder.float_value(key(state, "scale"), 1.0f, properties::make_value_updater(&scales_[state]));
    holder.value("h_align", "left", properties::make_value_updater(&h_align_));
    holder.value("v_align", "top", properties::make_value_updater(&v_align_));
    holder.bool_value("input_enabled", true, properties::make_value_updater(&input_enabled_));
    holder.int_value("deep_level", 0, bind_to<int>([this](int level) { set_deep_level(level); }));
    offer_alignments(holder.path());
}

ImageButtonSpot::~ImageButtonSpot() = default;

std::shared_ptr<ImageButtonSpot> ImageButtonSpot::create(const std::string& path, std::string manager_id,
                                                         const std::shared_ptr<fw::ImageLoader>& loader) {
    return std::make_shared<ImageButtonSpot>(nullptr, nullptr, nullptr, nullptr, path, std::move(manager_id), loader,
                                             false);
}

std::shared_ptr<ImageButtonSpot> ImageButtonSpot::create(const std::shared_ptr<Fw::Image>& normal,
                                                         const std::shared_ptr<Fw::Image>& active,
                                                         const std::shared_ptr<Fw::Image>& selected,
                                                         const std::shared_ptr<Fw::Image>& disabled,
                                                         const std::string& path, std::string manager_id,
                                                         const std::shared_ptr<fw::ImageLoader>& loader) {
    return std::make_shared<ImageButtonSpot>(normal, active, selected, disabled, path, std::move(manager_id), loader,
                                             true);
}

void ImageButtonSpot::set_image(const std::string& name, State state) {
    named_[state] = !name.empty();
    images_[state] = loader_ ? loader_->load(name) : nullptr;
}

ImageButtonSpot::State ImageButtonSpot::look(State state) const {
    const bool hovered_or_pressed = state == fw::BasicButton::active || state == fw::BasicButton::selected;
    return hovered_or_pressed && !named_[state] ? fw::BasicButton::normal : state;
}

Size ImageButtonSpot::dimensions(State state) {
    ProfileBlock scope("ImageButtonSpot::dimensions");
    state = look(state);
    const auto& image = images_[state];
    if (!image) return {0, 0};
    return scaled({image->GetWidth(), image->GetHeight()}, scales_[state]);
}

Point ImageButtonSpot::position(State state) {
    ProfileBlock scope("ImageButtonSpot::position");
    state = look(state);
    const Size size = dimensions(state);
    return aligned(positions_[state], size.width, size.height, h_align_, v_align_);
}

void ImageButtonSpot::draw(Fw::Graphics& g, State state) {
    ProfileBlock scope("ImageButtonSpot::draw");
    state = look(state);
    const auto& image = images_[state];
    const float scale = scales_[state];
    if (!image || !(scale > 0.0f)) return;
    const Point at = position(state);
    if (scale == 1.0f) {
        fw::draw_image(image, &g, at.x, at.y);
    } else {
        fw::draw_image_alpha_scaled(image.get(), &g, at.x, at.y, 1.0f, scale);
    }
}

bool ImageButtonSpot::inside(const Point& point, State state) {
    ProfileBlock scope("ImageButtonSpot::inside");
    state = look(state);
    const auto& image = images_[state];
    if (!input_enabled_ || !image) return false;
    const Point at = position(state);
    return image_pixel_visible(*image, {point.x - at.x, point.y - at.y});
}

}  // namespace kolta::fw_game::gui

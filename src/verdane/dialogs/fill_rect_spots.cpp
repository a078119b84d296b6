#include "verdane/dialogs/fill_rect_spots.h"

#include <algorithm>

#include "fw_game/named_properties.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/value_selecters.h"
#include "properties/value_text.h"
#include "resources/app.h"
#include "verdane/dialogs/tutorial_spot_factory.h"
#include "verdane/dialogs/tutorial_targets.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/verdane_app.h"

namespace kolta::verdane {

using fw_game::gui::bind_setter;

namespace {

// The colour's alpha as a byte, rounded: a × 255 + 0.5 with a clamped to 0..1.
uint32_t alpha_byte(float alpha) { return uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::shared_ptr<Fw::Image> tutorial_image(const std::string& name) {
    if (name.empty()) return nullptr;
    auto manager = VDResourceManager::instance();
    return manager ? manager->image("tutorial", name) : nullptr;
}

// The pixels of any image as 32-bit ARGB.
std::vector<uint32_t> image_bits(Fw::Image& image) {
    const int width = image.GetWidth(), height = image.GetHeight();
    std::vector<uint32_t> bits(std::size_t(std::max(0, width)) * std::size_t(std::max(0, height)), 0u);
    if (bits.empty()) return bits;
    if (auto* memory = dynamic_cast<Fw::MemoryImage*>(&image)) {
        const uint32_t* source = memory->GetBits();
        if (source) std::copy_n(source, bits.size(), bits.begin());
        return bits;
    }
    Fw::MemoryImage copy;
    copy.Create(width, height);
    std::fill_n(copy.GetBits(), bits.size(), 0u);
    {
        Fw::Graphics g(&copy);
        g.DrawImage(&image, 0, 0);
    }
    std::copy_n(copy.GetBits(), bits.size(), bits.begin());
    return bits;
}

void show_normal_cursor() {
    if (auto* app = dynamic_cast<App*>(fw::studio_app())) app->cursor_ctrl().set_cursor(0);
}

}  // namespace

VDDialogFillRectSpot::VDDialogFillRectSpot(fw::Control* control, const std::string& path,
                                           const std::string& manager_id)
    : holder_(std::make_unique<fw::PropertySpotHolder>(rect_, control, path, true, manager_id)) {
    auto& holder = *holder_;
    holder.bool_value("common_resource", false, properties::make_value_updater(&common_resource_));
    holder.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    set_position(holder.point_value("position", {0, 0},
                                    bind_setter<const Point&>([this](const Point& at) { set_position(at); })));
    const auto size = holder.dimensions_value(
        "dimensions", {0, 0}, bind_setter<const math::Dimensions2<int>&>([this](const math::Dimensions2<int>& d) {
            rect_.get_rect().right = rect_.get_rect().left + d.width;
            rect_.get_rect().bottom = rect_.get_rect().top + d.height;
        }));
    rect_.get_rect().right = rect_.get_rect().left + size.width;
    rect_.get_rect().bottom = rect_.get_rect().top + size.height;
    color_ = holder.color_value<Fw::Color>("color", Fw::Color(0, 0, 0, 100),
                                           bind_setter<const Fw::Color&>([this](const Fw::Color& c) { color_ = c; }));
    holder.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
}

VDDialogFillRectSpot::~VDDialogFillRectSpot() { holder_.reset(); }

math::Dimensions2<int> VDDialogFillRectSpot::dimensions() const {
    const auto [width, height] = rect_.get_rect().get_dimensions();
    return {width, height};
}

void VDDialogFillRectSpot::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const uint32_t alpha = alpha_byte(get_alpha() * float(color_.mAlpha) / 255.0f);
    if (alpha == 0) return;
    const Fw::Color before = g->GetColor();
    g->SetColor(Fw::Color(color_.mRed, color_.mGreen, color_.mBlue, int32_t(alpha)));
    const auto size = dimensions();
    g->FillRect(get_position().x, get_position().y, size.width, size.height);
    g->SetColor(before);
}

bool VDDialogFillRectSpot::inside(const Point& point) {
    const auto size = dimensions();
    const Point& at = get_position();
    return point.x >= at.x && point.x < at.x + size.width && point.y >= at.y && point.y < at.y + size.height;
}

VDDialogFillRectSpotWhitsHole::VDDialogFillRectSpotWhitsHole(fw::Control* control, const std::string& path,
                                                             const std::string& manager_id, Game* game,
                                                             std::string base_path, ImageSource images)
    : game_(game),
      base_path_(std::move(base_path)),
      images_(images ? std::move(images) : ImageSource(tutorial_image)),
      dimensions_(kTutorialScreenWidth, kTutorialScreenHeight) {
    holder_ = std::make_unique<fw::PropertySpotHolder>(rect_, control, path, true, manager_id);
    hole_holder_ = std::make_unique<fw::PropertySpotHolder>(hole_rect_, control, path + "/fader_image", true,
                                                            manager_id);
    auto& holder = *holder_;
    holder.bool_value("common_resource", false, properties::make_value_updater(&common_resource_));
    holder.int_value("deep_level", 0, bind_setter<int>([this](int level) { set_deep_level(level); }));
    set_position(holder.point_value("position", {0, 0},
                                    bind_setter<const Point&>([this](const Point& at) { set_position(at); })));
    dimensions_ = holder.dimensions_value("dimensions", dimensions_, properties::make_value_updater(&dimensions_));
    color_ = holder.color_value<Fw::Color>("color", Fw::Color(0, 0, 0, 100),
                                           bind_setter<const Fw::Color&>([this](const Fw::Color& c) { color_ = c; }));
    holder.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page_));
    compleate_on_click_ =
        holder.bool_value("compleate_on_click", false, properties::make_value_updater(&compleate_on_click_));

    // Older data kept the hole's name and place on the main node.
    std::string name_default;
    Point position_default(0, 0);
    bool old_position = false;
    if (properties::Properties* node = holder.properties()) {
        if (properties::Property* old = node->own_property("img_name")) {
            name_default = old->value();
            old->set_transient(true);
        }
        if (properties::Property* old = node->own_property("position_img")) {
            position_default = holder.point_value("position_img", {0, 0});
            old->set_transient(true);
            old_position = true;
        }
    }
    auto& hole = *hole_holder_;
    // The keys' setters run as they are read: the veil is made once, after the last.
    img_name_ = hole.value("img_name", name_default, bind_setter<const std::string&>([this](const std::string& name) {
                               img_name_ = name;
                               if (made_) rebuild_fader();
                           }));
    hole_position_ = hole.point_value("position", position_default,
                                      bind_setter<const Point&>([this](const Point& at) {
                                          hole_position_ = at;
                                          if (made_) rebuild_fader();
                                      }));
    if (old_position) {
        hole_position_ = position_default;
        if (properties::Properties* node = hole.properties())
            if (properties::Property* written = node->own_property("position"))
                written->set_value(properties::property_value_text(position_default));
    }
    made_ = true;
    rebuild_fader();
}

VDDialogFillRectSpotWhitsHole::~VDDialogFillRectSpotWhitsHole() {
    hole_holder_.reset();
    holder_.reset();
}

std::shared_ptr<Fw::Image> VDDialogFillRectSpotWhitsHole::hole_image() const {
    return img_name_.empty() ? nullptr : images_(img_name_);
}

void VDDialogFillRectSpotWhitsHole::rebuild_fader() {
    built_ = true;
    const int width = std::max(0, dimensions_.width), height = std::max(0, dimensions_.height);
    picture_ = std::make_shared<Fw::MemoryImage>();
    picture_->Create(width, height);
    uint32_t* bits = picture_->GetBits();
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (bits) std::fill_n(bits, count, alpha_byte(float(color_.mAlpha) / 255.0f) << 24);
    punch_hole(bits, width, height);
    // The designer's rectangle of the hole node spans the fader.
    if (properties::property_value_selecters() && hole_holder_) {
        hole_rect_.set_dimensions(width, height);
        if (properties::Properties* node = hole_holder_->properties()) {
            const std::string size = properties::property_value_text(math::Dimensions2<int>(width, height));
            if (properties::Property* written = node->own_property("dimensions"))
                written->set_value(size);
            else
                hole_holder_->value("dimensions", size);
        }
    }
}

void VDDialogFillRectSpotWhitsHole::punch_hole(uint32_t* bits, int width, int height) {
    hole_bits_.clear();
    hole_width_ = hole_height_ = 0;
    const auto hole = hole_image();
    if (!hole) return;
    hole_bits_ = image_bits(*hole);
    hole_width_ = std::max(0, hole->GetWidth());
    hole_height_ = std::max(0, hole->GetHeight());
    if (!bits) return;
    // Only the part of the hole that lies on the fader is cut.
    const int x0 = std::max(0, -hole_position_.x), y0 = std::max(0, -hole_position_.y);
    const int x1 = std::min(hole_width_, width - hole_position_.x);
    const int y1 = std::min(hole_height_, height - hole_position_.y);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* source = hole_bits_.data() + std::size_t(y) * std::size_t(hole_width_);
        uint32_t* row = bits + std::size_t(hole_position_.y + y) * std::size_t(width) + std::size_t(hole_position_.x);
        for (int x = x0; x < x1; ++x) {
            const uint32_t h = source[x] >> 24;
            const uint32_t f = row[x] >> 24;
            const uint32_t alpha = uint32_t(float(f) * float(255 - h) / 255.0f + 0.5f);
            row[x] = (row[x] & 0x00FFFFFFu) | (alpha << 24);
        }
    }
}

void VDDialogFillRectSpotWhitsHole::on_draw(Fw::Graphics* g) {
    if (!g || !picture_ || !(get_alpha() > 0)) return;
    const Fw::Color before = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    const uint32_t alpha = alpha_byte(get_alpha());
    g->SetColor(Fw::Color(color_.mRed, color_.mGreen, color_.mBlue, int32_t(alpha)));
    g->SetColorizeImages(true);
    // Outside the hole's rectangle every pixel of the picture is black of one alpha: that part
    // is drawn as fills of the colour the picture's pixels take there (black, of the product
    // of the two alphas, rounded as the drawing rounds it), and only the hole's rectangle from
    // the picture. A product of 0, which the drawing may still blend, draws the picture whole.
    const int width = picture_->GetWidth(), height = picture_->GetHeight();
    const int left = std::clamp(hole_position_.x, 0, width), right = std::clamp(hole_position_.x + hole_width_, 0, width);
    const int top = std::clamp(hole_position_.y, 0, height), bottom = std::clamp(hole_position_.y + hole_height_, 0, height);
    // The veil's alpha from a corner outside the hole; none when the hole covers both.
    const uint32_t* bits = picture_->GetBits();
    const auto in_rect = [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom; };
    const bool first_outside = !in_rect(0, 0), last_outside = !in_rect(width - 1, height - 1);
    const bool outside = bits && width > 0 && height > 0 && (first_outside || last_outside);
    const uint32_t veil =
        outside ? bits[first_outside ? 0 : std::size_t(width) * std::size_t(height) - 1] >> 24 : 0;
    const uint32_t product = veil * alpha + 128, shown = (product + (product >> 8)) >> 8;
    if (!outside || shown == 0) {
        g->DrawImage(picture_.get(), 0, 0);
    } else {
        g->SetColor(Fw::Color(0, 0, 0, int32_t(shown)));
        const auto fill = [g](int x, int y, int w, int h) {
            if (w > 0 && h > 0) g->FillRect(x, y, w, h);
        };
        fill(0, 0, width, top);
        fill(0, top, left, bottom - top);
        fill(right, top, width - right, bottom - top);
        fill(0, bottom, width, height - bottom);
        g->SetColor(Fw::Color(color_.mRed, color_.mGreen, color_.mBlue, int32_t(alpha)));
        if (left < right && top < bottom)
            g->DrawImage(picture_.get(), left, top, Fw::Rect{left, top, right - left, bottom - top});
    }
    g->SetColorizeImages(colorize);
    g->SetColor(before);
}

uint32_t VDDialogFillRectSpotWhitsHole::hole_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= hole_width_ || y >= hole_height_) return 0;
    return hole_bits_[std::size_t(y) * std::size_t(hole_width_) + std::size_t(x)];
}

bool VDDialogFillRectSpotWhitsHole::in_fader(const Point& point) const {
    const int width = picture_ ? picture_->GetWidth() : 0, height = picture_ ? picture_->GetHeight() : 0;
    return point.x >= 0 && point.x < width && point.y >= 0 && point.y < height;
}

bool VDDialogFillRectSpotWhitsHole::in_hole(const Point& point) const {
    return point.x >= hole_position_.x && point.x < hole_position_.x + hole_width_ && point.y >= hole_position_.y &&
           point.y < hole_position_.y + hole_height_;
}

bool VDDialogFillRectSpotWhitsHole::inside(const Point& point) {
    if (!built_) return false;
    const bool inside_fader = in_fader(point);
    if (!hole_image() || !in_hole(point)) return inside_fader;
    // An opening lets the point through; a transparent pixel of the hole picture keeps it.
    return (hole_pixel(point.x - hole_position_.x, point.y - hole_position_.y) >> 24) == 0;
}

bool VDDialogFillRectSpotWhitsHole::on_position(const Point& point) {
    if (inside(point)) {
        ++cursor_requests_;
        show_normal_cursor();
    }
    return false;
}

bool VDDialogFillRectSpotWhitsHole::on_select_press(const Point& point) {
    if (!compleate_on_click_ || !game_ || !hole_image() || !in_hole(point)) return false;
    if ((hole_pixel(point.x - hole_position_.x, point.y - hole_position_.y) >> 24) != 0)
        game_->complete_current_tutorial();
    return false;
}

void VDDialogFillRectSpotWhitsHole::on_page_action(const fw_game::NamedProperties& action) {
    // The fader leaves dying plants to the balloon.
    if (action.name == "to_first_dieing_vegetation") return;
    const auto target = find_tutorial_target(action.name, game_, base_path_);
    if (!target) return;
    hole_position_ = target->point;
    if (const auto hole = hole_image()) {
        hole_position_.x -= hole->GetWidth() / 2;
        hole_position_.y -= hole->GetHeight() / 2;
    }
    rebuild_fader();
}

}  // namespace kolta::verdane

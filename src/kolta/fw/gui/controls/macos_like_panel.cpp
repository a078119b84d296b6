#include "kolta/fw/gui/controls/macos_like_panel.h"

#include <algorithm>
#include <cmath>

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw {

namespace {

// Within this distance a scale counts as having reached its target.
constexpr float kSnap = 0.085f;

bool near(float a, float b) { return std::fabs(std::fabs(a) - std::fabs(b)) <= kSnap; }

// Halves away from zero. Sizes are scales times the thickness, which float arithmetic
// puts a hair beside an exact half (0.6f x 50 + 0.5 is 30.5000019): placement first
// snaps to 1/1024 pixel so such a half rounds the way it was meant.
int rounded(float value) { return int(std::round(std::round(double(value) * 1024.0) / 1024.0)); }

}  // namespace

MacOSLikePanel::MacOSLikePanel(const std::string& path, const std::string& manager_id) : Control(path, manager_id) {
    set_editable(true);
    declare_properties();
}

MacOSLikePanel::MacOSLikePanel() = default;

MacOSLikePanel::~MacOSLikePanel() = default;

void MacOSLikePanel::declare_properties() {
    ControlPropertyHolder* holder = get_property_holder();
    if (!holder) return;
    control_offset_ = holder->float_value("control_offset", 5.0f, properties::make_value_updater(&control_offset_));
    scaled_count_ = holder->int_value("scaled_count", 3, properties::make_value_updater(&scaled_count_));
    start_scale_ = holder->float_value("start_scale", 0.6f, properties::make_value_updater(&start_scale_));
    max_scale_ = holder->float_value("max_scale", 1.0f, properties::make_value_updater(&max_scale_));
    anim_speed_koef_ = holder->float_value("anim_speed_koef", 1.0f, properties::make_value_updater(&anim_speed_koef_));
    flipped_ = holder->bool_value("flipped", true, properties::make_value_updater(&flipped_));
    centered_ = holder->bool_value("centered", false, properties::make_value_updater(&centered_));
    const auto type = [this](const std::string& word) { panel_type_ = word == "vertical_panel_type" ? 1 : 0; };
    type(holder->value("type_panel", "horiziontal_panel_type",
                       properties::make_property_value_updater<const std::string&>(type)));
    const auto alignment = [this](const std::string& word) {
        content_alignment_ = word == "left" ? 0 : word == "right" ? 2 : 1;
    };
    alignment(holder->value("content_aligment", "center",
                            properties::make_property_value_updater<const std::string&>(alignment)));
    properties::register_choice_list(holder->path(), "type_panel", "horiziontal_panel_type; vertical_panel_type");
    properties::register_choice_list(holder->path(), "content_aligment", "left; center; right");
}

float MacOSLikePanel::thickness() const {
    const math::Dimensions2<int> size = get_dimensions();
    return float(vertical() ? size.width : size.height);
}

float MacOSLikePanel::length() const {
    const math::Dimensions2<int> size = get_dimensions();
    return float(vertical() ? size.height : size.width);
}

VotingResult MacOSLikePanel::catch_event(const events::Event& event) {
    return dynamic_cast<const PositionEvent*>(&event) != nullptr;
}

void MacOSLikePanel::retarget_outside() {
    for (Item& item : items_) {
        item.hovered = false;
        if (item.target != start_scale_) {
            item.target = start_scale_;
            item.animating = true;
        }
    }
}

HandlingResult MacOSLikePanel::process_event(const events::Event& event) {
    const auto* moved = dynamic_cast<const PositionEvent*>(&event);
    if (!moved || event.processed_by()) return false;
    const math::Point2<int> cursor = moved->get_position();
    cursor_inside_ = inside(cursor);
    if (!cursor_inside_) {
        retarget_outside();
        return false;
    }
    const float t = thickness();
    const float reach = float(scaled_count_ - 1) * control_offset_ + t * float(scaled_count_);
    for (Item& item : items_) {
        const math::Point2<int> at = item.control->get_absolute_position();
        const math::Dimensions2<int> size = item.control->get_dimensions();
        const int centre = vertical() ? at.y + size.height / 2 : at.x + size.width / 2;
        const int d = centre - (vertical() ? cursor.y : cursor.x);
        const float distance = std::trunc(std::sqrt(float(d) * float(d)));
        const float k = 1.0f - distance / reach;
        if (k > 0 && start_scale_ < k * max_scale_) {
            item.target = k * max_scale_;
            if (!item.hovered) {
                item.hovered = true;
                // The scale starts again from the size the item really has.
                item.current = t > 0 ? float(vertical() ? size.width : size.height) / t : item.current;
                item.rested = false;
            }
            item.animating = true;
        } else {
            item.hovered = false;
            if (item.target != start_scale_) {
                item.target = start_scale_;
                item.animating = true;
            }
        }
    }
    return false;
}

void MacOSLikePanel::on_update(float seconds) {
    if (items_.empty()) return;
    const float t = thickness();
    const float l = length();
    const float gap = control_offset_;
    const float half = vertical() ? 0.0f : 0.5f;
    const auto cross_of = [this](const Rect& rect) { return vertical() ? rect.width : rect.height; };

    float hovered_sum = 0;
    float main_sum = 0;
    for (Item& item : items_) {
        const float speed = item.target / max_scale_ + anim_speed_koef_;
        if (item.animating && near(item.current, item.target)) {
            item.current = item.target;
            item.animating = false;
            if (!item.hovered) item.rested = true;
        } else if (item.target > item.current) {
            // A large step stops at the target rather than swinging round it.
            item.current = std::min(item.target, item.current + speed * seconds);
        } else if (item.target < item.current) {
            item.current = std::max(item.target, item.current - speed * seconds);
        }
        if (near(item.current, item.target)) item.current = item.target;
        if (item.hovered) hovered_sum += t * item.current + half;
        main_sum += item.rested ? cross_of(item.rect) : t * item.current + half;
    }

    const size_t n = items_.size();
    const float gaps = n >= 2 ? float(n - 1) * gap : 0.0f;
    float squeeze = 1;
    // Nothing but hovered items to squeeze: they keep their size.
    if (main_sum + gaps > l && main_sum - hovered_sum > 0)
        squeeze = ((l - gaps) - hovered_sum) / (main_sum - hovered_sum);
    for (Item& item : items_) {
        if (!item.rested) continue;
        item.rested = false;
        const float cross = cross_of(item.rect);
        if (cross > 0 && squeeze != 0 && t > 0) item.current = cross / squeeze / t;
    }

    float pos = 0;
    float end = 0;
    float widest = 0;
    for (Item& item : items_) {
        const bool at_rest = !item.animating && !item.hovered;
        const float main = at_rest ? t * squeeze * item.current : t * item.current;
        const float cross = at_rest ? main + half : main;
        item.rect = vertical() ? Rect{cross, main, 0, pos} : Rect{main, cross, pos, 0};
        pos += main + gap;
        end = vertical() ? item.rect.y + item.rect.height : item.rect.x + item.rect.width;
        widest = std::max(widest, cross);
    }
    for (Item& item : items_) {
        float& across = vertical() ? item.rect.x : item.rect.y;
        const float cross = cross_of(item.rect);
        if (centered_) {
            across = (widest + across - cross) * 0.5f;
        } else if (flipped_) {
            across = widest - cross + across;
        }
    }
    content_size_ = vertical() ? Size{widest, end} : Size{end, widest};
    const float along = content_alignment_ == 0 ? 0.0f : content_alignment_ == 2 ? l - end : (l - end) * 0.5f;
    const float across = centered_ ? (t - widest) * 0.5f : flipped_ ? t - widest : 0.0f;
    content_offset_ = vertical() ? Size{across, along} : Size{along, across};

    for (Item& item : items_) {
        item.control->set_position({rounded(content_offset_.width + item.rect.x),
                                    rounded(content_offset_.height + item.rect.y)});
        item.control->set_dimensions({rounded(item.rect.width), rounded(item.rect.height)});
    }
}

void MacOSLikePanel::add_control(Control& control) {
    add_child(control);
    Item item;
    item.current = start_scale_;
    item.target = start_scale_;
    item.control = &control;
    const math::Dimensions2<int> size = control.get_dimensions();
    const math::Point2<int> at = control.get_position();
    item.rect = Rect{float(size.width), float(size.height), float(at.x), float(at.y)};
    items_.push_back(item);
}

void MacOSLikePanel::clear_controls() { items_.clear(); }

MacOSLikePanel::Rect MacOSLikePanel::get_control_rect(const Control& control) const {
    for (const Item& item : items_)
        if (item.control == &control) return item.rect;
    return {};
}

}  // namespace kolta::fw

#include "kolta/fw/gui/controls/scroll_bar.h"

#include <algorithm>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"

namespace kolta::fw {

ScrollBarControl::ScrollBarControl(int orientation) : orientation_(orientation == vertical ? vertical : horizontal) {
    add_child(first_);
    add_child(second_);
    add_child(thumb_);
}

ScrollBarControl::~ScrollBarControl() {
    // The buttons are members: they leave the bar before it goes.
    first_.detach();
    second_.detach();
    thumb_.detach();
}

void ScrollBarControl::set_callback(ScrollCallback* callback) {
    callback_ = callback;
    refresh();
}

void ScrollBarControl::set_arrow_image(std::shared_ptr<Fw::Image> image, int arrow, int state) {
    if (arrow < 0 || arrow > 1) return;
    set_state_image(arrow == 0 ? first_ : second_, std::move(image), state);
}

void ScrollBarControl::set_thumb_image(std::shared_ptr<Fw::Image> image, int state) {
    set_state_image(thumb_, std::move(image), state);
}

void ScrollBarControl::set_background_image(std::shared_ptr<Fw::Image> image) { background_ = std::move(image); }

void ScrollBarControl::set_default_images() {
    // Up and down for a vertical bar, left and right for a horizontal one.
    const int first_glyph = orientation_ == vertical ? 0 : 2;
    for (int state = 0; state < 4; ++state) {
        set_arrow_image(default_scroll_image(first_glyph, state), 0, state);
        set_arrow_image(default_scroll_image(first_glyph + 1, state), 1, state);
        set_thumb_image(default_scroll_image(-1, state), state);
    }
}

math::Dimensions2<int> ScrollBarControl::get_natural_dimensions() const {
    int sum = 0, largest = 0;
    for (const ImagePushButton* b : {&first_, &second_, &thumb_}) {
        const math::Dimensions2<int> d = b->get_dimensions();
        sum += length(d);
        largest = std::max(largest, orientation_ == vertical ? d.width : d.height);
    }
    return orientation_ == vertical ? math::Dimensions2<int>{largest, sum} : math::Dimensions2<int>{sum, largest};
}

void ScrollBarControl::refresh() {
    layout();
    update_thumb();
}

int ScrollBarControl::track_start() const { return along(first_.get_position()) + length(first_.get_dimensions()); }

int ScrollBarControl::track_length() const {
    return along(second_.get_position()) - length(thumb_.get_dimensions()) - track_start();
}

void ScrollBarControl::layout() {
    first_.set_position({0, 0});
    const math::Dimensions2<int> bar = get_dimensions();
    const math::Dimensions2<int> second = second_.get_dimensions();
    second_.set_position(orientation_ == vertical ? math::Point2<int>{0, bar.height - second.height}
                                                  : math::Point2<int>{bar.width - second.width, 0});
}

void ScrollBarControl::update_thumb() {
    if (!callback_) return;
    const int surplus = length(callback_->get_dimensions()) - length(callback_->get_view_dimensions());
    const float k = surplus > 0 ? float(-along(callback_->get_position())) / float(surplus) : 0.0f;
    const int at = track_start() + int(float(track_length()) * k + 0.5f);
    thumb_.set_position(on_axis(at, across(first_.get_position())));
}

void ScrollBarControl::offset_from_thumb() {
    if (!callback_) return;
    const int surplus = length(callback_->get_dimensions()) - length(callback_->get_view_dimensions());
    const int track = track_length();
    // A thumb that fills its whole track cannot say where the content is.
    if (surplus <= 0 || track <= 0) return;
    const float fraction = float(along(thumb_.get_position()) - track_start()) / float(track);
    const int offset = -int(fraction * float(surplus) + 0.5f);
    callback_->set_position(on_axis(offset, across(callback_->get_position())));
}

void ScrollBarControl::move_thumb_to(int position) {
    position = std::max(position, track_start());
    const int end = along(second_.get_position());
    if (position + length(thumb_.get_dimensions()) > end) position = end - length(thumb_.get_dimensions());
    thumb_.set_position(on_axis(position, across(thumb_.get_position())));
    offset_from_thumb();
}

void ScrollBarControl::scroll_by(int dx, int dy, bool update) {
    if (!callback_) return;
    math::Point2<int> offset = callback_->get_position();
    offset.x += dx * step_;
    offset.y += dy * step_;
    const math::Dimensions2<int> content = callback_->get_dimensions();
    const math::Dimensions2<int> view = callback_->get_view_dimensions();
    const auto clamp = [](int& value, int content_length, int view_length) {
        if (value > 0) {
            value = 0;
        } else if (value + content_length < view_length) {
            value = view_length < content_length ? view_length - content_length : 0;
        }
    };
    clamp(offset.x, content.width, view.width);
    clamp(offset.y, content.height, view.height);
    callback_->set_position(offset);
    if (update && (dx != 0 || dy != 0)) update_thumb();
}

void ScrollBarControl::scroll_to(int position) {
    if (!callback_) return;
    const int content = length(callback_->get_dimensions());
    const int view = length(callback_->get_view_dimensions());
    int offset = position < 0 ? 0 : -position;
    if (view >= content) {
        offset = 0;
    } else if (offset < view - content) {
        offset = view - content;
    }
    callback_->set_position(on_axis(offset, across(callback_->get_position())));
    update_thumb();
}

bool ScrollBarControl::is_before_view_end(unsigned position) {
    if (!callback_) return false;
    return position + unsigned(along(callback_->get_position())) < unsigned(length(callback_->get_view_dimensions()));
}

VotingResult ScrollBarControl::catch_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

HandlingResult ScrollBarControl::process_event(const events::Event& event) {
    if (!callback_) return false;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        if (dragging_)
            move_thumb_to(along(move->get_position()) - along(grab_offset_) - along(get_absolute_position()));
        return false;
    }
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        if (thumb_.inside(press->get_position())) {
            dragging_ = true;
            const math::Point2<int> at = thumb_.get_absolute_position();
            grab_offset_ = {press->get_position().x - at.x, press->get_position().y - at.y};
        }
        return false;
    }
    if (dynamic_cast<const SelectReleaseEvent*>(&event)) {
        dragging_ = false;
        return false;
    }
    if (const auto* wheel = dynamic_cast<const WheelEvent*>(&event)) {
        if (!callback_->inside(wheel->get_position()) && !inside(wheel->get_position())) return false;
        scroll_by(0, wheel->delta() / 120, true);
        return true;
    }
    return false;
}

void ScrollBarControl::keep_offset_valid() {
    if (!callback_) return;
    const int content = length(callback_->get_dimensions());
    const int view = length(callback_->get_view_dimensions());
    const math::Point2<int> offset = callback_->get_position();
    const int along_offset = along(offset);
    int corrected = along_offset;
    if (content < view) {
        corrected = 0;
    } else if (along_offset + content < view) {
        corrected = view - content;
    }
    if (corrected == along_offset) return;
    callback_->set_position(on_axis(corrected, across(offset)));
    update_thumb();
}

void ScrollBarControl::on_update(float seconds) {
    ProfileBlock scope("ScrollBarControl::on_update");
    if (!initialised_) {
        initialised_ = true;
        refresh();
    }
    const bool first_held = first_.get_state() == BasicButton::selected;
    const bool second_held = !first_held && second_.get_state() == BasicButton::selected;
    const int direction = first_held ? 1 : second_held ? -1 : 0;
    repeat_.update(seconds, on_axis(direction, 0), [this](int x, int y) { scroll_by(x, y, true); });
    keep_offset_valid();
}

void ScrollBarControl::on_draw(Fw::Graphics* g) {
    if (background_) draw_image(background_, g, 0, 0);
}

void ScrollBarControl::on_dimensions_changed() {
    Control::on_dimensions_changed();
    refresh();
}

void ScrollBarControl::on_enabled_changed() {
    refresh();
    const bool enabled = is_enabled();
    first_.set_enabled(enabled);
    second_.set_enabled(enabled);
    thumb_.set_enabled(enabled);
}

}  // namespace kolta::fw

#include "kolta/fw/gui/controls/scrollable_panel.h"

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

namespace kolta::fw {

namespace {

int rounded(float value) { return int(value + 0.5f); }

struct Line {
    int x1, y1, x2, y2;
};

// The glyph of each arrow (up, down, left, right) as four black lines.
constexpr Line kGlyphs[4][4] = {
    {{4, 9, 10, 9}, {5, 8, 9, 8}, {6, 7, 8, 7}, {7, 6, 7, 6}},
    {{4, 6, 10, 6}, {5, 7, 9, 7}, {6, 8, 8, 8}, {7, 9, 7, 9}},
    {{8, 4, 8, 10}, {7, 5, 7, 9}, {6, 6, 6, 8}, {5, 7, 5, 7}},
    {{6, 4, 6, 10}, {7, 5, 7, 9}, {8, 6, 8, 8}, {9, 7, 9, 7}},
};

void draw_raised_frame(Fw::Graphics& g) {
    g.SetColor(Fw::Color(255, 255, 255));
    g.DrawLine(1, 1, 14, 1);
    g.DrawLine(1, 1, 1, 14);
    g.SetColor(Fw::Color(128, 128, 128));
    g.DrawLine(14, 14, 1, 14);
    g.DrawLine(14, 14, 14, 1);
    g.SetColor(Fw::Color(64, 64, 64));
    g.DrawLine(15, 15, 0, 15);
    g.DrawLine(15, 15, 15, 0);
}

math::Point2<int> right_edge(const Control& c) { return {c.get_position().x + c.get_dimensions().width, 0}; }

}  // namespace

void set_state_image(ImagePushButton& button, std::shared_ptr<Fw::Image> image, int state) {
    if (image) button.set_dimensions({image->GetWidth(), image->GetHeight()});
    switch (state) {
    case BasicButton::normal: button.set_normal_image(std::move(image)); break;
    case BasicButton::active: button.set_active_image(std::move(image)); break;
    case BasicButton::selected: button.set_selected_image(std::move(image)); break;
    case BasicButton::disabled: button.set_disabled_image(std::move(image)); break;
    default: break;
    }
}

std::shared_ptr<Fw::MemoryImage> default_scroll_image(int arrow, int state) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(16, 16);
    Fw::Graphics g(image.get());
    g.SetColor(Fw::Color(212, 208, 200));
    g.FillRect(0, 0, 16, 16);
    if (arrow < 0 || state <= BasicButton::active) {
        draw_raised_frame(g);
    } else if (state == BasicButton::selected) {
        g.SetColor(Fw::Color(128, 128, 128));
        g.DrawRect(0, 0, 15, 15);
    }
    if (arrow >= 0) {
        const int o = state == BasicButton::selected ? 1 : 0;
        g.SetColor(Fw::Color(0, 0, 0));
        for (const Line& line : kGlyphs[arrow]) g.DrawLine(line.x1 + o, line.y1 + o, line.x2 + o, line.y2 + o);
    }
    return image;
}

ScrollablePanel::ScrollablePanel() {
    for (auto& arrow : arrows_) arrow.hide();
    for (auto& thumb : thumbs_) thumb.hide();
}

ScrollablePanel::~ScrollablePanel() {
    // The buttons are members: they leave the panel before it goes.
    for (auto& arrow : arrows_) arrow.detach();
    for (auto& thumb : thumbs_) thumb.detach();
}

void ScrollablePanel::set_content(Control* content) {
    if (content_) content_->detach();
    content_ = content;
    if (!content_) return;
    content_->set_position({0, 0});
    add_child(*content_);
    for (auto& arrow : arrows_) add_child(arrow);
    for (auto& thumb : thumbs_) add_child(thumb);
}

bool ScrollablePanel::is_bar_visible(int bar) const {
    return bar >= 0 && bar < 2 && thumbs_[std::size_t(bar)].is_visible();
}

void ScrollablePanel::set_arrow_image(std::shared_ptr<Fw::Image> image, int arrow, int state) {
    if (arrow < 0 || arrow > 3) return;
    set_state_image(arrows_[std::size_t(arrow)], std::move(image), state);
}

void ScrollablePanel::set_thumb_image(std::shared_ptr<Fw::Image> image, int thumb, int state) {
    if (thumb < 0 || thumb > 1) return;
    set_state_image(thumbs_[std::size_t(thumb)], std::move(image), state);
}

void ScrollablePanel::use_default_images() {
    for (int arrow = 0; arrow < 4; ++arrow)
        for (int state = 0; state < 4; ++state) set_arrow_image(default_scroll_image(arrow, state), arrow, state);
    for (int thumb = 0; thumb < 2; ++thumb)
        for (int state = 0; state < 4; ++state) set_thumb_image(default_scroll_image(-1, state), thumb, state);
}

void ScrollablePanel::scroll(int steps_x, int steps_y, bool update_thumbs) {
    if (!content_) return;
    const math::Dimensions2<int> panel = get_dimensions();
    const math::Dimensions2<int> size = content_->get_dimensions();
    math::Point2<int> at = content_->get_position();
    at.x += steps_x * step_;
    at.y += steps_y * step_;
    const int visible_width = panel.width - (thumbs_[vertical].is_visible() ? arrows_[up].get_dimensions().width : 0);
    const int visible_height =
        panel.height - (thumbs_[horizontal].is_visible() ? arrows_[left].get_dimensions().height : 0);
    if (at.x > 0) {
        at.x = 0;
    } else if (at.x + size.width < visible_width && visible_width < size.width) {
        at.x = visible_width - size.width;
    }
    if (at.y > 0) {
        at.y = 0;
    } else if (at.y + size.height < visible_height && visible_height < size.height) {
        at.y = visible_height - size.height;
    }
    content_->set_position(at);
    if (!update_thumbs) return;
    if (steps_x != 0) place_horizontal_thumb();
    if (steps_y != 0) place_vertical_thumb();
}

void ScrollablePanel::place_horizontal_thumb() {
    if (!content_) return;
    ImagePushButton& thumb = thumbs_[horizontal];
    const Control& l = arrows_[left];
    const int range = content_->get_dimensions().width - get_dimensions().width +
                      (thumbs_[vertical].is_visible() ? arrows_[up].get_dimensions().width : 0);
    const int start = right_edge(l).x;
    const int track = arrows_[right].get_position().x - thumb.get_dimensions().width - start;
    // Nothing to scroll: the thumb rests at the start of its track.
    const float ratio = range > 0 ? float(-content_->get_position().x) / float(range) : 0.0f;
    thumb.set_position({start + rounded(ratio * float(track)), l.get_position().y});
}

void ScrollablePanel::place_vertical_thumb() {
    if (!content_) return;
    ImagePushButton& thumb = thumbs_[vertical];
    const Control& u = arrows_[up];
    const int range = content_->get_dimensions().height - get_dimensions().height +
                      (thumbs_[horizontal].is_visible() ? arrows_[right].get_dimensions().height : 0);
    const int start = u.get_position().y + u.get_dimensions().height;
    const int track = arrows_[down].get_position().y - thumb.get_dimensions().height - start;
    const float ratio = range > 0 ? float(-content_->get_position().y) / float(range) : 0.0f;
    thumb.set_position({u.get_position().x, start + rounded(ratio * float(track))});
}

void ScrollablePanel::follow_horizontal_thumb() {
    const ImagePushButton& thumb = thumbs_[horizontal];
    const int start = right_edge(arrows_[left]).x;
    const int track = arrows_[right].get_position().x - thumb.get_dimensions().width - start;
    // A track of no length moves nothing.
    if (track <= 0) return;
    const float ratio = float(thumb.get_position().x - start) / float(track);
    const int range = content_->get_dimensions().width - get_dimensions().width +
                      (thumbs_[vertical].is_visible() ? arrows_[up].get_dimensions().width : 0);
    content_->set_position({-rounded(float(range) * ratio), content_->get_position().y});
}

void ScrollablePanel::follow_vertical_thumb() {
    const ImagePushButton& thumb = thumbs_[vertical];
    const Control& u = arrows_[up];
    const int start = u.get_position().y + u.get_dimensions().height;
    const int track = arrows_[down].get_position().y - thumb.get_dimensions().height - start;
    if (track <= 0) return;
    const float ratio = float(thumb.get_position().y - start) / float(track);
    const int range = content_->get_dimensions().height - get_dimensions().height +
                      (thumbs_[horizontal].is_visible() ? arrows_[left].get_dimensions().height : 0);
    content_->set_position({content_->get_position().x, -rounded(float(range) * ratio)});
}

void ScrollablePanel::on_update(float seconds) {
    if (!content_) return;
    const math::Dimensions2<int> panel = get_dimensions();
    const math::Dimensions2<int> size = content_->get_dimensions();
    bool horizontal_shown = false;
    bool vertical_shown = false;
    const auto show_bar = [](ImagePushButton& a, ImagePushButton& b, ImagePushButton& thumb, bool show) {
        a.set_visible(show);
        b.set_visible(show);
        thumb.set_visible(show);
    };
    if (thumbs_[horizontal].is_visible() && panel.width >= size.width) {
        show_bar(arrows_[left], arrows_[right], thumbs_[horizontal], false);
    } else if (!thumbs_[horizontal].is_visible() && panel.width < size.width) {
        show_bar(arrows_[left], arrows_[right], thumbs_[horizontal], true);
        horizontal_shown = true;
    }
    if (thumbs_[vertical].is_visible() && panel.height >= size.height) {
        show_bar(arrows_[up], arrows_[down], thumbs_[vertical], false);
    } else if (!thumbs_[vertical].is_visible() && panel.height < size.height) {
        show_bar(arrows_[up], arrows_[down], thumbs_[vertical], true);
        vertical_shown = true;
    }
    const auto dims = [this](int arrow) { return arrows_[std::size_t(arrow)].get_dimensions(); };
    if (horizontal_shown) {
        arrows_[left].set_position({0, panel.height - dims(left).height});
        const int reserve = vertical_shown ? dims(down).width : 0;
        arrows_[right].set_position({panel.width - dims(right).width - reserve, panel.height - dims(right).height});
    }
    if (vertical_shown) {
        arrows_[up].set_position({panel.width - dims(up).width, 0});
        const int reserve = horizontal_shown ? dims(right).height : 0;
        arrows_[down].set_position({panel.width - dims(down).width, panel.height - dims(down).height - reserve});
    }
    if (horizontal_shown) place_horizontal_thumb();
    if (vertical_shown) place_vertical_thumb();
    auto_repeat(seconds);
    keep_content_in_place();
}

void ScrollablePanel::auto_repeat(float seconds) {
    const auto pressed = [this](int arrow) { return arrows_[std::size_t(arrow)].get_state() == BasicButton::selected; };
    const math::Point2<int> direction = pressed(up)      ? math::Point2<int>{0, 1}
                                        : pressed(down)  ? math::Point2<int>{0, -1}
                                        : pressed(left)  ? math::Point2<int>{1, 0}
                                        : pressed(right) ? math::Point2<int>{-1, 0}
                                                         : math::Point2<int>{};
    repeat_.update(seconds, direction, [this](int x, int y) { scroll(x, y, true); });
}

void ScrollablePanel::keep_content_in_place() {
    const math::Dimensions2<int> panel = get_dimensions();
    const math::Dimensions2<int> size = content_->get_dimensions();
    const math::Point2<int> at = content_->get_position();
    if (size.height >= panel.height && at.y + size.height < panel.height) {
        content_->set_position({at.x, panel.height - size.height});
        place_vertical_thumb();
    } else if (size.height < panel.height && at.y != 0) {
        content_->set_position({at.x, 0});
        place_vertical_thumb();
    }
    const math::Point2<int> now = content_->get_position();
    if (size.width >= panel.width && now.x + size.width < panel.width) {
        content_->set_position({panel.width - size.width, now.y});
        place_horizontal_thumb();
    } else if (size.width < panel.width && now.x != 0) {
        content_->set_position({0, now.y});
        place_horizontal_thumb();
    }
}

VotingResult ScrollablePanel::catch_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

HandlingResult ScrollablePanel::process_event(const events::Event& event) {
    if (!content_) return false;
    const Control* by = event.processed_by();
    const bool ours = by == &thumbs_[horizontal] || by == &thumbs_[vertical] || by == content_;
    if (by && !ours && dragged_thumb_ == 2) return false;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        if (dragged_thumb_ == 2) return false;
        const math::Point2<int> origin = get_absolute_position();
        const math::Point2<int> cursor = move->get_position();
        ImagePushButton& thumb = thumbs_[std::size_t(dragged_thumb_)];
        if (dragged_thumb_ == horizontal) {
            const int start = right_edge(arrows_[left]).x;
            int x = cursor.x - grab_offset_.x - origin.x;
            if (x < start) x = start;
            if (x + thumb.get_dimensions().width > arrows_[right].get_position().x)
                x = arrows_[right].get_position().x - thumb.get_dimensions().width;
            thumb.set_position({x, thumb.get_position().y});
            follow_horizontal_thumb();
        } else {
            const Control& u = arrows_[up];
            const int start = u.get_position().y + u.get_dimensions().height;
            int y = cursor.y - grab_offset_.y - origin.y;
            if (y < start) y = start;
            if (y + thumb.get_dimensions().height > arrows_[down].get_position().y)
                y = arrows_[down].get_position().y - thumb.get_dimensions().height;
            thumb.set_position({thumb.get_position().x, y});
            follow_vertical_thumb();
        }
        return false;
    }
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        for (int bar = horizontal; bar <= vertical; ++bar) {
            ImagePushButton& thumb = thumbs_[std::size_t(bar)];
            if (thumb.is_visible() && thumb.inside(press->get_position())) {
                dragged_thumb_ = bar;
                const math::Point2<int> at = thumb.get_absolute_position();
                grab_offset_ = {press->get_position().x - at.x, press->get_position().y - at.y};
                break;
            }
        }
        return false;
    }
    if (dynamic_cast<const SelectReleaseEvent*>(&event)) {
        dragged_thumb_ = 2;
        return false;
    }
    if (const auto* wheel = dynamic_cast<const WheelEvent*>(&event)) {
        if (!inside(wheel->get_position()) || !thumbs_[vertical].is_visible()) return false;
        scroll(0, wheel->delta() / 120, true);
        return true;
    }
    return false;
}

}  // namespace kolta::fw

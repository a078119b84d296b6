#pragma once
// A control that shows one larger content control through its own rectangle and
// scrolls it with two bars of image push buttons: up and down arrows with a vertical
// thumb on the right edge, left and right arrows with a horizontal thumb on the bottom.
// A bar shows only while the content is larger than the panel in its direction. Arrows
// repeat while held, thumbs are dragged, and the wheel scrolls. Main thread only.
#include <array>
#include <memory>

#include "kolta/fw/gui/controls/image_buttons.h"

namespace kolta::fw {

// A held scroll arrow: one step at the press, then after the delay two steps (the
// direction stored at the last trigger and the one held now), then two every interval.
class ArrowRepeat {
public:
    // direction: the held arrow's step (each -1, 0 or 1), (0, 0) when none is held.
    // scroll(x, y) makes the steps.
    template <class Scroll>
    void update(float seconds, math::Point2<int> direction, Scroll&& scroll) {
        const bool held = direction.x != 0 || direction.y != 0;
        bool expired = false;
        if (timer_ > 0) {
            if (!held) {
                timer_ = 0;
                pending_ = {0, 0};
                return;
            }
            timer_ -= seconds;
            if (timer_ <= 0) {
                timer_ = 0;
                scroll(pending_.x, pending_.y);
                pending_ = {0, 0};
                expired = true;
            }
        }
        if (timer_ != 0 || !held) return;
        pending_ = direction;
        timer_ = expired ? interval : delay;
        scroll(pending_.x, pending_.y);
    }

    float delay = 0.5f;
    float interval = 0.1f;

private:
    float timer_ = 0;
    math::Point2<int> pending_;
};

// The generated 16 by 16 images of scroll arrows (0 up, 1 down, 2 left, 3 right, -1 the
// thumb) for the button states 0 to 3.
std::shared_ptr<Fw::MemoryImage> default_scroll_image(int arrow, int state);
// Gives the button the image for the state; an image also sizes the button.
void set_state_image(ImagePushButton& button, std::shared_ptr<Fw::Image> image, int state);

class ScrollablePanel : public Control {
public:
    enum Arrow { up = 0, down = 1, left = 2, right = 3 };
    enum Bar { horizontal = 0, vertical = 1 };

    ScrollablePanel();
    ~ScrollablePanel() override;

    // The old content is detached; the new one goes to (0, 0) under the bars.
    void set_content(Control* content);
    Control* get_content() const { return content_; }
    // Moves the content by whole steps, kept inside the visible area.
    void scroll(int steps_x, int steps_y, bool update_thumbs);
    // A non-empty image also sizes the button. States 0 to 3 as BasicButton's.
    void set_arrow_image(std::shared_ptr<Fw::Image> image, int arrow, int state);
    void set_thumb_image(std::shared_ptr<Fw::Image> image, int thumb, int state);
    // Generated 16 by 16 images for every arrow and thumb.
    void use_default_images();
    bool is_bar_visible(int bar) const;

    ImagePushButton& arrow(int index) { return arrows_[std::size_t(index)]; }
    ImagePushButton& thumb(int index) { return thumbs_[std::size_t(index)]; }

    VotingResult catch_event(const events::Event& event) override;
    HandlingResult process_event(const events::Event& event) override;
    void on_update(float seconds) override;

private:
    void place_horizontal_thumb();
    void place_vertical_thumb();
    void follow_horizontal_thumb();
    void follow_vertical_thumb();
    void auto_repeat(float seconds);
    void keep_content_in_place();

    Control* content_ = nullptr;
    int step_ = 20;
    ArrowRepeat repeat_;
    // horizontal, vertical, or 2: none.
    int dragged_thumb_ = 2;
    math::Point2<int> grab_offset_;
    std::array<ImagePushButton, 4> arrows_;
    std::array<ImagePushButton, 2> thumbs_;
};

}  // namespace kolta::fw

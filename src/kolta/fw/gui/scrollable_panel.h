#pragma once
// A control that shows one larger content control through its own rectangle and
// scrolls it with two bars of image push buttons: up and down arrows with a vertical
// thumb on the right edge, left and right arrows with a horizontal thumb on the bottom.
// A bar shows only while the content is larger than the panel in its direction. Arrows
// repeat while held, thumbs are dragged, and the wheel scrolls. Main thread only.
#include <array>
#include <memory>

#include "kolta/fw/gui/image_buttons.h"

namespace kolta::fw {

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
    float initial_delay_ = 0.5f;
    float repeat_interval_ = 0.1f;
    int step_ = 20;
    float repeat_timer_ = 0;
    int pending_x_ = 0;
    int pending_y_ = 0;
    // horizontal, vertical, or 2: none.
    int dragged_thumb_ = 2;
    math::Point2<int> grab_offset_;
    std::array<ImagePushButton, 4> arrows_;
    std::array<ImagePushButton, 2> thumbs_;
};

}  // namespace kolta::fw

#pragma once
// A horizontal or vertical scroll bar of two arrow buttons and a draggable thumb. It does
// not own what it scrolls: its user tells it the content's offset (0 at the start,
// negative when scrolled), the content's size and the view's size, and moves the content.
// Held arrows repeat; the wheel over the bar or the view scrolls the content vertically.
#include <memory>

#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/math/dimensions2.h"

namespace kolta::fw {

class ScrollBarControl : public Control {
public:
    enum Orientation { horizontal = 0, vertical = 1 };

    class ScrollCallback {
    public:
        virtual ~ScrollCallback() = default;
        virtual math::Point2<int> get_position() = 0;
        virtual math::Dimensions2<int> get_dimensions() = 0;
        virtual math::Dimensions2<int> get_view_dimensions() = 0;
        virtual void set_position(const math::Point2<int>& offset) = 0;
        // Whether a window point is over the scrolled view.
        virtual bool inside(const math::Point2<int>& point) = 0;
    };

    explicit ScrollBarControl(int orientation);
    ~ScrollBarControl() override;

    void set_callback(ScrollCallback* callback);
    int get_orientation() const { return orientation_; }
    // arrow 0 scrolls toward the start, 1 toward the end; states as BasicButton's.
    void set_arrow_image(std::shared_ptr<Fw::Image> image, int arrow, int state);
    void set_thumb_image(std::shared_ptr<Fw::Image> image, int state);
    void set_background_image(std::shared_ptr<Fw::Image> image);
    void set_default_images();
    math::Dimensions2<int> get_natural_dimensions() const;
    void refresh();
    void scroll_by(int dx, int dy, bool update_thumb);
    // position along the bar's axis, from the content's start.
    void scroll_to(int position);
    bool is_before_view_end(unsigned position);

    ImagePushButton& arrow(int index) { return index == 0 ? first_ : second_; }
    ImagePushButton& thumb() { return thumb_; }
    void set_step(int step) { step_ = step; }

    VotingResult catch_event(const events::Event& event) override;
    HandlingResult process_event(const events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_dimensions_changed() override;
    void on_enabled_changed() override;

private:
    int along(const math::Point2<int>& p) const { return orientation_ == vertical ? p.y : p.x; }
    int length(const math::Dimensions2<int>& d) const { return orientation_ == vertical ? d.height : d.width; }
    math::Point2<int> on_axis(int value, int across) const {
        return orientation_ == vertical ? math::Point2<int>{across, value} : math::Point2<int>{value, across};
    }
    int across(const math::Point2<int>& p) const { return orientation_ == vertical ? p.x : p.y; }
    int track_start() const;
    int track_length() const;
    void layout();
    void update_thumb();
    void offset_from_thumb();
    void move_thumb_to(int position);
    void keep_offset_valid();

    int orientation_;
    std::shared_ptr<Fw::Image> background_;
    ScrollCallback* callback_ = nullptr;
    bool initialised_ = false;
    int step_ = 20;
    ArrowRepeat repeat_;
    bool dragging_ = false;
    math::Point2<int> grab_offset_;
    ImagePushButton first_;
    ImagePushButton second_;
    ImagePushButton thumb_;
};

}  // namespace kolta::fw

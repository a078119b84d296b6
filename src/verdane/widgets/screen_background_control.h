#pragma once
// The framed background of the farm screens and panels: a nine-part frame cut from the
// frame picture of a named tooltip style ("root/common/tooltips/<style>": its edge widths
// and paddings in the common skin, its "frame_image" in the common properties), stretched
// over the control, with an optional row of decoration pictures along each side. It lives
// at the owner's layout path + "/vd_screen_tooltip_control". Main thread only.
#include <memory>
#include <string>

#include "framework/images/geometry.h"
#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class VDResourceManager;

// A frame style: the frame picture cut into nine pieces by its edge widths.
struct TooltipFrame {
    int border_left = 0, border_top = 0, border_right = 0, border_bottom = 0;
    int padding_left = 0, padding_top = 0, padding_right = 0, padding_bottom = 0;
    std::shared_ptr<Fw::Image> frame_image;
    // Rectangles of the frame picture; empty ones are not drawn.
    Fw::Rect left, top, right, bottom, top_left, top_right, bottom_left, bottom_right, center;
    std::string path;

    // Reads the edges and paddings of the style node from the common skin.
    explicit TooltipFrame(std::string style_path);
    // Takes the picture and cuts it; an empty picture keeps the current one.
    void set_frame_image(std::shared_ptr<Fw::Image> image);
};

class ScreenBackGroundControl : public fw::Control {
public:
    ScreenBackGroundControl(fw::Control& parent, const std::string& owner_path,
                            std::shared_ptr<VDResourceManager> resources = nullptr);
    ~ScreenBackGroundControl() override;

    const TooltipFrame& frame_style() const { return *frame_style_; }
    const std::shared_ptr<Fw::Image>& decoration_image() const { return decoration_image_; }

    void on_draw(Fw::Graphics* g) override;

private:
    void set_style(const std::string& name);
    void set_decoration_image(const std::string& name);
    void draw_frame(Fw::Graphics* g);
    void draw_decorations(Fw::Graphics* g);

    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<Fw::Image> decoration_image_;
    int offset_ = 0;
    int top_x_offset_ = 0, top_y_offset_ = 0;
    int left_x_offset_ = 0, left_y_offset_ = 0;
    int right_x_offset_ = 0, right_y_offset_ = 0;
    int down_x_offset_ = 0, down_y_offset_ = 0;
    std::unique_ptr<TooltipFrame> frame_style_;
    std::unique_ptr<fw::FwPropertyHolder> style_holder_;
};

}  // namespace kolta::verdane

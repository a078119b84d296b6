#pragma once
// Small building blocks of the farm screens:
// - BlinkControl: a blink timer its owner attaches as a child and asks, while drawing the
//   blinking element, whether the element is shown now;
// - DrawStarsControl: a star picture drawn several times around a circle;
// - ControlsHolder: a bare control drawing a background and a list of spots, and showing
//   or hiding a list of controls together;
// - AnimationRenderControl: one named 3-D animation played while the control is active,
//   drawn without clipping to the control's rectangle;
// - Animation3dSpotProp: an animation spot read from a layout node ("a3d_image",
//   "centred"), looping from the start.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"

namespace Fw {
class Image;
}

namespace kolta::fw {
class BasicSpot;
class PropertySpotHolder;
}  // namespace kolta::fw

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Animation3dSpot;
class VDResourceManager;

class BlinkControl : public fw::Control {
public:
    // Reads "blink_count" and "blink_delay" at the path of the common properties.
    explicit BlinkControl(const std::string& path);
    ~BlinkControl() override;

    // Hides and shows the element blink_count times; a start while blinking starts over.
    void start();
    bool is_shown() const { return shown_; }

    void on_update(float seconds) override;

private:
    int blink_count_ = 3;
    int blinks_left_ = 0;
    float timer_ = 0.3f;
    float blink_delay_ = 0.3f;
    bool hidden_phase_ = false;
    bool shown_ = true;
};

class DrawStarsControl : public fw::Control {
public:
    // last_index + 1 stars on a circle cut into divisions steps (the picture
    // "data/perks/rang_star"); no divisions draw no star.
    DrawStarsControl(unsigned divisions, unsigned last_index, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~DrawStarsControl() override;

    const std::shared_ptr<Fw::Image>& star_image() const { return star_image_; }

    void on_draw(Fw::Graphics* g) override;
    // Takes its parent's size.
    void on_attached() override;

private:
    std::shared_ptr<Fw::Image> star_image_;
    unsigned divisions_;
    unsigned last_index_;
};

class ControlsHolder : public fw::Control {
public:
    // No parent and no path; 100 by 60.
    ControlsHolder();
    ~ControlsHolder() override;

    void add_spot(std::shared_ptr<fw::BasicSpot> spot);
    void add_control(std::shared_ptr<fw::Control> control);
    void set_background(std::shared_ptr<Fw::Image> image);
    const std::shared_ptr<Fw::Image>& background() const { return background_; }
    // Takes the background's size; nothing without one.
    void fit_to_background();
    void set_all_visible(bool visible);

    void on_draw(Fw::Graphics* g) override;

private:
    std::shared_ptr<Fw::Image> background_;
    std::vector<std::shared_ptr<fw::BasicSpot>> spots_;
    std::vector<std::shared_ptr<fw::Control>> controls_;
};

class AnimationRenderControl : public fw::Control {
public:
    // Attached to the parent and activated at once; with animate false the first frame
    // stays.
    AnimationRenderControl(fw::Control& parent, const std::string& path, const std::string& animation_name,
                           bool animate, const std::string& manager_id,
                           std::shared_ptr<VDResourceManager> resources = nullptr);
    ~AnimationRenderControl() override;

    // Empty while inactive or when the animation is missing; an owner may put its own in.
    std::shared_ptr<fw::a3d::AnimationRender>& get_render() { return render_; }

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    // A fresh render from time 0 on each activation.
    void on_activate() override;
    void on_deactivate() override;

private:
    bool animate_;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    std::string animation_name_;
    std::shared_ptr<VDResourceManager> resources_;
};

class Animation3dSpotProp {
public:
    // The spot's rectangle and keys at the path of the language properties.
    Animation3dSpotProp(fw::Control& control, const std::string& path,
                        std::shared_ptr<VDResourceManager> resources = nullptr);
    ~Animation3dSpotProp();
    Animation3dSpotProp(const Animation3dSpotProp&) = delete;
    Animation3dSpotProp& operator=(const Animation3dSpotProp&) = delete;

    const std::shared_ptr<Animation3dSpot>& spot() const { return spot_; }

private:
    std::shared_ptr<Animation3dSpot> spot_;
    std::unique_ptr<fw::PropertySpotHolder> holder_;
};

}  // namespace kolta::verdane

#pragma once
// Controls that draw themselves from something other than state images: a button with
// one 3-D animation per state on a clock of its own, the same configured through
// editable properties at a layout path, a push button in the classic raised-bevel look
// with a centred caption, and a static that updates and draws a shared animation
// render. Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/fw/gui/controls/basic_static.h"
#include "kolta/fw/gui/controls/image_buttons.h"

namespace Fw {
class Font;
}

namespace kolta::fw {

namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d

class Animation3dLoader;
class ImageLoader;
class PropertyControlHolder;

class Animation3dButton : public BasicButton {
public:
    Animation3dButton();
    explicit Animation3dButton(Control& parent);
    ~Animation3dButton() override;

    void set_state_animation(int state, std::shared_ptr<a3d::Animation> animation);
    // Empty past the end.
    std::shared_ptr<a3d::Animation> get_state_animation(int state) const;
    void set_time(float time);
    float get_time() const { return time_; }
    // Adds to the clock whether or not it runs.
    void advance_time(float time);
    void set_animate(bool animate);
    void set_reset_time_on_state_change(bool reset);
    // 0 when the current state has no animation.
    float get_current_play_time() const;

    bool is_editable() const override { return true; }
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

private:
    void state_changed();

    std::vector<std::shared_ptr<a3d::Animation>> animations_;
    float time_ = 0;
    bool reset_time_on_state_change_ = false;
    bool animate_ = false;
};

// Animations by name through a loader, from the properties "animation_normal",
// "animation_active", "animation_selected", "animation_disabled" and
// "reset_time_on_state_change" at the layout path.
class Animation3dButtonProp : public Animation3dButton {
public:
    Animation3dButtonProp(const std::string& path, std::shared_ptr<Animation3dLoader> loader,
                          const std::string& manager_id);
    Animation3dButtonProp(Control& parent, const std::string& path, std::shared_ptr<Animation3dLoader> loader,
                          const std::string& manager_id);
    ~Animation3dButtonProp() override;

    // The first non-empty loader declares the property "input_mask".
    void set_input_mask_loader(std::shared_ptr<ImageLoader> loader);

private:
    void declare_properties();
    void set_animation(int state, const std::string& name);

    std::shared_ptr<Animation3dLoader> animation_loader_;
    std::shared_ptr<ImageLoader> input_mask_loader_;
    bool input_mask_declared_ = false;
    std::unique_ptr<PropertyControlHolder> holder_;
};

class WinPushButton : public ImagePushButton {
public:
    WinPushButton();

    void set_caption(const std::string& caption);
    const std::string& get_caption() const { return caption_; }
    // "Courier New", 12, from the system font cache.
    std::shared_ptr<Fw::Font> get_font() const;
    // The caption's width + 4 by the font's height + 4.
    std::pair<int, int> get_preferred_size() const;

    void on_draw(Fw::Graphics* g) override;

private:
    std::string caption_;
};

class StaticAnimation3D : public Control {
public:
    StaticAnimation3D();
    explicit StaticAnimation3D(std::shared_ptr<a3d::AnimationRender> render);
    ~StaticAnimation3D() override;

    void set_render(std::shared_ptr<a3d::AnimationRender> render);
    const std::shared_ptr<a3d::AnimationRender>& get_render() const { return render_; }

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    std::shared_ptr<a3d::AnimationRender> render_;
};

}  // namespace kolta::fw

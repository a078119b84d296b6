#pragma once
// The hot-air balloon on the global map that leads to the global shop: a balloon
// animation (another while the cursor is over it), optionally with its shadow, drawn at
// "height" pixels. The global map screen makes it at its layout path in the common
// properties, attaches it and gives it its click function. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/vector2.h"

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class VDResourceManager;

class GlobalShopButton : public fw::Control {
public:
    explicit GlobalShopButton(const std::string& path, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~GlobalShopButton() override;

    void set_on_click(std::function<void()> on_click) { on_click_ = std::move(on_click); }
    // The balloon's rectangle scaled by height / natural height, in screen coordinates;
    // its right and bottom edges are outside.
    bool hit(const math::Point2<int>& point) const;

    bool is_selected() const { return selected_; }
    int height() const { return height_; }
    int natural_width() const { return natural_width_; }
    int natural_height() const { return natural_height_; }
    bool shadow_on() const { return shadow_on_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& balloon() const { return balloon_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& balloon_selected() const { return balloon_selected_; }
    const std::shared_ptr<fw::a3d::AnimationRender>& shadow() const { return shadow_; }

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_mouse_enter() override { selected_ = true; }
    void on_mouse_leave() override { selected_ = false; }

private:
    std::shared_ptr<fw::a3d::AnimationRender> balloon_;
    std::shared_ptr<fw::a3d::AnimationRender> balloon_selected_;
    std::shared_ptr<fw::a3d::AnimationRender> shadow_;
    std::shared_ptr<fw::a3d::AnimationRender> shadow_selected_;
    math::Vector2<int> shadow_offset_{0, 0};
    int height_ = 0;
    float shadow_zoom_ = 1.0f;
    int natural_width_ = 50;
    int natural_height_ = 50;
    float time_ = 0.0f;
    bool selected_ = false;
    bool shadow_on_ = false;
    std::function<void()> on_click_;
};

}  // namespace kolta::verdane

#pragma once
// One of the town's characters: an animated figure standing in the town picture whom the
// player clicks to talk about quests. A small holder stands for every character the
// town's quests name; a large one (a bigger animation of the same character) for the one
// who has something to say now. A holder fades in and out, shows a tooltip with the
// character's name only when fully shown, turns the cursor into "talk" over its figure
// and reports a click with its name. It does not draw itself: the town draws its visual
// object among the town's other objects, sorted by depth (the figure's bottom edge).
// Main thread only.
//
// Placement: "position", "dimensions" and the int "height" at
// "root/locations/<location>/quest_holders/<name>" (small) or ".../large_quest_holders/
// <name>" (large) in the common database; the figure is scaled to "height" pixels.
// Animation: "data/game/towns/quests/small_talkers/<location>/<name>.a3d" (small) or
// "data/game/towns/quests/quest_a3d_talker/<name>.a3d" (large).
#include <functional>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/vector2.h"
#include "verdane/farm/visual_object.h"

namespace kolta::screens {
class Screen;
}
namespace kolta::fw {
class PropertyControlHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace kolta::fw

namespace kolta::verdane {

class QuestHolderControl;
class VDResourceManager;

class QuestHolderVisualObject : public VisualObject {
public:
    explicit QuestHolderVisualObject(QuestHolderControl& owner) : owner_(owner) {}

    // The owner's bottom edge: figures lower on the screen are drawn later.
    int depth_key() const override;
    // Caches the depth; while the owner is visible, plays the animation on and moves the
    // show progress by its speed.
    void update(float seconds) override;
    // The figure, faded by the show progress; nothing without an animation, while the
    // owner is hidden, or when the animation has no height to scale from.
    void draw(Fw::Graphics& g) override;

    // Whether the screen point hits the figure as it is placed for drawing.
    bool hit_test(const math::Point2<int>& point);
    // The animation's bounds at time 0 are known and have a height to scale from.
    bool placeable() const { return render_ && bounds_height_ > 0; }

    void set_render(std::shared_ptr<fw::a3d::AnimationRender> render, float left, float top, int width, int height);
    const std::shared_ptr<fw::a3d::AnimationRender>& render() const { return render_; }
    float show_progress() const { return progress_; }
    void set_show_progress(float progress);
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }
    int bounds_width() const { return bounds_width_; }
    int bounds_height() const { return bounds_height_; }
    int target_height() const { return target_height_; }
    void set_target_height(int height) { target_height_ = height; }

private:
    // The render's colour, position and scale for drawing and hit tests; the previous
    // ones are put back when the placement goes.
    class Placement;

    QuestHolderControl& owner_;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    float progress_ = 1.0f;
    float speed_ = 1.0f;
    float bounds_left_ = 0.0f;
    float bounds_top_ = 0.0f;
    int bounds_width_ = 0;
    int bounds_height_ = 0;
    int target_height_ = 0;
};

class QuestHolderControl : public fw::Control {
public:
    using ClickFunction = std::function<void(const std::string& name)>;

    // The town screen is not owned: the holder shows only while it is the top screen.
    // Without resources the farm's shared resource manager finds the animation.
    QuestHolderControl(screens::Screen* town_screen, std::string location, std::string name, ClickFunction on_click,
                       bool large, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~QuestHolderControl() override;

    // Fades in (the tooltip comes back) or out (the tooltip goes) at the present speed.
    void appear();
    void disappear();
    void set_show_progress(float progress) { visual_.set_show_progress(progress); }
    float show_progress() const { return visual_.show_progress(); }
    // Visible and shown exactly to the full.
    bool is_fully_shown() const;
    // The screen holding the control is the top of its stack.
    bool is_on_top_screen() const { return is_screen_on_top(); }

    const std::string& name() const { return name_; }
    const std::string& location() const { return location_; }
    bool large() const { return large_; }
    bool hovered() const { return hovered_; }
    bool has_animation() const { return visual_.render() != nullptr; }
    // The skin node of the placement and the animation's file.
    const std::string& layout_path() const { return layout_path_; }
    const std::string& animation_path() const { return animation_path_; }
    QuestHolderVisualObject& visual_object() { return visual_; }
    const QuestHolderVisualObject& visual_object() const { return visual_; }

    // Not while fading; within the rectangle (half-open), and on the figure when there is
    // one to test.
    bool inside(const math::Point2<int>& point) const override;
    // Select presses and cursor moves, but nothing while fading with a figure.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    // With a figure: a cursor move over it sets the "talk" cursor, a press while over it
    // clicks.
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    // Shown only while the town screen is on top; the tooltip only when fully shown.
    void on_update(float seconds) override;

private:
    void set_height(int height) { visual_.set_target_height(height); }
    void give_tooltip();

    screens::Screen* town_screen_;
    std::string location_;
    std::string name_;
    ClickFunction on_click_;
    bool large_;
    bool hovered_ = false;
    std::string layout_path_;
    std::string animation_path_;
    std::shared_ptr<VDResourceManager> resources_;
    std::unique_ptr<fw::PropertyControlHolder> placement_;
    QuestHolderVisualObject visual_;
};

}  // namespace kolta::verdane

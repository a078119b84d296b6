#pragma once
// The on-screen instance of a shared animation: its own time, placement (position,
// uniform scale, mirroring, rotation about a centre), colour, an optional link that
// makes it follow a named node of another render, texture overrides, and the sounds it
// started as its time crossed the cues. It sets the shared animation to its own time
// right before it draws or asks a query.
//
// Threads: the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/math/box2.h"
#include "kolta/math/matrix4.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw::a3d {

class AnimationRender {
public:
    AnimationRender() = default;
    // Started sounds fade out (and stop when silent) instead of being cut.
    ~AnimationRender();
    AnimationRender(const AnimationRender&) = delete;
    AnimationRender& operator=(const AnimationRender&) = delete;

    // The time, the started sounds and the overrides stay.
    void set_animation(std::shared_ptr<Animation> animation) { animation_ = std::move(animation); }
    bool has_animation() const { return animation_ != nullptr; }
    const std::shared_ptr<Animation>& animation() const { return animation_; }

    float play_time() const { return animation_ ? animation_->play_time() : 0; }
    // True without an animation and once the time is past the play time (equal is not).
    bool is_finished() const { return !animation_ || time_ > animation_->play_time(); }
    bool is_animated() const { return animation_ && animation_->is_animated(); }
    float get_time() const { return time_; }

    // Advances the time (never folded back) and starts and stops the sounds whose times
    // it crosses; a looping animation crosses them again on every pass.
    void update(float dt);
    // Jumps to t: every started sound stops, and the sounds that cover t start again at
    // their position, fading in.
    void set_time(float t);

    void set_position(float x, float y) { position_ = {x, y}; }
    void set_position(const math::Vector2<float>& p) { position_ = p; }
    math::Vector2<float> get_position() const { return position_; }
    void set_scale(float s) { scale_ = s; }
    float get_scale() const { return scale_; }
    void set_mirror(bool mirror) { mirror_ = mirror; }
    bool get_mirror() const { return mirror_; }
    void set_color(const Fw::Color& c) { color_ = c; }
    const Fw::Color& get_color() const { return color_; }
    // angle in radians about centre; 0 skips the rotation step entirely.
    void set_rotation(float angle, const math::Point2<float>& centre) {
        rotation_ = angle;
        rotation_center_ = centre;
    }
    float get_rotation() const { return rotation_; }
    void set_draw_mode(std::int32_t mode) { draw_mode_ = mode; }
    void set_draw_mode_filter(std::int32_t mode) { draw_mode_filter_ = mode; }
    void set_sounds_enabled(bool on) { sounds_enabled_ = on; }
    // Follows the node object_name of parent's animation; parent must outlive this render
    // or be cleared first.
    void set_parent(AnimationRender* parent, const std::string& object_name) {
        parent_ = parent;
        parent_object_ = object_name;
    }
    void clear_parent() {
        parent_ = nullptr;
        parent_object_.clear();
    }
    // Forced onto the animation's maps of that name whenever this render draws.
    void set_texture(const std::string& name, std::shared_ptr<Fw::Image> image) {
        texture_overrides_[name] = std::move(image);
    }

    void render(Fw::Graphics& g) { render(g, time_); }
    // Draws the animation as it stands at time `at`; its own time and sounds stay.
    void render(Fw::Graphics& g, float at);
    math::Matrix4<float> get_transformation() const;
    math::Vector2<float> get_screen_origin() const;
    math::Box2<float> out_box() const;
    // Whether the screen point hits a texel of the animation that is not transparent.
    bool hit_test(float x, float y) const;
    // The colour drawn at a point relative to the position (mirrored with the render;
    // scale, rotation and parents are not applied); 0 without an animation.
    std::uint32_t get_pixel(const math::Point2<std::int32_t>& point) const;

    // (cue, handle) of every sound started since the list was last emptied.
    const std::vector<std::pair<std::weak_ptr<Animation::SoundInfo>, std::int32_t>>& started_sounds() const {
        return started_sounds_;
    }

private:
    // A sample of the cue chosen at random; −1 for a cue without samples.
    static std::int32_t pick_sample(const Animation::SoundInfo& cue);

    float time_ = 0;
    math::Vector2<float> position_{0, 0};
    float scale_ = 1;
    Fw::Color color_{255, 255, 255, 255};
    bool mirror_ = false;
    bool sounds_enabled_ = true;
    std::shared_ptr<Animation> animation_;
    AnimationRender* parent_ = nullptr;
    std::string parent_object_;
    std::int32_t draw_mode_ = -1;
    std::int32_t draw_mode_filter_ = -1;
    float rotation_ = 0;
    math::Point2<float> rotation_center_{0, 0};
    std::vector<std::pair<std::weak_ptr<Animation::SoundInfo>, std::int32_t>> started_sounds_;
    std::map<std::string, std::shared_ptr<Fw::Image>> texture_overrides_;
};

}  // namespace kolta::fw::a3d

#pragma once
// A spot playing one 3-D animation at its position: its whole animation lasts the play
// time, once or in a loop. Its owner updates and draws it. Main thread only.
#include <memory>
#include <string>

#include "kolta/fw/gui/basic_spot.h"
#include "framework/images/color.h"
#include "verdane/farm/farm_types.h"

namespace kolta::fw::a3d {
class Animation;
class AnimationRender;
}  // namespace kolta::fw::a3d

namespace kolta::verdane {

class Animation3dSpot : public fw::BasicSpot {
public:
    Animation3dSpot();
    ~Animation3dSpot() override;

    void set_animation(std::shared_ptr<fw::a3d::Animation> animation);
    const std::shared_ptr<fw::a3d::Animation>& animation() const;
    // The point is rounded to whole pixels.
    void set_position(const PointF& p);
    using fw::BasicSpot::set_position;
    // Seconds the whole animation lasts; its own length without one.
    void set_play_time(float seconds);
    void set_loop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    // From the beginning.
    void play();
    void stop();
    bool is_playing() const;
    // In the spot's seconds.
    float time() const { return time_; }
    float length() const { return play_time_; }
    void set_scale(float scale);
    float scale() const;
    void set_mirrored(bool mirrored);
    void set_color(const Fw::Color& colour);
    // Jumps to a time in the spot's seconds (a reflection follows its main spot so).
    void set_time(float seconds);
    const fw::a3d::AnimationRender& render() const { return *render_; }
    // Follows the named object of the parent's animation (the parent must outlive it or
    // be detached first); detach lets it stand on its own again.
    void attach_to(fw::a3d::AnimationRender* parent, const std::string& object);
    void detach();

protected:
    bool on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    float animation_length() const;
    void apply_time();

    std::unique_ptr<fw::a3d::AnimationRender> render_;
    float play_time_ = 0.0f;
    float time_ = 0.0f;
    bool loop_ = false;
    bool playing_ = false;
    bool finished_ = false;
};

}  // namespace kolta::verdane

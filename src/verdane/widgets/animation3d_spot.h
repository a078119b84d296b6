#pragma once
// A spot playing one 3-D animation stretched over a duration, once or in a loop. Its
// clock counts whole milliseconds (seconds given are rounded half up); its owner updates
// and draws it. Idle after construction (nothing drawn), playing after play, finished
// after stop or the end of a run that does not loop (drawn at the first frame). Main
// thread only.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/spots/basic_spot.h"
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
    bool has_animation() const;
    // Seconds one run lasts; 0 plays the animation at its own length.
    void set_duration(float seconds);
    float duration() const;
    // Jumps to a time of the run, as an update of 0 seconds would find it.
    void set_time(float seconds);
    float time() const;
    // From the beginning; nothing without an animation.
    void play();
    void stop();
    bool is_playing() const;
    void set_loop(bool loop);
    bool loop() const;
    void set_mirrored(bool mirrored);
    void set_centred(bool centred);
    void set_scale(float scale);
    float scale() const;
    void set_color(int red, int green, int blue, int alpha);
    // The point truncated to whole pixels.
    void set_position(const PointF& p);
    using fw::BasicSpot::set_position;
    // Follows the named object of the parent's animation (the parent must outlive it or
    // be cleared first); clear_parent lets it stand on its own again.
    void set_parent(fw::a3d::AnimationRender* parent, const std::string& object);
    void clear_parent();

    // A stopped spot with this one's animation, duration, loop, place and scale.
    virtual std::shared_ptr<Animation3dSpot> clone() const;
    void copy_from(const Animation3dSpot& other);

protected:
    // True on the step that ends a run that does not loop.
    bool on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;
    void on_dimensions_changed() override {}

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::verdane

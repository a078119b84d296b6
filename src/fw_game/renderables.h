#pragma once
// General renderables of the game layer: a progress value for loading bars, and one 3-D
// animation played at a position. The picture renderable is in image_renderable.h.
#include <memory>

#include "fw_game/base_renderable.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game {

// A progress within [0, 1]; each bar draws itself.
class BaseProgressRenderable : public BaseRenderable {
public:
    float progress() const { return progress_; }
    // Clamped to [0, 1].
    void set_progress(float progress);

private:
    float progress_ = 0;
};

class Animation3DRenderable : public BaseRenderable {
public:
    Animation3DRenderable() = default;

    // From time 0.
    void set_animation(std::shared_ptr<fw::a3d::Animation> animation);
    // Finishes itself once the animation has played (at once without an animation).
    void set_finish_when_played(bool finish) { finish_when_played_ = finish; }
    void set_position(const math::Point2<int>& position);

    void update(float dt) override;
    void draw(Fw::Graphics& graphics) override;

    fw::a3d::AnimationRender& animation_render() { return render_; }

private:
    fw::a3d::AnimationRender render_;
    bool finish_when_played_ = false;
};

}  // namespace kolta::fw_game

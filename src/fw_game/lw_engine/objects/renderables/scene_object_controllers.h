#pragma once
// Controllers that scene objects run in their lists: the wave, which makes an object sway,
// bob, pulse, flicker or rock as its "waves" configuration names, and the fade, with
// which the scene fades an object's picture in or out. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

// "a" read as a number; "a; b" (integers) a random value from a to b in hundredths of
// the range when b > a, else a; a pair that does not parse gives 0.
float read_wave_number(const std::string& text);

class RenderableSceneObjectWaveController : public RenderableSceneObjectController {
public:
    explicit RenderableSceneObjectWaveController(std::string wave_name);
    ~RenderableSceneObjectWaveController() override;

    // Binds the wave's keys under "root/scenes/<scene>/waves/<name>".
    void start() override;
    void update(float dt) override;
    void apply(float delta);

    const std::string& wave_name() const { return wave_name_; }
    float amplitude() const { return amplitude_; }
    float shift() const { return shift_; }
    float speed_k() const { return speed_k_; }
    bool on_x() const { return on_x_; }
    bool on_y() const { return on_y_; }

private:
    void set_avail_on(const std::string& text);

    std::string wave_name_;
    float time_ = 0;
    float amplitude_ = 0;
    float shift_ = 0;
    float speed_k_ = 1.0f;
    bool on_x_ = false, on_y_ = false, on_scale_ = false, on_alpha_ = false, on_angle_ = false;
    float last_value_ = 0;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    // The holder's updaters check this token before they touch the controller.
    std::shared_ptr<RenderableSceneObjectWaveController*> alive_;
};

// The picture's alpha, not the object's, from one value to another at 1 / time a second.
class RenderableSceneObjectFadeController : public RenderableSceneObjectController {
public:
    RenderableSceneObjectFadeController(float from_alpha, float to_alpha, float fade_time);

    // Called once, by the step that reaches the end (not when finished from outside).
    void set_on_done(std::function<void()> callback) { on_done_ = std::move(callback); }
    void start() override;
    void update(float dt) override;
    float alpha() const { return alpha_; }

private:
    void complete();

    float from_alpha_;
    float alpha_;
    float to_alpha_;
    float fade_time_;
    bool done_ = false;
    std::function<void()> on_done_;
};

}  // namespace kolta::fw_game::lw_engine

#pragma once
// Two small time-driven controllers of the engine's panels and mini games. The circles
// position controller plays the fan-out of the circles panel forwards (opening) and
// backwards (closing) along an a3d animation whose object "position" gives the path of
// one circle, each circle's path turned by its own angle; it never finishes and is
// stepped by the panel. The rotate controller turns a picture by an angle over a time,
// then calls back once and finishes. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "fw_game/controllers.h"
#include "kolta/math/point2.h"

namespace kolta::fw::a3d {
class Animation;
}
namespace kolta::fw_game {
class ImageRenderable;
}

namespace kolta::fw_game::lw_engine {

// The state of the circles panel and of its position controller.
enum class CirclesState : int32_t { closed = 0, opening = 1, closing = 2, opened = 3 };

class CirclesPositionController : public BaseController {
public:
    // The animated object whose path every circle follows.
    static constexpr const char* position_object = "position";

    CirclesPositionController(std::shared_ptr<fw::a3d::Animation> animation, float start_angle, float angle_step);
    ~CirclesPositionController() override;

    // Opening moves the time towards the play time, closing towards 0, each so that a
    // full run lasts the open or close time whatever the animation's length.
    void update(float dt) override;

    void set_start_angle(float angle) { start_angle_ = angle; }
    void set_angle_step(float angle) { angle_step_ = angle; }
    void set_open_time(float seconds) { open_time_ = seconds; }
    void set_close_time(float seconds) { close_time_ = seconds; }
    // Both keep the current time, so either reverses a run from where it is.
    void start_opening() { state_ = CirclesState::opening; }
    void start_closing() { state_ = CirclesState::closing; }
    CirclesState state() const { return state_; }
    float time() const { return time_; }

    // Circle index's offset from the panel's centre now, and at the end of the opening.
    math::Point2<float> position(unsigned index) const;
    math::Point2<float> end_position(unsigned index) const;
    // The time over the play time: 0 closed, 1 opened.
    float progress() const;

private:
    math::Point2<float> position_at(unsigned index, float time) const;
    float play_time() const;

    CirclesState state_ = CirclesState::closed;
    std::shared_ptr<fw::a3d::Animation> animation_;
    float start_angle_;
    float angle_step_;
    float open_time_ = 1.0f;
    float close_time_ = 1.0f;
    float time_ = 0.0f;
};

class RotateImageController : public BaseController {
public:
    // The image must exist: its angle now is where the turn starts.
    RotateImageController(std::weak_ptr<ImageRenderable> image, float angle_delta, float duration);
    ~RotateImageController() override;

    // Linear in time; the last step sets the end angle exactly. A picture that went away
    // ends the turn at the next step; on done runs either way, once.
    void update(float dt) override;
    void set_on_done(std::function<void()> on_done) { on_done_ = std::move(on_done); }

private:
    void done();

    std::weak_ptr<ImageRenderable> image_;
    float angle_delta_;
    float duration_;
    std::function<void()> on_done_;
    float start_angle_ = 0.0f;
    float time_left_;
};

}  // namespace kolta::fw_game::lw_engine

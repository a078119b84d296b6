#pragma once
// Small time-driven animators of the game layer: the owner advances a controller by the
// frame's time step and releases it once it has finished. The arc controller moves a
// point from a start to an end in a given time along a curve (straight by default, bent
// by fixing the start and end tangents of its x and y curves) and reports each new
// position. Held by shared pointers; main thread only.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "fw_game/cubic_interpolator.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game {

class BaseController {
public:
    virtual ~BaseController() = default;
    virtual void update(float time_step) = 0;

    void finish() { finished_ = true; }
    bool is_finished() const { return finished_; }

private:
    bool finished_ = false;
};

class ArcController : public BaseController {
public:
    using Point = math::Point2<float>;

    ArcController(Point start, Point end, float duration);

    // Counts the time down; finishes, without a report, once none is left. The end point
    // itself is therefore never reported.
    void update(float time_step) override;

    void set_x_ra(float tangent) { x_curve_.set_ra(tangent); }
    void set_x_rb(float tangent) { x_curve_.set_rb(tangent); }
    void set_y_ra(float tangent) { y_curve_.set_ra(tangent); }
    void set_y_rb(float tangent) { y_curve_.set_rb(tangent); }

    // Assigned by the owner after construction; may stay empty.
    std::function<void(Point)> on_position;

private:
    Point start_;
    Point end_;
    float duration_;
    float remaining_;
    g::CubicInterpolator<float> x_curve_;
    g::CubicInterpolator<float> y_curve_;
};

// Waits for a time, then calls back once and finishes.
class WaiterController : public BaseController {
public:
    WaiterController(float time, std::function<void()> on_done)
        : remaining_(time), on_done_(std::move(on_done)) {}
    void update(float time_step) override;

private:
    float remaining_;
    std::function<void()> on_done_;
};

class ImageRenderable;

// Fades a renderable's alpha from one value to another over a time, then calls back. A
// target that is gone or finished ends the controller (with its callback); the end
// value is set exactly on the last step, and a time of 0 or less reaches it at once.
class AlphaImageRenderableController : public BaseController {
public:
    // Both alphas clamped to [0, 1].
    AlphaImageRenderableController(std::weak_ptr<ImageRenderable> target, float from_alpha, float to_alpha,
                                   float time);
    void update(float time_step) override;
    void set_on_done(std::function<void()> on_done) { on_done_ = std::move(on_done); }

private:
    std::weak_ptr<ImageRenderable> target_;
    float from_alpha_;
    float to_alpha_;
    float time_;
    float remaining_;
    std::function<void()> on_done_;
};

// Moves the four corners of a renderable (top-left, top-right, bottom-right,
// bottom-left) from start points to end points over a time, then calls back.
class CoordinatesImageRenderableController : public BaseController {
public:
    using Corners = std::array<math::Point2<float>, 4>;

    CoordinatesImageRenderableController(std::weak_ptr<ImageRenderable> target, const Corners& from_corners,
                                         const Corners& to_corners, float time);
    void update(float time_step) override;
    void set_on_done(std::function<void()> on_done) { on_done_ = std::move(on_done); }

private:
    std::weak_ptr<ImageRenderable> target_;
    Corners from_corners_;
    Corners to_corners_;
    float time_;
    float remaining_;
    std::function<void()> on_done_;
};

// A number of seconds (0 or more) split for timed displays.
struct TimeParts {
    explicit TimeParts(float seconds);

    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
};

// Running controllers with shared ownership. Controllers added take part from the next
// update on; one finished before an update is dropped by it, one finishing during it is
// dropped by the next.
class ControllersList {
public:
    void add(std::shared_ptr<BaseController> controller) { added_.push_back(std::move(controller)); }
    void update(float time_step);
    // Takes the added ones in, marks every controller finished and forgets them all.
    void finish_all();
    bool empty() const { return running_.empty() && added_.empty(); }

private:
    std::vector<std::shared_ptr<BaseController>> running_;
    std::vector<std::shared_ptr<BaseController>> added_;
};

}  // namespace kolta::fw_game

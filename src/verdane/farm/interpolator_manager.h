#pragma once
// The arched flight of something across the field: a cubic path through the start at
// time 0, the midpoint of start and end raised by the height at half the duration, and
// the end at the duration, starting and ending at rest, with a clock of its own. The
// setters take effect at the next rebuild. Main thread only.
#include <memory>

#include "fw_game/cubic_interpolator.h"
#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class FlightArc {
public:
    using Interpolator = g::CubicInterpolator<math::Vector2<float>>;

    FlightArc();
    // Set up and rebuilt at once.
    FlightArc(const PointF& start, const PointF& end, float duration, float height);
    FlightArc(const FlightArc& other);
    FlightArc& operator=(const FlightArc& other);
    ~FlightArc();

    void set_start(const PointF& start) { start_ = start; }
    void set_end(const PointF& end) { end_ = end; }
    void set_height(float height) { height_ = height; }
    void set_duration(float duration) { duration_ = duration; }
    void set_bias(float bias) { interpolator_->bias = bias; }
    void set_tension(float tension) { interpolator_->tension = tension; }
    void set_continuity(float continuity) { interpolator_->continuity = continuity; }

    // The three keys anew from the start, end, height and duration; the clock is kept.
    void rebuild();
    // Moves the clock, stopping at the duration.
    void advance(float dt);

    const PointF& start() const { return start_; }
    const PointF& end() const { return end_; }
    float height() const { return height_; }
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    // elapsed / duration; 1 for a duration of 0.
    float progress() const;
    bool is_finished() const { return elapsed_ == duration_; }
    PointF position() const { return position_at(elapsed_); }
    // The path's point at time t; the path itself is not changed.
    PointF position_at(float t) const;
    const Interpolator& interpolator() const { return *interpolator_; }

private:
    std::shared_ptr<Interpolator> interpolator_;
    PointF start_{200.0f, 200.0f};
    PointF end_{800.0f, 600.0f};
    float elapsed_ = 0.0f;
    float duration_ = 10.0f;
    float height_ = 30.0f;
};

// The name the farm's effects know the arc by.
using InterpolatorManager = FlightArc;

}  // namespace kolta::verdane

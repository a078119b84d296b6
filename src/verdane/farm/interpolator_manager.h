#pragma once
// The arched flight of something across the field: a cubic path through the start at
// time 0, the midpoint of start and end raised by the arch height at half the duration,
// and the end at the duration, with a clock of its own.
#include <memory>

#include "fw_game/cubic_interpolator.h"
#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class InterpolatorManager {
public:
    InterpolatorManager() = default;
    InterpolatorManager(const PointF& start, const PointF& end, float duration, float arch);

    void set(const PointF& start, const PointF& end, float duration, float arch);
    // Makes the path anew from the start, end, duration and arch.
    void rebuild();
    // Moves the clock, stopping at the duration.
    void advance(float dt);
    float time() const { return time_; }
    bool finished() const { return time_ >= duration_; }
    PointF point_at(float t);
    PointF point() { return point_at(time_); }
    float duration() const { return duration_; }

private:
    PointF start_;
    PointF end_;
    float duration_ = 0.0f;
    float arch_ = 0.0f;
    float time_ = 0.0f;
    std::unique_ptr<g::CubicInterpolator<math::Vector2<float>>> path_;
};

}  // namespace kolta::verdane

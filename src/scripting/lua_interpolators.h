#pragma once
// In kolta::fw_game as the application layer names its script vocabulary; it lives
// with the Lua code, its only user. Keyed curves that scripts animate values, points
// and paths with: keys are added, then either the own clock is driven by update and
// read at the current time, or any time is asked for. A curve without keys answers 0,
// (0, 0) or (0, 0, 0).
#include <array>
#include <cstddef>
#include <vector>

#include "fw_game/cubic_interpolator.h"
#include "g/keyed_tracks.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector3.h"

namespace kolta::fw_game {

// The clock of every script interpolator. The total time is the largest key time added
// so far; a looping clock jumps to exactly 0 once it reaches the total time (the
// overshoot is dropped), a plain one runs on past it.
class LuaInterpolatorClock {
public:
    void update(float dt);
    void set_time(float t) { time_ = t; }
    // There is no way to switch looping off again.
    void set_loop() { loop_ = true; }
    float time() const { return time_; }
    float total_time() const { return total_time_; }

protected:
    void extend_to(float key_time);

private:
    float time_ = 0;
    float total_time_ = 0;
    bool loop_ = false;
};

class LuaCubicInterpolatorF : public LuaInterpolatorClock {
public:
    // Keys may come in any order.
    void add_key(float value, float time);
    // The start tangent of the first key and the end tangent of the last.
    void set_ra(float tangent) { curve_.set_ra(tangent); }
    void set_rb(float tangent) { curve_.set_rb(tangent); }
    float value() const { return value(time()); }
    float value(float t) const { return curve_.value(t); }

private:
    // Evaluating sorts the keys and works out the tangents once after a change.
    mutable g::CubicInterpolator<float> curve_;
};

// One cubic curve per axis, and the points in the order they were added.
template <class Point, std::size_t Axes>
class LuaCubicPointCurves : public LuaInterpolatorClock {
public:
    struct AddedPoint {
        Point point;
        float time = 0;
    };

    void add_point(const Point& p, float time);
    void set_ra(std::size_t axis, float tangent) { curves_[axis].set_ra(tangent); }
    void set_rb(std::size_t axis, float tangent) { curves_[axis].set_rb(tangent); }
    unsigned points_count() const { return static_cast<unsigned>(added_.size()); }
    // Counted from 1 in the order of adding; std::out_of_range outside 1..points_count.
    const AddedPoint& added(std::size_t index) const;
    Point point() const { return point(time()); }
    Point point(float t) const;

private:
    mutable std::array<g::CubicInterpolator<float>, Axes> curves_;
    std::vector<AddedPoint> added_;
};

class LuaCubicInterpolator : public LuaCubicPointCurves<math::Point2<float>, 2> {};
class LuaCubicInterpolator3 : public LuaCubicPointCurves<math::Point3<float>, 3> {};

// Straight segments between keys kept ordered by time: the animations' linear track,
// whose rules scripts share, under the script clock.
class LuaLinearInterpolatorF : public LuaInterpolatorClock {
public:
    // A key at a time already keyed is ignored (the older key stays); the total time
    // still grows.
    void add_key(float value, float time);
    float value() const { return value(time()); }
    // Before the first key its value, from the last key on the last value.
    float value(float t) const { return track_.value(t); }

private:
    g::LinearInterpolator<g::LinearKey<float>> track_;
};

extern template class LuaCubicPointCurves<math::Point2<float>, 2>;
extern template class LuaCubicPointCurves<math::Point3<float>, 3>;

}  // namespace kolta::fw_game

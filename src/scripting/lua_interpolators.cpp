#include "scripting/lua_interpolators.h"

#include <algorithm>
#include <stdexcept>

namespace kolta::fw_game {
namespace {

float& axis_of(math::Point2<float>& p, std::size_t axis) { return axis == 0 ? p.x : p.y; }
float& axis_of(math::Point3<float>& p, std::size_t axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

}  // namespace

void LuaInterpolatorClock::update(float dt) {
    time_ += dt;
    if (loop_ && time_ >= total_time_) time_ = 0;
}

void LuaInterpolatorClock::extend_to(float key_time) { total_time_ = std::max(total_time_, key_time); }

void LuaCubicInterpolatorF::add_key(float value, float time) {
    extend_to(time);
    curve_.add_key(value, time);
}

template <class Point, std::size_t Axes>
void LuaCubicPointCurves<Point, Axes>::add_point(const Point& p, float time) {
    extend_to(time);
    Point copy = p;
    for (std::size_t axis = 0; axis < Axes; ++axis) curves_[axis].add_key(axis_of(copy, axis), time);
    added_.push_back({p, time});
}

template <class Point, std::size_t Axes>
const typename LuaCubicPointCurves<Point, Axes>::AddedPoint& LuaCubicPointCurves<Point, Axes>::added(
    std::size_t index) const {
    if (index < 1 || index > added_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return added_[index - 1];
}

template <class Point, std::size_t Axes>
Point LuaCubicPointCurves<Point, Axes>::point(float t) const {
    Point p;
    for (std::size_t axis = 0; axis < Axes; ++axis) axis_of(p, axis) = curves_[axis].value(t);
    return p;
}

void LuaLinearInterpolatorF::add_key(float value, float time) {
    extend_to(time);
    track_.insert({value, time});
}

template class LuaCubicPointCurves<math::Point2<float>, 2>;
template class LuaCubicPointCurves<math::Point3<float>, 3>;

}  // namespace kolta::fw_game

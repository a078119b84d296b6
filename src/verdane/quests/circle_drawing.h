#pragma once
// Circles and arcs drawn on the farm field and around the cursor, and the point at an
// angle on a circle. Angles are in degrees and turn into radians as (angle + 180) x 0.0175,
// so angle 0 lies on the negative x side of the centre; the constant is the one the
// game's drawings were laid out with, a little above pi / 180.
#include "kolta/math/point2.h"

namespace Fw {
class Graphics;
}

namespace kolta::verdane {

inline constexpr float degrees_to_radians = 0.0175f;

// The midpoint circle: each of the eight symmetric points of a step is drawn as a line one
// pixel long, from (X - 1, Y) to (X, Y). Nothing for a negative radius; radius 0 draws
// the centre eight times.
void draw_circle(Fw::Graphics& g, int cx, int cy, int r);

// The arc from angle `from` to angle `to` in steps of one degree, each point rounded
// (+ 0.5, truncated) and joined to the previous one by a smooth line; the first point is
// a line onto itself. Nothing when `to` lies before `from` or either is not a number;
// at most 361 points, since a full turn already reaches every point a longer span would.
void draw_arc(Fw::Graphics& g, const math::Point2<float>& centre, float radius, float from, float to);

math::Point2<float> point_on_circle(const math::Point2<float>& centre, float radius, float angle);

}  // namespace kolta::verdane

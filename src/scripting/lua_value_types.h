#pragma once
// In kolta::fw_game as the application layer names its script vocabulary; it lives
// with the Lua code, its only user. Plain values without Lua: the colour of scripts and
// the geometry helpers, on the 1024x768 screen with y growing downwards, all in float.
#include <cstdint>

#include "fw_game/lua_color.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta::fw_game {

using Position = math::Point2<float>;

// The intersection of the line through a1, a2 with the line through b1, b2; (0, 0)
// when they are parallel (|cross| < 1e-6).
Position line_intersection(const Position& a1, const Position& a2, const Position& b1, const Position& b2);
bool line_is_intersect(const Position& a1, const Position& a2, const Position& b1, const Position& b2);
// Closed segments; touching at an end counts, parallel ones (collinear included) never
// meet.
bool segment_is_intersect(const Position& a1, const Position& a2, const Position& b1, const Position& b2);
// The point of segment a-b nearest to p; a for a segment of length zero.
Position segment_nearest_point(const Position& a, const Position& b, const Position& p);
// The projection of p on the line through a and b; a when a equals b.
Position line_nearest_point(const Position& a, const Position& b, const Position& p);
// p turned about center; positive degrees turn clockwise on screen.
Position rotate_point(const Position& center, const Position& p, float degrees);
// The direction from a to b in degrees, 0 pointing up, 90 to the left, -90 to the right.
float angle(const Position& a, const Position& b);
float length(const Position& a, const Position& b);

}  // namespace kolta::fw_game

#pragma once
// The point and size types the farm and its neighbours pass around: field pixels as
// ints (clicks, cells, obstacles) and as floats (bugs, lying products).
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::verdane {

using PointI = math::Point2<int>;
using PointF = math::Point2<float>;
using SizeI = math::Dimensions2<int>;

// The truncation of c + 0.5, as the farm rounds float coordinates.
inline int round_coordinate(float c) { return static_cast<int>(c + 0.5f); }
inline PointI rounded(const PointF& p) { return {round_coordinate(p.x), round_coordinate(p.y)}; }
inline PointF to_float(const PointI& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
float distance(const PointF& a, const PointF& b);
inline float distance(const PointI& a, const PointI& b) { return distance(to_float(a), to_float(b)); }

}  // namespace kolta::verdane

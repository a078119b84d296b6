#pragma once
// Small plane operations the farm and the script bindings share: lengths, distances and
// boxes made from a corner and a size.
#include <cmath>
#include <cstdint>

#include "kolta/math/box2.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta::math {

// The squared length in wrapping 32-bit arithmetic, its root truncated.
inline int length(const Vector2<int>& v) {
    const auto square = [](int c) { return static_cast<std::uint32_t>(c) * static_cast<std::uint32_t>(c); };
    const auto sum = static_cast<std::int32_t>(square(v.x) + square(v.y));
    // A sum that wrapped negative has no root: 0 rather than an undefined conversion.
    return sum < 0 ? 0 : static_cast<int>(std::sqrt(static_cast<double>(sum)));
}

inline float length(const Vector2<float>& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

inline float squared_distance(const Point2<float>& a, const Point2<float>& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

inline Box2<int> box_of(const Point2<int>& position, const Dimensions2<int>& size) {
    return Box2<int>(position.x, position.y, position.x + size.width, position.y + size.height);
}

inline bool contains(const Box2<int>& box, const Point2<int>& p) { return box.contains(p.x, p.y); }

}  // namespace kolta::math

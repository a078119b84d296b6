#include "kolta/math/vector2.h"

#include <algorithm>
#include <cmath>

#include "kolta/math/fast_inv_sqrt.h"

namespace kolta::math {

template <>
Vector2<float>& Vector2<float>::normalize() {
    const float s = x * x + y * y;
    const float f = fast_inv_sqrt(s);
    x *= f;
    y *= f;
    return *this;
}

template <>
float Vector2<float>::angle_to() const {
    return std::atan2(y, x);
}

template <>
float Vector2<float>::angle_to(const Vector2<float>& other) const {
    Vector2<float> a = *this, b = other;
    a.normalize();
    b.normalize();
    // The approximate normalisation can push the dot product of parallel vectors just
    // past 1, where the arc cosine has no value.
    const float dot = std::clamp(a.x * b.x + a.y * b.y, -1.0f, 1.0f);
    return std::acos(dot);
}

template <>
Vector2<float>& Vector2<float>::rotate(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float rx = c * x - s * y;
    y = s * x + c * y;
    x = rx;
    return *this;
}

Point2<int> round_to_point(const Vector2<float>& vector) {
    return {int(std::lround(vector.x)), int(std::lround(vector.y))};
}

}  // namespace kolta::math

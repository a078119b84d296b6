#include "kolta/math/vector2.h"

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

Point2<int> round_to_point(const Vector2<float>& vector) {
    return {int(std::lround(vector.x)), int(std::lround(vector.y))};
}

}  // namespace kolta::math

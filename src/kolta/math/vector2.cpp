#include "kolta/math/vector2.h"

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

}  // namespace kolta::math

#include "kolta/math/fast_inv_sqrt.h"

#include <bit>
#include <cstdint>

namespace kolta::math {

float fast_inv_sqrt(float x) {
    const std::int32_t i = 0x5F3759DF - (std::bit_cast<std::int32_t>(x) >> 1);
    const double y = std::bit_cast<float>(i);
    // 0.4999 is a float constant; the products stay in double until the result.
    const double half = static_cast<double>(0.4999f) * static_cast<double>(x);
    return static_cast<float>(y * (1.5 - half * y * y));
}

}  // namespace kolta::math

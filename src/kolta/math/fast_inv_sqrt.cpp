#include "kolta/math/fast_inv_sqrt.h"

#include <bit>
#include <cstdint>

namespace kolta::math {

namespace {

// The first estimate: the magic constant less half the float's bits.
double estimate(float x) { return std::bit_cast<float>(0x5F3759DF - (std::bit_cast<std::int32_t>(x) >> 1)); }

}  // namespace

float fast_inv_sqrt(float x) {
    const double y = estimate(x);
    // 0.4999 is a float constant; the products stay in double until the result.
    const double half = static_cast<double>(0.4999f) * static_cast<double>(x);
    return static_cast<float>(y * (1.5 - half * y * y));
}

float fast_inverse_sqrt(float x) {
    const double a = estimate(x);
    return static_cast<float>(a * (1.5 - a * (static_cast<double>(x) * 0.4999 * a)));
}

}  // namespace kolta::math

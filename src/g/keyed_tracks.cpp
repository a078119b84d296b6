#include "g/keyed_tracks.h"

namespace kolta::g {

math::Quaternion<float> blend(const math::Quaternion<float>& a, math::Quaternion<float> b, float f) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        d = -d;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float ka = 1 - f, kb = f;
    if (1 - d > 0.01f) {
        const float omega = std::acos(d);
        const float s = std::sin(omega);
        ka = std::sin((1 - f) * omega) / s;
        kb = std::sin(f * omega) / s;
    }
    return {ka * a.x + kb * b.x, ka * a.y + kb * b.y, ka * a.z + kb * b.z, ka * a.w + kb * b.w};
}

}  // namespace kolta::g

#pragma once
// The float colour of keyed colour tracks (red, green, blue, alpha), and the float to
// integer conversions the animation code takes from file values.
#include <cmath>
#include <cstdint>

#include "framework/images/color.h"
#include "kolta/io/stream.h"

namespace kolta::fw::a3d {

struct RgbaF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    bool operator==(const RgbaF&) const = default;
};

inline void read_value(io::IStream& s, RgbaF& c) { s >> c.r >> c.g >> c.b >> c.a; }
inline void write_value(io::OStream& s, const RgbaF& c) { s << c.r << c.g << c.b << c.a; }

// a + (b − a)·t per channel.
inline RgbaF lerp(const RgbaF& a, const RgbaF& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The keyed tracks' blend: the same linear blend.
inline RgbaF blend(const RgbaF& a, const RgbaF& b, float t) { return lerp(a, b, t); }

// Truncation toward zero; values from files may be anything, so a value that is not a
// number gives 0 and one past the int range the nearest end of it.
inline std::int32_t trunc_to_int(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return std::int32_t(v);
}

// trunc(c·255 + 0.5) per channel; the colour's alpha is always 255.
inline Fw::Color opaque_color(const RgbaF& c) {
    return Fw::Color(trunc_to_int(double(c.r * 255 + 0.5f)), trunc_to_int(double(c.g * 255 + 0.5f)),
                     trunc_to_int(double(c.b * 255 + 0.5f)), 255);
}

}  // namespace kolta::fw::a3d

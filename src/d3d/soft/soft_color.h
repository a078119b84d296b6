#pragma once
// Colour arithmetic shared by the software device's pixel paths: channels, the rounded
// product of two 8-bit values, and the common blends on whole 32-bit words.
#include <cstdint>

namespace kolta::g::d3d::soft {

// a * b / 255, rounded, for a and b in 0..255.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t ch(uint32_t c, int shift) { return c >> shift & 0xFF; }
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// copy: ONE/ZERO. alpha: SRCALPHA/INVSRCALPHA. additive: SRCALPHA/ONE. premultiplied:
// ONE/INVSRCALPHA, a colour already weighed by its alpha over the target. alpha_max: the
// colour channels as alpha, the alpha channel the larger of the two (BLENDOP_MAX), as
// render-target images are drawn into. generic: any other blend, channel by channel.
enum class SpanBlend { copy, alpha, additive, premultiplied, alpha_max, generic };

// The four channels of a colour in 16-bit lanes, and back.
inline uint64_t spread(uint32_t c) {
    uint64_t x = c;
    return (x & 0xFF) | (x & 0xFF00) << 8 | (x & 0xFF0000) << 16 | (x & 0xFF000000u) << 24;
}
inline uint32_t gather(uint64_t x) {
    return uint32_t((x & 0xFF) | (x >> 8 & 0xFF00) | (x >> 16 & 0xFF0000) | (x >> 24 & 0xFF000000u));
}
// mul255 of every lane by one factor; no lane carries into the next.
inline uint64_t mul255_lanes(uint64_t lanes, uint32_t f) {
    constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
    uint64_t t = lanes * f + 0x0080008000800080ull;
    return ((t + (t >> 8 & kLow)) >> 8) & kLow;
}
inline uint64_t saturate_lanes(uint64_t x) {
    uint64_t over = x >> 8 & 0x0001000100010001ull;
    return (x | over * 0xFF) & 0x00FF00FF00FF00FFull;
}

// mul255 of every channel of c, alpha too, by f.
inline uint32_t mul255_word(uint32_t c, uint32_t f) { return gather(mul255_lanes(spread(c), f)); }

// The blends the program draws most, in integer lanes: the same bits as blend_channel
// gives for each kind but generic.
inline uint32_t blend_word(SpanBlend kind, uint32_t color, uint32_t dst) {
    if (kind == SpanBlend::copy)
        return color;
    const uint32_t a = color >> 24;
    // mul255(c, 255) is c: the premultiplied colour enters as it is.
    uint64_t sum = kind == SpanBlend::premultiplied ? spread(color) : mul255_lanes(spread(color), a);
    sum += kind == SpanBlend::additive ? spread(dst) : mul255_lanes(spread(dst), 255 - a);
    const uint32_t out = gather(saturate_lanes(sum));
    if (kind != SpanBlend::alpha_max)
        return out;
    const uint32_t larger = a > (dst >> 24) ? a : dst >> 24;
    return (out & 0x00FFFFFFu) | larger << 24;
}

}  // namespace kolta::g::d3d::soft

#pragma once
// Per-pixel arithmetic shared by the memory image's fills, lines and blits.
#include <cstdint>

namespace Fw::pixel {

inline uint32_t alpha(uint32_t p) { return p >> 24; }
inline uint32_t red(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t blue(uint32_t p) { return p & 0xFF; }
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Composites colour (r, g, b) with coverage s (1..255) over a pixel, keeping destination alpha
// meaningful: the new alpha grows by the uncovered share, the weight follows from it.
inline uint32_t composite(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t s) {
    const uint32_t da = alpha(d);
    const uint32_t a = da + (255 - da) * s / 255;
    const uint32_t w = s * 255 / a;
    return pack(a, r * w / 256 + red(d) * (256 - w) / 256, g * w / 256 + green(d) * (256 - w) / 256,
                b * w / 256 + blue(d) * (256 - w) / 256);
}

// min(i, 255) for the sums of additive drawing.
inline uint32_t saturate(uint32_t i) { return i > 255 ? 255 : i; }

}  // namespace Fw::pixel

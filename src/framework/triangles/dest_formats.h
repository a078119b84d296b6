#pragma once
// How a filler stores and blends one pixel in each destination layout. Internal to the
// fillers. Colours are 32-bit 0x00RRGGBB words unless said otherwise; all arithmetic is
// unsigned 32-bit and truncating.
#include <cstdint>

#include "framework/triangles/triangle_fillers.h"

namespace Fw::triangles {

// floor(n / d) for n below 2^17 and d in 1..256 by one multiplication with
// floor(2^32 / d) + 1: exact while n d < 2^32. The blends divide by a combined alpha.
struct SmallReciprocals {
    uint64_t of[257] = {};
    constexpr SmallReciprocals() {
        for (uint64_t d = 1; d <= 256; ++d) of[d] = (uint64_t(1) << 32) / d + 1;
    }
};
inline constexpr SmallReciprocals kSmallReciprocals;

inline uint32_t DivideSmall(uint32_t n, uint32_t d) { return uint32_t((uint64_t(n) * kSmallReciprocals.of[d]) >> 32); }

// 32-bit ARGB whose alpha takes part in blending and is written back.
struct DestArgb {
    using Pixel = uint32_t;
    static constexpr int kBlock = 0x00;

    static Pixel Opaque(uint32_t color) { return color | 0xFF000000u; }

    // Vertex-coloured pixel of alpha sa (8..240); R and G keep fraction bits in the source terms.
    static Pixel BlendVertexColor(Pixel dest, uint32_t sa, uint32_t red, uint32_t green, uint32_t blue) {
        const uint32_t da = dest >> 24;
        const uint32_t inv = 256 - sa;
        const uint32_t l = 256 - (((256 - da) * inv) >> 8);
        const uint32_t source[3] = {(sa * red) >> 24, (sa * (green >> 8)) >> 16,
                                    (sa * ((blue >> 16) & 0xFF)) >> 8};
        uint32_t result = (l - 1) << 24;
        for (int i = 0; i < 3; ++i) {
            const int shift = 16 - 8 * i;
            const uint32_t d = (dest >> shift) & 0xFF;
            const uint32_t channel = DivideSmall(((d * da) >> 8) * inv + 256 * source[i], l) & 0xFF;
            result |= channel << shift;
        }
        return result;
    }

    // Textured pixel of source alpha sA (below 240): straight or premultiplied colour over a
    // destination weighted by its own alpha, divided by the combined alpha.
    template <bool kPremultiplied>
    static Pixel Blend(Pixel dest, uint32_t color, uint32_t sA) {
        const uint32_t dA = dest >> 24;
        const uint32_t ia = 256 - sA;
        const uint32_t cA = 256 - (((256 - dA) * ia) >> 8);
        if (cA == 0) return 0;
        uint32_t result = (cA - 1) << 24;
        for (int shift = 16; shift >= 0; shift -= 8) {
            const uint32_t d = (dest >> shift) & 0xFF;
            const uint32_t c = (color >> shift) & 0xFF;
            const uint32_t source = kPremultiplied ? c * 256 : (c * sA) & ~0xFFu;
            result |= (DivideSmall(((d * dA) >> 8) * ia + source, cA) & 0xFF) << shift;
        }
        return result;
    }
};

// 32-bit pixels with no alpha to keep: the alpha byte is never read and always stored as 0xFF.
struct DestRgb888 {
    using Pixel = uint32_t;
    static constexpr int kBlock = 0x20;

    static Pixel Opaque(uint32_t color) { return color | 0xFF000000u; }

    template <bool kPremultiplied>
    static Pixel Blend(Pixel dest, uint32_t color, uint32_t sA) {
        const uint32_t w = 255 - sA;
        const uint32_t dest_part = ((((dest & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu) |
                                   ((((dest & 0x0000FF00u) * w) >> 8) & 0x0000FF00u);
        uint32_t source_part;
        if constexpr (kPremultiplied) {
            source_part = color & 0x00FFFFFFu;
        } else {
            source_part = ((((color & 0x00FF00FFu) * sA) >> 8) & 0x00FF00FFu) |
                          ((((color & 0x0000FF00u) * sA) >> 8) & 0x0000FF00u);
        }
        return (dest_part + source_part) | 0xFF000000u;
    }

    static Pixel BlendVertexColor(Pixel dest, uint32_t sa, uint32_t red, uint32_t green, uint32_t blue) {
        return Blend<false>(dest, (red & 0xFF0000u) | ((green >> 8) & 0xFF00u) | ((blue >> 16) & 0xFFu), sa);
    }
};

// 16-bit pixels, 5-6-5 (kGreenBits 6) or 5-5-5 with a spare top bit stored as 0. A blend
// scales red and blue together in one word and green in another; it never divides.
template <int kGreenBits>
struct Dest16 {
    using Pixel = uint16_t;
    static constexpr bool kWideGreen = kGreenBits == 6;
    static constexpr int kBlock = kWideGreen ? 0x40 : 0x60;
    static constexpr uint32_t kRedMask = kWideGreen ? 0xF800u : 0x7C00u;
    static constexpr uint32_t kGreenMask = kWideGreen ? 0x07E0u : 0x03E0u;
    static constexpr uint32_t kRedBlueMask = kRedMask | 0x1Fu;
    static constexpr int kRedShift = kWideGreen ? 8 : 9;
    static constexpr int kGreenShift = kWideGreen ? 5 : 6;

    // Each channel keeps its top bits: truncation, no rounding, no dithering.
    static Pixel Opaque(uint32_t color) {
        return Pixel(((color >> kRedShift) & kRedMask) | ((color >> kGreenShift) & kGreenMask) |
                     ((color >> 3) & 0x1Fu));
    }

    template <bool kPremultiplied>
    static Pixel Blend(Pixel dest, uint32_t color, uint32_t sA) {
        const uint32_t w = (255 - sA) >> 3;
        const uint32_t d = dest;
        const uint32_t dest_part = ((((d & kRedBlueMask) * w) >> 5) & kRedBlueMask) |
                                   ((((d & kGreenMask) * w) >> 5) & kGreenMask);
        uint32_t source_part;
        if constexpr (kPremultiplied) {
            source_part = Opaque(color);
        } else {
            const uint32_t green = (((color & 0x0000FF00u) * sA) >> (kWideGreen ? 13 : 14)) & kGreenMask;
            const uint32_t t = (((color & 0x00FF00FFu) * sA) >> 8) & 0x00FF00FFu;
            source_part = ((t >> kRedShift) & kRedMask) | green | ((t >> 3) & 0x1Fu);
        }
        return Pixel(dest_part + source_part);
    }

    static Pixel BlendVertexColor(Pixel dest, uint32_t sa, uint32_t red, uint32_t green, uint32_t blue) {
        return Blend<false>(dest, (red & 0xFF0000u) | ((green >> 8) & 0xFF00u) | ((blue >> 16) & 0xFFu), sa);
    }
};

using DestRgb565 = Dest16<6>;
using DestRgb555 = Dest16<5>;

// The tinted vertex-coloured fillers scale their records' colour channels once, before the walk.
inline void TintRecords(FillerVertex* vertices, const FillerColor& color) {
    for (int i = 0; i < 3; ++i) {
        FillerVertex& v = vertices[i];
        v.a = int32_t((uint32_t(v.a) * uint32_t(color.a)) >> 8);
        v.r = int32_t((uint32_t(v.r) * uint32_t(color.r)) >> 8);
        v.g = int32_t((uint32_t(v.g) * uint32_t(color.g)) >> 8);
        v.b = int32_t((uint32_t(v.b) * uint32_t(color.b)) >> 8);
    }
}

// Each channel of color times its factor, >> 8; the alpha byte of the result is 0.
inline uint32_t Modulate(uint32_t color, uint32_t red, uint32_t green, uint32_t blue) {
    return ((((color & 0xFF0000u) * red) >> 8) & 0xFF0000u) |
           ((((color & 0x00FF00u) * green) >> 8) & 0x00FF00u) |
           ((((color & 0x0000FFu) * blue) >> 8) & 0x0000FFu);
}

}  // namespace Fw::triangles

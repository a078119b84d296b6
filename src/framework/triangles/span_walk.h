#pragma once
// The scan conversion that every filler shares, and the two ways of reading a texel.
// Internal to the fillers. Positions and interpolants are 16.16 values that wrap modulo 2^32,
// so all stepping is done on unsigned words.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/triangles/triangle_fillers.h"

namespace Fw::triangles {

inline int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }
inline int32_t Add(int32_t left, int32_t right) { return Wrap(uint32_t(left) + uint32_t(right)); }
inline int32_t Sub(int32_t left, int32_t right) { return Wrap(uint32_t(left) - uint32_t(right)); }

// (p x q) >> 16 on the full 64-bit product, low 32 bits kept.
inline int32_t Mul16(int32_t p, int32_t q) {
    return Wrap(uint32_t(uint64_t((int64_t(p) * int64_t(q)) >> 16)));
}

// Rows and columns are sampled at integer coordinates: the first one at or after a value.
inline int32_t CeilToInt(int32_t value) { return Add(value, 0xFFFF) >> 16; }
inline int32_t CeilFixed(int32_t value) { return Wrap((uint32_t(value) + 0xFFFFu) & 0xFFFF0000u); }

// 2^48 / d: the reciprocal of a 16.16 distance. d is never 0 where it is used.
inline int64_t Reciprocal(int32_t d) { return INT64_C(0x0001000000000000) / d; }

// Upper 32 bits of the 64-bit product, taken modulo 2^64.
inline int32_t HighProduct(int64_t value, int64_t reciprocal) {
    return Wrap(uint32_t((uint64_t(value) * uint64_t(reciprocal)) >> 32));
}

// Interpolant slots: a, r, g, b, then u, v.
enum Interpolant { kA = 0, kR, kG, kB, kU, kV, kInterpolantCount };

inline int32_t Field(const FillerVertex& vertex, int index) {
    switch (index) {
        case kA: return vertex.a;
        case kR: return vertex.r;
        case kG: return vertex.g;
        case kB: return vertex.b;
        case kU: return vertex.u;
        default: return vertex.v;
    }
}

// Point sampling: no wrapping or clamping; an index past the texels reads transparent black.
inline uint32_t SamplePoint(const FillerTexture& texture, uint32_t u, uint32_t v) {
    const uint32_t index = (v >> 16) * uint32_t(texture.width) + (u >> 16);
    return index < texture.pixel_count ? texture.bits[index] : 0u;
}

inline uint32_t Texel(const FillerTexture& texture, uint32_t index) {
    return index < texture.pixel_count ? texture.bits[index] : 0u;
}

// Bilinear sampling of the four taps around (u, v); the result is premultiplied by its alpha.
inline uint32_t SampleBilinear(const FillerTexture& texture, int32_t u, int32_t v) {
    int32_t iu = Wrap(uint32_t(u) & 0xFFFF0000u);
    if (u <= 0) iu = Sub(iu, 0x10000);
    int32_t iv = Wrap(uint32_t(v) & 0xFFFF0000u);
    if (v <= 0) iv = Sub(iv, 0x10000);
    const uint32_t width = uint32_t(texture.width);
    const uint32_t base = uint32_t(iv >> 16) * width + uint32_t(iu >> 16);
    const uint32_t taps[4] = {Texel(texture, base), Texel(texture, base + 1),
                              Texel(texture, base + width), Texel(texture, base + width + 1)};
    const uint32_t fu = (uint32_t(Sub(u, iu)) & 0xFFFEu) + 1;
    const uint32_t fv = (uint32_t(Sub(v, iv)) & 0xFFFEu) + 1;
    const uint32_t weights[4] = {((0x10000 - fu) * (0x10000 - fv)) >> 16, (fu * (0x10000 - fv)) >> 16,
                                 ((0x10000 - fu) * fv) >> 16, (fu * fv) >> 16};
    uint32_t alpha = 0;
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t m = (weights[i] * (taps[i] >> 24)) >> 16;
        alpha += m;
        red += ((taps[i] >> 16) & 0xFF) * m;
        green += ((taps[i] >> 8) & 0xFF) * m;
        blue += (taps[i] & 0xFF) * m;
    }
    return alpha << 24 | (red >> 8) << 16 | (green >> 8) << 8 | (blue >> 8);
}

// Which interpolants a filler carries, and whether its texel coordinates start half a texel
// lower (bilinear fillers).
template <bool kColors, bool kTexture, bool kHalfTexel>
struct WalkKind {
    static constexpr int kFirst = kColors ? kA : kU;
    static constexpr int kEnd = kTexture ? kInterpolantCount : kU;
    static constexpr bool kLowerHalfTexel = kTexture && kHalfTexel;
    static_assert(kFirst < kEnd, "a filler carries colours, texel coordinates or both");
};

// One half of a triangle's rows, above or below its middle corner, as the walk starts it:
// rows first to end (exclusive), the first of them at row. Values of row `first`, as 16.16.
template <class Pixel>
struct TriangleHalf {
    Pixel* row;
    std::ptrdiff_t stride;  // pixels from one row to the next
    int32_t first;
    int32_t end;
    int32_t x_long;  // the edge from the top corner to the bottom one
    int32_t slope_x;
    int32_t x_short;  // the edge through the middle corner
    int32_t slope_short;
    bool long_is_left;
    // Rounded edge steps may drift past the corners; no span leaves the triangle's own columns.
    int32_t column_first;
    int32_t column_end;
    int32_t q_long[kInterpolantCount];   // the interpolants on the long edge
    int32_t slope_q[kInterpolantCount];  // their steps from a row to the next along it
    int32_t step_q[kInterpolantCount];   // their steps from a pixel to the next in a row
};

// Sets up the walk of the triangle of three records and calls half(TriangleHalf) for its
// upper rows and its lower rows, those that it has.
template <class Pixel, class Kind, class Half>
inline void WalkTriangleHalves(const FillerVertex* vertices, void* dest_bits, int32_t dest_pitch, Half&& half) {
    constexpr int kFirst = Kind::kFirst;
    constexpr int kEnd = Kind::kEnd;
    const FillerVertex* top = &vertices[0];
    const FillerVertex* mid = &vertices[1];
    const FillerVertex* bot = &vertices[2];
    if (top->y > mid->y) std::swap(top, mid);
    if (mid->y > bot->y) std::swap(mid, bot);
    if (top->y > mid->y) std::swap(top, mid);

    const int32_t y_top = CeilToInt(top->y);
    int32_t y_mid = CeilToInt(mid->y);
    const int32_t y_bot = CeilToInt(bot->y);
    if (y_top >= y_bot) return;
    // Only a wrapped coordinate can put the middle row outside; keep the loops bounded.
    if (y_mid < y_top) y_mid = y_top;
    if (y_mid > y_bot) y_mid = y_bot;

    // Only the interpolants of Kind are set: the rest stay 0, without clearing the whole record.
    TriangleHalf<Pixel> walk;
    for (int i = 0; i < kInterpolantCount; ++i) {
        if (i >= kFirst && i < kEnd) continue;
        walk.q_long[i] = 0;
        walk.slope_q[i] = 0;
        walk.step_q[i] = 0;
    }
    const int32_t mid_dy = Sub(mid->y, top->y);
    // The three heights are known once the corners are sorted: their divisions go out together,
    // ahead of the width's, which waits for the long edge's slope.
    const int64_t long_reciprocal = Reciprocal(Sub(bot->y, top->y));
    const int64_t upper_reciprocal = y_top < y_mid ? Reciprocal(mid_dy) : 0;
    const int64_t lower_reciprocal = y_mid < y_bot ? Reciprocal(Sub(bot->y, mid->y)) : 0;
    walk.slope_x = HighProduct(Sub(bot->x, top->x), long_reciprocal);
    for (int i = kFirst; i < kEnd; ++i) {
        walk.slope_q[i] = HighProduct(Sub(Field(*bot, i), Field(*top, i)), long_reciprocal);
    }

    const int32_t x_mid = Add(top->x, Mul16(walk.slope_x, mid_dy));
    if (mid->x == x_mid) return;
    walk.long_is_left = x_mid < mid->x;
    const int64_t width_reciprocal = Reciprocal(Sub(mid->x, x_mid));
    for (int i = kFirst; i < kEnd; ++i) {
        const int64_t across = int64_t(Field(*mid, i)) - int64_t(Field(*top, i)) -
                               int64_t(Mul16(walk.slope_q[i], mid_dy));
        walk.step_q[i] = HighProduct(across, width_reciprocal);
    }

    const int32_t pre_y = Sub(Wrap(uint32_t(y_top) << 16), top->y);
    walk.x_long = Add(top->x, Mul16(walk.slope_x, pre_y));
    for (int i = kFirst; i < kEnd; ++i) walk.q_long[i] = Add(Field(*top, i), Mul16(walk.slope_q[i], pre_y));

    walk.stride = std::ptrdiff_t(dest_pitch) / std::ptrdiff_t(sizeof(Pixel));
    walk.row = static_cast<Pixel*>(dest_bits) + std::ptrdiff_t(y_top) * walk.stride;
    walk.column_first = CeilFixed(std::min({top->x, mid->x, bot->x}));
    walk.column_end = CeilFixed(std::max({top->x, mid->x, bot->x}));

    if (y_top < y_mid) {
        walk.first = y_top;
        walk.end = y_mid;
        walk.slope_short = HighProduct(Sub(mid->x, top->x), upper_reciprocal);
        walk.x_short = Add(top->x, Mul16(walk.slope_short, pre_y));
        half(static_cast<const TriangleHalf<Pixel>&>(walk));
    }
    if (y_mid < y_bot) {
        // The long edge goes on where the upper rows left it.
        const uint32_t rows = uint32_t(y_mid - y_top);
        walk.row += std::ptrdiff_t(rows) * walk.stride;
        walk.x_long = Add(walk.x_long, Wrap(rows * uint32_t(walk.slope_x)));
        for (int i = kFirst; i < kEnd; ++i) walk.q_long[i] = Add(walk.q_long[i], Wrap(rows * uint32_t(walk.slope_q[i])));
        walk.first = y_mid;
        walk.end = y_bot;
        walk.slope_short = HighProduct(Sub(bot->x, mid->x), lower_reciprocal);
        const int32_t pre_mid = Sub(Wrap(uint32_t(y_mid) << 16), mid->y);
        walk.x_short = Add(mid->x, Mul16(walk.slope_short, pre_mid));
        half(static_cast<const TriangleHalf<Pixel>&>(walk));
    }
}

// Walks the triangle of three records row by row and calls span(pixel, count, values, steps)
// for every row it covers: count pixels from pixel rightwards, values[i] interpolant i at the
// first of them as an unsigned 16.16 word and steps[i] its step to the next pixel. The span
// may change values. Pixel is the destination word (uint32_t or uint16_t). fetch_ahead: have
// the rows below on their way from memory, unless the span does so itself.
template <class Pixel, class Kind, class Span>
inline void WalkTriangleSpans(const FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                              Span&& span, bool fetch_ahead = true) {
    constexpr int kFirst = Kind::kFirst;
    constexpr int kEnd = Kind::kEnd;
    WalkTriangleHalves<Pixel, Kind>(vertices, dest_bits, dest_pitch, [&](const TriangleHalf<Pixel>& half) {
        const std::ptrdiff_t stride = half.stride;
        Pixel* row = half.row;
        int32_t x_long = half.x_long;
        int32_t x_short = half.x_short;
        int32_t q_long[kInterpolantCount] = {};
        for (int i = kFirst; i < kEnd; ++i) q_long[i] = half.q_long[i];
        for (int32_t y = half.first; y < half.end; ++y) {
            const int32_t left = half.long_is_left ? x_long : x_short;
            const int32_t right = half.long_is_left ? x_short : x_long;
            const int32_t x0 = std::max(CeilFixed(left), half.column_first);
            const int32_t count = Sub(std::min(CeilFixed(right), half.column_end), x0) >> 16;
            if (count > 0) {
                const int32_t dx = Sub(x0, x_long);
                uint32_t q[kInterpolantCount] = {};
                for (int i = kFirst; i < kEnd; ++i) q[i] = uint32_t(Add(q_long[i], Mul16(half.step_q[i], dx)));
                if constexpr (Kind::kLowerHalfTexel) {
                    q[kU] -= 0x8000;
                    q[kV] -= 0x8000;
                }
                Pixel* pixel = row + (x0 >> 16);
                // The rows below cover about this one's columns: have every cache line of
                // the row two below on its way from memory while this row is drawn (a
                // prefetch never faults).
                if (fetch_ahead) {
                    const uintptr_t ahead = reinterpret_cast<uintptr_t>(pixel) +
                                            uintptr_t(2 * stride * std::ptrdiff_t(sizeof(Pixel)));
                    const uintptr_t ahead_end = ahead + uintptr_t(count) * sizeof(Pixel);
                    for (uintptr_t line = ahead & ~uintptr_t(63); line <= ahead_end; line += 64)
                        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
                }
                span(pixel, count, q, static_cast<const int32_t*>(half.step_q));
            }
            row += stride;
            x_long = Add(x_long, half.slope_x);
            x_short = Add(x_short, half.slope_short);
            for (int i = kFirst; i < kEnd; ++i) q_long[i] = Add(q_long[i], half.slope_q[i]);
        }
    });
}

// The same walk calling visit(pixel, values) for every covered pixel from left to right.
template <class Pixel, class Kind, class Visit>
inline void WalkTriangle(const FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                         Visit&& visit) {
    WalkTriangleSpans<Pixel, Kind>(vertices, dest_bits, dest_pitch,
                                   [&](Pixel* pixel, int32_t count, uint32_t* q, const int32_t* step_q) {
                                       for (int32_t n = 0; n < count; ++n, ++pixel) {
                                           visit(pixel, static_cast<const uint32_t*>(q));
                                           for (int i = Kind::kFirst; i < Kind::kEnd; ++i)
                                               q[i] += uint32_t(step_q[i]);
                                       }
                                   });
}

}  // namespace Fw::triangles

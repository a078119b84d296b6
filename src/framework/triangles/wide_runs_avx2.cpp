// The point-sampled blended spans in AVX2. This file alone is compiled for AVX2 (see the build);
// it includes no header with inline code shared with the rest of the program, and its kernels
// run only after the processor is found to have AVX2.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "framework/triangles/compose_avx2.h"
#include "framework/triangles/wide_runs.h"

namespace Fw::triangles {
namespace {

using namespace avx2;

// The two blends below keep the per-pixel rule for the lanes whose texel alpha lies in 9..239,
// each of the rule's two terms floored on its own (WeighChannels).
// ARGB only over opaque pixels, where the combined alpha is 256 and its division a shift.
struct Argb {
    static constexpr bool kNeedsOpaqueDest = true;
    static constexpr bool kWeighsLanes = true;
    // (d * 255) >> 8 is d - 1 for every d but 0: every byte at once.
    static V Kept(V dest) { return _mm256_subs_epu8(dest, _mm256_set1_epi8(1)); }
    static V Inverse(V alpha) { return _mm256_sub_epi16(_mm256_set1_epi16(256), alpha); }
    static V Blend(V dest, V source);
};

struct Rgb888 {
    static constexpr bool kNeedsOpaqueDest = false;
    static constexpr bool kWeighsLanes = false;
    static V Kept(V dest) { return dest; }
    static V Inverse(V alpha) { return _mm256_sub_epi16(_mm256_set1_epi16(255), alpha); }
    static V Blend(V dest, V source);
};

template <class Dest>
inline V PointBlend(V dest, V source) {
    const V alpha = AlphaPairs(source);
    return WeighChannels(Dest::Kept(dest), source, Dest::Inverse(alpha), alpha, Set(0xFF00FF00u), Set(0xFF000000u));
}

inline V Argb::Blend(V dest, V source) { return PointBlend<Argb>(dest, source); }
inline V Rgb888::Blend(V dest, V source) { return PointBlend<Rgb888>(dest, source); }


// The first lane's value in every lane.
inline V FirstLane(V value) { return _mm256_broadcastd_epi32(_mm256_castsi256_si128(value)); }

// Steps of at most 16 texels a pixel: with them the lanes of a group lie between its end
// lanes, unless a coordinate wraps past 2^32, which puts the ends far apart.
inline bool SmallStep(uint32_t step) { return int32_t(step) >= -0x100000 && int32_t(step) <= 0x100000; }

// Steps with which the eight lanes of a group can lie within sixteen columns and two rows, as
// the window reads need; wider steps always gather.
inline bool WindowSteps(uint32_t du, uint32_t dv) {
    const int64_t across = int64_t(int32_t(du));
    const int64_t down = int64_t(int32_t(dv));
    return 7 * (across < 0 ? -across : across) < (INT64_C(16) << 16) && 7 * (down < 0 ? -down : down) < (INT64_C(2) << 16);
}

// Eight texels of one row at window + offset (offsets 0..15), loaded whole and permuted into
// their lanes; narrow when every offset is below 8.
inline V ReadWindow(const int* bits, std::size_t window, V offset, V far_lanes, bool narrow) {
    const V near = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(bits + window)), offset);
    if (narrow) return near;
    const V far = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(bits + window + 8)), offset);
    return Select(far_lanes, far, near);
}

// The eight texels from window, each lane its own or, in next_lanes, the one after.
inline V ReadNextTexels(const int* window, V next_lanes) {
    return Select(next_lanes, _mm256_loadu_si256(reinterpret_cast<const V*>(window + 1)),
                  _mm256_loadu_si256(reinterpret_cast<const V*>(window)));
}

// The texels at the indices of the first four lanes, read one by one: a gather costs about as
// much for a few lanes as for eight, so a group of up to four (the rows of small triangles, the
// ends of spans) reads them so. Lanes not inside read the first texel and come out blank, as do
// the last four.
inline V ReadFour(const int* bits, V index, V inside, V blank) {
    if (_mm256_testz_si256(inside, inside)) return blank;
    alignas(16) uint32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(_mm256_and_si256(index, inside)));
    const __m128i texels = _mm_setr_epi32(bits[at[0]], bits[at[1]], bits[at[2]], bits[at[3]]);
    return Select(inside, _mm256_zextsi128_si256(texels), blank);
}

// The triangle's constants, shared by its spans.
struct Steps {
    V lane_du;
    V lane_dv;
    V group_du;
    V group_dv;
    uint32_t du;
    uint32_t dv;
    uint32_t width;
    uint64_t pixel_count;
    const int* bits;
    // Null, or the texels weighed for the blend over opaque pixels, at the same indices.
    const int* weighed;
    bool may_window;
    // The bytes from a pixel to the one two rows below, which the kernel has on its way from
    // memory while it draws.
    std::ptrdiff_t ahead;
    GroupConstants constants;
};

// Any span: lanes close together read windows, the rest gather.
template <class Dest>
struct AnySpan {
    static constexpr bool kLongSpans = false;  // mostly those of small triangles
    static V Sample(const Steps& steps, const int* bits, V blank, uint32_t u, uint32_t v, V column, V row, V in_run,
                    uint32_t last) {
        if (steps.may_window) {
            const uint32_t first_column = u >> 16;
            const uint32_t last_column = (u + last * steps.du) >> 16;
            const uint32_t low = first_column < last_column ? first_column : last_column;
            const uint32_t high = first_column ^ last_column ^ low;
            const uint32_t first_row = v >> 16;
            const uint32_t last_row = (v + last * steps.dv) >> 16;
            // Indices wrap modulo 2^32 as the per-pixel sampling computes them.
            const uint32_t first_window = first_row * steps.width + low;
            const uint32_t last_window = last_row * steps.width + low;
            const uint32_t top_window = first_window > last_window ? first_window : last_window;
            // The lanes lie in at most two adjacent texel rows and sixteen columns: two windows.
            if (high - low < 16 && last_row - first_row + 1 <= 2 && uint64_t(top_window) + 16 <= steps.pixel_count) {
                const bool narrow = high - low < 8;
                const V offset = _mm256_sub_epi32(column, Set(low));
                const V far_lanes = _mm256_cmpgt_epi32(offset, Set(7));
                const V first = ReadWindow(bits, first_window, offset, far_lanes, narrow);
                const V second = ReadWindow(bits, last_window, offset, far_lanes, narrow);
                return _mm256_and_si256(Select(_mm256_cmpeq_epi32(row, Set(last_row)), second, first), in_run);
            }
        }
        // Lanes past the texels or the run read blank, which leaves their pixel.
        const V bias = Set(0x80000000u);
        const V limit = _mm256_xor_si256(Set(uint32_t(steps.pixel_count)), bias);
        const V index = _mm256_add_epi32(_mm256_mullo_epi32(row, Set(steps.width)), column);
        const V inside = _mm256_and_si256(_mm256_cmpgt_epi32(limit, _mm256_xor_si256(index, bias)), in_run);
        if (last < 4) return ReadFour(bits, index, inside, blank);
        return _mm256_mask_i32gather_epi32(blank, bits, index, inside, 4);
    }
};

// A span whose texels run rightwards at most one a pixel (two with kTwoWindows), drift at most
// one texel row a group (none with kOneRow) and all lie inside the texture: one eight-texel
// window a texel row, or two side by side. With kNextTexel the texels run rightwards one a pixel
// or a little more, so that each lane takes the texel of its own lane in a window from the
// group's first column or the next one: two windows a row a texel apart, and no permutes.
template <bool kOneRow, bool kTwoWindows = false, bool kNextTexel = false>
struct NearSpan {
    static constexpr bool kLongSpans = true;
    static constexpr uint32_t kMaxStep = kTwoWindows ? 0x20000 : 0x10000;
    // Past one texel a pixel, at most this much: seven steps stay within the next texel.
    static constexpr uint32_t kMaxExcess = 0x2000;
    static constexpr int32_t kMaxDrift = kOneRow ? 0 : 0x2000;
    // The windows read below the last lane's column plus this, on the bottom row: with
    // kNextTexel a group's last lane lies at least seven texels past its first, whose windows
    // reach eight past it.
    static constexpr uint64_t kWindow = kNextTexel ? 2 : kTwoWindows ? 16 : 8;

    static bool StepsFit(uint32_t du, uint32_t dv) {
        const bool across = kNextTexel ? du - 0x10000 <= kMaxExcess : du <= kMaxStep;
        return across && int32_t(dv) >= -kMaxDrift && int32_t(dv) <= kMaxDrift;
    }

    // Whether the span lies inside, for steps within kMaxStep and kMaxDrift.
    static bool Fits(const Steps& steps, int32_t count, uint32_t u, uint32_t v) {
        // Every lane of the last group, past the span or not, must stay unwrapped and inside.
        const int64_t extent = int64_t((count + 7) & ~7) - 1;
        const int64_t u_end = int64_t(u) + extent * int64_t(steps.du);
        const int64_t v_end = int64_t(v) + extent * int64_t(int32_t(steps.dv));
        if (u_end > INT64_C(0xFFFFFFFF) || v_end < 0 || v_end > INT64_C(0xFFFFFFFF)) return false;
        const uint64_t bottom_row = uint64_t(v_end > int64_t(v) ? v_end : int64_t(v)) >> 16;
        return bottom_row * steps.width + (uint64_t(u_end) >> 16) + kWindow <= steps.pixel_count;
    }

    // Fits for eight spans at once, one a lane, as a bit a lane (spans of no pixels may come
    // out either way): the even and the odd lanes in 64-bit lanes.
    static unsigned FitsEach(const Steps& steps, V count, V u, V v) {
        const V extent = _mm256_sub_epi32(_mm256_and_si256(_mm256_add_epi32(count, Set(7)), Set(~7u)), Set(1));
        const V low_words = _mm256_set1_epi64x(INT64_C(0xFFFFFFFF));
        const V even = FitsFour(steps, _mm256_and_si256(extent, low_words), _mm256_and_si256(u, low_words),
                                _mm256_and_si256(v, low_words));
        const V odd = FitsFour(steps, _mm256_srli_epi64(extent, 32), _mm256_srli_epi64(u, 32), _mm256_srli_epi64(v, 32));
        return unsigned(Lanes(_mm256_blend_epi32(even, odd, 0xAA)));
    }

    // Fits for four spans whose values lie in the low words of 64-bit lanes; all ones where
    // the span fits. The steps are those the sampler allows: du no less than 0.
    static V FitsFour(const Steps& steps, V extent, V u, V v) {
        const V u_end = _mm256_add_epi64(u, _mm256_mul_epu32(extent, Set(steps.du)));
        const V v_end = _mm256_add_epi64(v, _mm256_mul_epi32(extent, Set(steps.dv)));
        // Unwrapped: both ends in 0..2^32 - 1, so no bit above the low 32 is set.
        const V high_words = _mm256_set1_epi64x(int64_t(0xFFFFFFFF00000000u));
        const V unwrapped = _mm256_cmpeq_epi64(_mm256_and_si256(_mm256_or_si256(u_end, v_end), high_words),
                                               _mm256_setzero_si256());
        const V bottom_row = _mm256_srli_epi64(int32_t(steps.dv) >= 0 ? v_end : v, 16);
        const V end = _mm256_add_epi64(_mm256_add_epi64(_mm256_mul_epu32(bottom_row, Set(steps.width)),
                                                        _mm256_srli_epi64(u_end, 16)),
                                       _mm256_set1_epi64x(int64_t(kWindow)));
        return _mm256_andnot_si256(_mm256_cmpgt_epi64(end, _mm256_set1_epi64x(int64_t(steps.pixel_count))), unwrapped);
    }

    static V Sample(const Steps& steps, const int* bits, V, uint32_t u, uint32_t v, V column, V row, V, uint32_t) {
        const uint32_t low = u >> 16;
        const uint32_t first_row = v >> 16;
        // The first lane's column and row are low and first_row: taken from the lanes, not
        // moved over from the scalars.
        const V offset = _mm256_sub_epi32(column, FirstLane(column));
        // With kNextTexel, the lanes whose texel lies one past their own; else, with
        // kTwoWindows, those that read the second window.
        const V chosen = kNextTexel     ? _mm256_cmpgt_epi32(offset, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))
                         : kTwoWindows ? _mm256_cmpgt_epi32(offset, Set(7))
                                       : offset;
        // The span lies inside the texels: its indices need no wrapping.
        auto read = [&](uint32_t row) {
            const std::size_t window = std::size_t(row) * steps.width + low;
            if constexpr (kNextTexel) return ReadNextTexels(bits + window, chosen);
            return ReadWindow(bits, window, offset, chosen, !kTwoWindows);
        };
        const V first = read(first_row);
        if constexpr (kOneRow) {
            return first;
        } else {
            const uint32_t last_row = (v + 7 * steps.dv) >> 16;
            return Select(_mm256_cmpeq_epi32(row, FirstLane(row)), first, read(last_row));
        }
    }
};

template <bool kWeighed, bool kWhole>
[[gnu::always_inline]] inline bool ComposeOverOpaque(uint32_t* pixel, V source, V in_run, const GroupConstants& k) {
    if constexpr (kWeighed) return ComposeEightWeighed<kWhole>(pixel, source, in_run, k);
    return ComposeEightOverOpaque<kWhole>(pixel, source, in_run, k);
}

// The groups of a span from its start while their pixels are opaque, through
// ComposeEightOverOpaque or, with kWeighed, ComposeEightWeighed over the weighed texels;
// returns the pixels drawn. The loop makes no call and its lane values end with it, so that
// they stay in registers.
template <class Sampler, bool kWeighed>
[[gnu::always_inline]] inline int32_t DrawOverOpaqueWith(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u,
                                                         uint32_t v) {
    const int* const bits = kWeighed ? steps.weighed : steps.bits;
    // What a lane past the texels reads: a texel that leaves its pixel.
    const V blank = kWeighed ? steps.constants.opaque : _mm256_setzero_si256();
    V lane_u = _mm256_add_epi32(Set(u), steps.lane_du);
    V lane_v = _mm256_add_epi32(Set(v), steps.lane_dv);
    const V all = Set(0xFFFFFFFFu);
    int32_t n = 0;
    for (; n + 8 <= count; n += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(pixel + n) + steps.ahead, _MM_HINT_T0);
        const V source =
            Sampler::Sample(steps, bits, blank, u, v, _mm256_srli_epi32(lane_u, 16), _mm256_srli_epi32(lane_v, 16), all, 7);
        if (!ComposeOverOpaque<kWeighed, true>(pixel + n, source, all, steps.constants)) break;
        lane_u = _mm256_add_epi32(lane_u, steps.group_du);
        lane_v = _mm256_add_epi32(lane_v, steps.group_dv);
        u += steps.du * 8;
        v += steps.dv * 8;
    }
    if (n + 8 <= count) return n;
    const int32_t left = count - n;
    _mm_prefetch(reinterpret_cast<const char*>(pixel + count - 1) + steps.ahead, _MM_HINT_T0);
    if (left == 0) return n;
    // The last part group: the lanes of in_run.
    const V in_run = _mm256_cmpgt_epi32(Set(uint32_t(left)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const V source = _mm256_and_si256(Sampler::Sample(steps, bits, blank, u, v, _mm256_srli_epi32(lane_u, 16),
                                                      _mm256_srli_epi32(lane_v, 16), in_run, uint32_t(left - 1)),
                                      in_run);
    return ComposeOverOpaque<kWeighed, false>(pixel + n, source, in_run, steps.constants) ? count : n;
}

// The window samplers' long spans draw with a copy of the steps, which the compiler need not
// reload after every store to a pixel; the gathering sampler's short spans read them as they go.
template <class Sampler, bool kWeighed>
inline int32_t DrawOverOpaque(const Steps& shared_steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v) {
    if constexpr (Sampler::kLongSpans) {
        const Steps steps = shared_steps;
        return DrawOverOpaqueWith<Sampler, kWeighed>(steps, pixel, count, u, v);
    } else {
        return DrawOverOpaqueWith<Sampler, kWeighed>(shared_steps, pixel, count, u, v);
    }
}

// Any span, groups over translucent pixels handed to the per-pixel code.
template <class Dest, class Sampler>
inline void DrawAnyPixels(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, ComposeGroup compose) {
    const V lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    V lane_u = _mm256_add_epi32(Set(u), steps.lane_du);
    V lane_v = _mm256_add_epi32(Set(v), steps.lane_dv);
    const V all = Set(0xFFFFFFFFu);
    const V zero = _mm256_setzero_si256();
    const char* fetch = reinterpret_cast<const char*>(pixel) + steps.ahead;
    const int32_t n = ComposeWholeGroups<Dest>(pixel, count, [&] {
        _mm_prefetch(fetch, _MM_HINT_T0);
        fetch += 32;
        const V source =
            Sampler::Sample(steps, steps.bits, zero, u, v, _mm256_srli_epi32(lane_u, 16), _mm256_srli_epi32(lane_v, 16), all, 7);
        lane_u = _mm256_add_epi32(lane_u, steps.group_du);
        lane_v = _mm256_add_epi32(lane_v, steps.group_dv);
        u += steps.du * 8;
        v += steps.dv * 8;
        return source;
    }, compose, steps.constants);
    pixel += n;
    const int32_t left = count - n;
    _mm_prefetch(reinterpret_cast<const char*>(pixel + left - 1) + steps.ahead, _MM_HINT_T0);
    if (left <= 0) return;
    _mm_prefetch(fetch, _MM_HINT_T0);
    const V in_run = _mm256_cmpgt_epi32(Set(uint32_t(left)), lane);
    const V source = _mm256_and_si256(Sampler::Sample(steps, steps.bits, zero, u, v, _mm256_srli_epi32(lane_u, 16),
                                                      _mm256_srli_epi32(lane_v, 16), in_run, uint32_t(left - 1)),
                                      in_run);
    ComposePart<Dest>(pixel, source, in_run, left, compose, steps.constants);
}

template <class Dest, class Sampler>
inline void DrawSpan(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, ComposeGroup compose) {
    int32_t n = 0;
    if constexpr (Dest::kWeighsLanes) {
        n = steps.weighed != nullptr ? DrawOverOpaque<Sampler, true>(steps, pixel, count, u, v)
                                     : DrawOverOpaque<Sampler, false>(steps, pixel, count, u, v);
        if (n == count) return;
    }
    DrawAnyPixels<Dest, Sampler>(steps, pixel + n, count - n, u + uint32_t(n) * steps.du, v + uint32_t(n) * steps.dv,
                                 compose);
}

// The constants of a triangle's steps over the texture.
inline Steps MakeSteps(uint32_t du, uint32_t dv, const FillerTexture& texture, std::ptrdiff_t ahead) {
    const V lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return Steps{_mm256_mullo_epi32(lane, Set(du)),
                 _mm256_mullo_epi32(lane, Set(dv)),
                 Set(du * 8),
                 Set(dv * 8),
                 du,
                 dv,
                 uint32_t(texture.width),
                 texture.pixel_count,
                 reinterpret_cast<const int*>(texture.bits),
                 reinterpret_cast<const int*>(texture.weighed),
                 SmallStep(du) && SmallStep(dv) && WindowSteps(du, dv),
                 ahead,
                 GroupConstants{}};
}

// A span through the window sampler where it lies inside the texels, else through any.
template <class Dest, class Near>
inline void DrawNearOrAnySpan(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v,
                              ComposeGroup compose) {
    if (Near::Fits(steps, count, u, v)) {
        DrawSpan<Dest, Near>(steps, pixel, count, u, v, compose);
    } else {
        DrawSpan<Dest, AnySpan<Dest>>(steps, pixel, count, u, v, compose);
    }
}

// Where the steps allow no window sampler.
template <class Dest>
struct NoNearSpan : AnySpan<Dest> {
    static bool Fits(const Steps&, int32_t, uint32_t, uint32_t) { return false; }
    static unsigned FitsEach(const Steps&, V, V, V) { return 0; }
};

// The triangle's constants, and draw(steps, sampler) with the narrowest window sampler its
// steps allow (the samplers' step limits, tried in order).
template <class Dest, class Draw>
inline void WithSampler(uint32_t du, uint32_t dv, const FillerTexture& texture, std::ptrdiff_t ahead, Draw&& draw) {
    const Steps steps = MakeSteps(du, dv, texture, ahead);
    if (NearSpan<true>::StepsFit(du, dv)) {
        draw(steps, NearSpan<true>{});
    } else if (NearSpan<false>::StepsFit(du, dv)) {
        draw(steps, NearSpan<false>{});
    } else if (NearSpan<true, false, true>::StepsFit(du, dv)) {
        draw(steps, NearSpan<true, false, true>{});
    } else if (NearSpan<false, false, true>::StepsFit(du, dv)) {
        draw(steps, NearSpan<false, false, true>{});
    } else if (NearSpan<true, true>::StepsFit(du, dv)) {
        draw(steps, NearSpan<true, true>{});
    } else if (NearSpan<false, true>::StepsFit(du, dv)) {
        draw(steps, NearSpan<false, true>{});
    } else {
        draw(steps, NoNearSpan<Dest>{});
    }
}

template <class Dest>
void PointSpans(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv, const FillerTexture& texture,
                ComposeGroup compose, std::ptrdiff_t ahead) {
    WithSampler<Dest>(du, dv, texture, ahead, [&](const Steps& steps, auto near) {
        for (const PointSpan* span = spans; span != spans + span_count; ++span)
            DrawNearOrAnySpan<Dest, decltype(near)>(steps, span->pixel, span->count, span->u, span->v, compose);
    });
}

// Lanes of (p x q) >> 16 on the full 64-bit products, low 32 bits kept.
inline V Mul16(V p, V q) {
    const V even = _mm256_srli_epi64(_mm256_mul_epi32(p, q), 16);
    const V odd = _mm256_slli_epi64(_mm256_mul_epi32(_mm256_srli_epi64(p, 32), _mm256_srli_epi64(q, 32)), 16);
    return _mm256_blend_epi32(even, odd, 0xAA);
}

// The first whole texel position at or after each lane's.
inline V CeilFixed(V value) { return _mm256_and_si256(_mm256_add_epi32(value, Set(0xFFFFu)), Set(0xFFFF0000u)); }

// The spans of eight rows at a time, each lane one row, as the walk computes them one by one.
// The triangle's constants are made once for all its rows, and the rows on either side of the
// middle corner share the blocks of eight.
template <class Dest>
void TriangleRowRuns(const TriangleRows& triangle, const FillerTexture& texture, ComposeGroup compose,
                     std::ptrdiff_t ahead) {
    const RowRun& run = triangle.run;
    WithSampler<Dest>(run.du, run.dv, texture, ahead, [&](const Steps& steps, auto near) {
        const V lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const V lane_x_long = _mm256_mullo_epi32(lane, Set(uint32_t(run.slope_x)));
        const V lane_x_upper = _mm256_mullo_epi32(lane, Set(uint32_t(run.slope_short)));
        const V lane_x_lower = _mm256_mullo_epi32(lane, Set(uint32_t(triangle.lower_slope)));
        const V lane_u = _mm256_mullo_epi32(lane, Set(run.slope_u));
        const V lane_v = _mm256_mullo_epi32(lane, Set(run.slope_v));
        for (int32_t first = 0; first < run.rows; first += 8) {
            const uint32_t k = uint32_t(first);
            const V x_long = _mm256_add_epi32(Set(uint32_t(run.x_long) + k * uint32_t(run.slope_x)), lane_x_long);
            V x_short = _mm256_add_epi32(Set(uint32_t(run.x_short) + k * uint32_t(run.slope_short)), lane_x_upper);
            // The rows from the middle corner's on end on the lower short edge.
            const int32_t upper = triangle.upper_rows - first;
            if (upper < 8) {
                const V x_lower =
                    _mm256_add_epi32(Set(uint32_t(triangle.lower_x) + k * uint32_t(triangle.lower_slope)), lane_x_lower);
                x_short = Select(_mm256_cmpgt_epi32(Set(uint32_t(upper)), lane), x_short, x_lower);
            }
            const V left = run.long_is_left ? x_long : x_short;
            const V right = run.long_is_left ? x_short : x_long;
            const V x0 = _mm256_max_epi32(CeilFixed(left), Set(uint32_t(run.column_first)));
            const V count = _mm256_srai_epi32(
                _mm256_sub_epi32(_mm256_min_epi32(CeilFixed(right), Set(uint32_t(run.column_end))), x0), 16);
            const V dx = _mm256_sub_epi32(x0, x_long);
            const V u = _mm256_add_epi32(_mm256_add_epi32(Set(run.u + k * run.slope_u), lane_u), Mul16(Set(run.du), dx));
            const V v = _mm256_add_epi32(_mm256_add_epi32(Set(run.v + k * run.slope_v), lane_v), Mul16(Set(run.dv), dx));
            alignas(32) int32_t columns[8];
            alignas(32) int32_t counts[8];
            alignas(32) uint32_t us[8];
            alignas(32) uint32_t vs[8];
            _mm256_store_si256(reinterpret_cast<V*>(columns), _mm256_srai_epi32(x0, 16));
            _mm256_store_si256(reinterpret_cast<V*>(counts), count);
            _mm256_store_si256(reinterpret_cast<V*>(us), u);
            _mm256_store_si256(reinterpret_cast<V*>(vs), v);
            const int32_t rows = run.rows - first < 8 ? run.rows - first : 8;
            uint32_t* row = run.row + std::ptrdiff_t(first) * run.stride;
            using Near = decltype(near);
            const unsigned fits = Near::FitsEach(steps, count, u, v);
            for (int32_t i = 0; i < rows; ++i, row += run.stride) {
                if (counts[i] <= 0) continue;
                if ((fits >> i) & 1u) {
                    DrawSpan<Dest, Near>(steps, row + columns[i], counts[i], us[i], vs[i], compose);
                } else {
                    DrawSpan<Dest, AnySpan<Dest>>(steps, row + columns[i], counts[i], us[i], vs[i], compose);
                }
            }
        }
    });
}

// One half of a triangle: a triangle whose rows all end on one short edge.
template <class Dest>
void RowRuns(const RowRun& run, const FillerTexture& texture, ComposeGroup compose, std::ptrdiff_t ahead) {
    TriangleRowRuns<Dest>(TriangleRows{run, run.rows, run.x_short, run.slope_short}, texture, compose, ahead);
}

constexpr WidePointRuns kRuns{&PointSpans<Argb>, &PointSpans<Rgb888>, true, &RowRuns<Argb>, &RowRuns<Rgb888>, true};
constexpr WideTriangleKernels kTriangles{&TriangleRowRuns<Argb>, &TriangleRowRuns<Rgb888>};

}  // namespace

const WidePointRuns* Avx2PointRuns() { return __builtin_cpu_supports("avx2") ? &kRuns : nullptr; }

const WideTriangleKernels* Avx2TriangleRows() { return __builtin_cpu_supports("avx2") ? &kTriangles : nullptr; }

}  // namespace Fw::triangles

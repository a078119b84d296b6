// The point-sampled blended runs in AVX2. This file alone is compiled for AVX2 (see the build);
// it includes no header with inline code shared with the rest of the program, and its kernels
// run only after the processor is found to have AVX2.
#include <immintrin.h>

#include <cstdint>

#include "framework/triangles/wide_runs.h"

namespace Fw::triangles {
namespace {

using V = __m256i;

inline V Set(uint32_t value) { return _mm256_set1_epi32(int32_t(value)); }
inline int Lanes(V mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(mask)); }

// The two blends below keep the per-pixel rule for the lanes whose texel alpha lies in 9..239.
// Channels sit in the high byte of 16-bit lanes, so that one high multiply gives
// (channel x weight) >> 8; each of the rule's two terms is floored on its own.
// ARGB only over opaque pixels, where the combined alpha is 256 and its division a shift.
struct Argb {
    static constexpr bool kNeedsOpaqueDest = true;
    static V Half(V d, V s, V alpha) {
        // (d * 255) >> 8 is d - 1 for every d but 0.
        const V kept = _mm256_mulhi_epu16(_mm256_subs_epu16(d, _mm256_set1_epi16(0x100)),
                                          _mm256_sub_epi16(_mm256_set1_epi16(256), alpha));
        return _mm256_add_epi16(kept, _mm256_mulhi_epu16(s, alpha));
    }
};

struct Rgb888 {
    static constexpr bool kNeedsOpaqueDest = false;
    static V Half(V d, V s, V alpha) {
        return _mm256_add_epi16(_mm256_mulhi_epu16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)),
                                _mm256_mulhi_epu16(s, alpha));
    }
};

template <class Dest>
inline V Blend(V dest, V source) {
    const V zero = _mm256_setzero_si256();
    // Each pixel's alpha in the low byte of its four channel lanes.
    const V alpha_low = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                         3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const V alpha_high = _mm256_add_epi8(alpha_low, _mm256_set1_epi16(8));
    const V low = Dest::Half(_mm256_unpacklo_epi8(zero, dest), _mm256_unpacklo_epi8(zero, source),
                             _mm256_shuffle_epi8(source, alpha_low));
    const V high = Dest::Half(_mm256_unpackhi_epi8(zero, dest), _mm256_unpackhi_epi8(zero, source),
                              _mm256_shuffle_epi8(source, alpha_high));
    return _mm256_or_si256(_mm256_packus_epi16(low, high), Set(0xFF000000u));
}

inline V Select(V mask, V yes, V no) { return _mm256_blendv_epi8(no, yes, mask); }

// A group whose end lanes share a texture row and lie within sixteen texels of each other
// reads one window of sixteen texels, loaded whole and permuted into its lanes, instead of
// gathering. With steps of at most 16 texels the lanes between lie between the ends: a
// coordinate that wraps past 2^32 puts its ends far apart.
inline bool SmallStep(uint32_t step) { return int32_t(step) >= -0x100000 && int32_t(step) <= 0x100000; }

template <class Dest>
void PointRun(uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
              const FillerTexture& texture, ComposeGroup compose) {
    const V lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    V lane_u = _mm256_add_epi32(Set(u), _mm256_mullo_epi32(lane, Set(du)));
    V lane_v = _mm256_add_epi32(Set(v), _mm256_mullo_epi32(lane, Set(dv)));
    const V step_u = Set(du * 8);
    const V step_v = Set(dv * 8);
    const uint32_t width = uint32_t(texture.width);
    const uint64_t pixel_count = texture.pixel_count;
    // Unsigned index < pixel_count as a signed compare of both sides biased by 2^31.
    const V bias = Set(0x80000000u);
    const V limit = _mm256_xor_si256(Set(texture.pixel_count), bias);
    const int* bits = reinterpret_cast<const int*>(texture.bits);
    const bool may_window = SmallStep(du) && SmallStep(dv);
    for (int32_t n = 0; n < count; n += 8, pixel += 8, u += du * 8, v += dv * 8) {
        const int32_t left = count - n;
        const bool whole = left >= 8;
        const V column = _mm256_srli_epi32(lane_u, 16);
        const V row = _mm256_srli_epi32(lane_v, 16);
        lane_u = _mm256_add_epi32(lane_u, step_u);
        lane_v = _mm256_add_epi32(lane_v, step_v);
        const V in_run = _mm256_cmpgt_epi32(Set(uint32_t(left)), lane);
        // Lanes past the texels or the run read transparent black, which leaves their pixel.
        V source;
        const uint32_t last = whole ? 7u : uint32_t(left - 1);
        const uint32_t first_column = u >> 16;
        const uint32_t last_column = (u + last * du) >> 16;
        const uint32_t low = first_column < last_column ? first_column : last_column;
        const uint32_t high = first_column ^ last_column ^ low;
        const uint32_t window = (v >> 16) * width + low;
        if (may_window && (v >> 16) == ((v + last * dv) >> 16) && high - low < 16 && uint64_t(window) + 16 <= pixel_count) {
            const V offset = _mm256_sub_epi32(column, Set(low));
            const V near = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(bits + window)), offset);
            const V far = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const V*>(bits + window + 8)), offset);
            source = _mm256_and_si256(Select(_mm256_cmpgt_epi32(offset, Set(7)), far, near), in_run);
        } else {
            const V index = _mm256_add_epi32(_mm256_mullo_epi32(row, Set(width)), column);
            const V inside = _mm256_and_si256(_mm256_cmpgt_epi32(limit, _mm256_xor_si256(index, bias)), in_run);
            source = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), bits, index, inside, 4);
        }
        const V alpha = _mm256_srli_epi32(source, 24);
        const V skip = _mm256_cmpgt_epi32(Set(9), alpha);
        const V store = _mm256_cmpgt_epi32(alpha, Set(239));
        const int skip_lanes = Lanes(skip);
        if (skip_lanes == 0xFF) continue;
        const V opaque = _mm256_or_si256(source, Set(0xFF000000u));
        const int store_lanes = Lanes(store);
        int* const out = reinterpret_cast<int*>(pixel);
        if (store_lanes == 0xFF && whole) {
            _mm256_storeu_si256(reinterpret_cast<V*>(pixel), opaque);
            continue;
        }
        const V dest = whole ? _mm256_loadu_si256(reinterpret_cast<const V*>(pixel)) : _mm256_maskload_epi32(out, in_run);
        const int blend_lanes = ~(skip_lanes | store_lanes) & 0xFF;
        if constexpr (Dest::kNeedsOpaqueDest) {
            const int opaque_dest = Lanes(_mm256_cmpeq_epi32(_mm256_srli_epi32(dest, 24), Set(255)));
            if ((blend_lanes & ~opaque_dest) != 0) {
                alignas(32) uint32_t texels[8];
                _mm256_store_si256(reinterpret_cast<V*>(texels), source);
                compose(pixel, texels, whole ? 8 : left);
                continue;
            }
        }
        const V blended = blend_lanes != 0 ? Blend<Dest>(dest, source) : dest;
        const V result = Select(store, opaque, blended);
        if (whole) {
            _mm256_storeu_si256(reinterpret_cast<V*>(pixel), Select(skip, dest, result));
        } else {
            _mm256_maskstore_epi32(out, _mm256_andnot_si256(skip, in_run), result);
        }
    }
}

constexpr WidePointRuns kRuns{&PointRun<Argb>, &PointRun<Rgb888>};

}  // namespace

const WidePointRuns* Avx2PointRuns() { return __builtin_cpu_supports("avx2") ? &kRuns : nullptr; }

}  // namespace Fw::triangles

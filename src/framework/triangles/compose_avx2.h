#pragma once
// What the AVX2 blended span kernels share: a group of eight texels composed over eight
// pixels by the per-pixel rule. Included only by files compiled for AVX2, so its inline code
// never reaches a caller on a processor without AVX2. Internal to the fillers.
#include <immintrin.h>

#include <cstdint>

#include "framework/triangles/wide_runs.h"

namespace Fw::triangles::avx2 {

using V = __m256i;

inline V Set(uint32_t value) { return _mm256_set1_epi32(int32_t(value)); }
inline int Lanes(V mask) { return _mm256_movemask_ps(_mm256_castsi256_ps(mask)); }
inline V Select(V mask, V yes, V no) { return _mm256_blendv_epi8(no, yes, mask); }

// Dest::Blend(dest, source) blends the lanes whose texel alpha lies in 9..239; with
// Dest::kNeedsOpaqueDest only over opaque pixels, the others are handed to compose.
// Draws a group of eight texels over the pixels by the per-pixel rule; a part group (kWhole
// false) draws only the lanes of in_run, left of them.
template <class Dest, bool kWhole>
inline void ComposeEight(uint32_t* pixel, V source, V in_run, int32_t left, ComposeGroup compose) {
    const V alpha = _mm256_srli_epi32(source, 24);
    const V skip = _mm256_cmpgt_epi32(Set(9), alpha);
    const V store = _mm256_cmpgt_epi32(alpha, Set(239));
    const int skip_lanes = Lanes(skip);
    if (skip_lanes == 0xFF) return;
    const V opaque = _mm256_or_si256(source, Set(0xFF000000u));
    const int store_lanes = Lanes(store);
    int* const out = reinterpret_cast<int*>(pixel);
    if (kWhole && store_lanes == 0xFF) {
        _mm256_storeu_si256(reinterpret_cast<V*>(pixel), opaque);
        return;
    }
    const V dest = kWhole ? _mm256_loadu_si256(reinterpret_cast<const V*>(pixel)) : _mm256_maskload_epi32(out, in_run);
    const int blend_lanes = ~(skip_lanes | store_lanes) & 0xFF;
    if constexpr (Dest::kNeedsOpaqueDest) {
        const int opaque_dest = Lanes(_mm256_cmpeq_epi32(_mm256_srli_epi32(dest, 24), Set(255)));
        if ((blend_lanes & ~opaque_dest) != 0) {
            alignas(32) uint32_t texels[8];
            _mm256_store_si256(reinterpret_cast<V*>(texels), source);
            compose(pixel, texels, kWhole ? 8 : left);
            return;
        }
    }
    const V result = Select(store, opaque, blend_lanes != 0 ? Dest::Blend(dest, source) : dest);
    if constexpr (kWhole) {
        _mm256_storeu_si256(reinterpret_cast<V*>(pixel), Select(skip, dest, result));
    } else {
        _mm256_maskstore_epi32(out, _mm256_andnot_si256(skip, in_run), result);
    }
}

}  // namespace Fw::triangles::avx2

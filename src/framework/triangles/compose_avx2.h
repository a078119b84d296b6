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

// The value, which the compiler may no longer rebuild from an immediate: it stays in a
// register (or is read from memory) in the loops rather than being broadcast again there.
inline V Unfolded(V value) {
    asm("" : "+x"(value));
    return value;
}

// The constants of the per-group code, made once per run of spans.
struct GroupConstants {
    V opaque = Unfolded(Set(0xFF000000u));
    V words_8 = Unfolded(_mm256_set1_epi16(8));
    V words_239 = Unfolded(_mm256_set1_epi16(239));
    V words_256 = Unfolded(_mm256_set1_epi16(256));
    V high_bytes = Unfolded(Set(0xFF00FF00u));
    V ones = Unfolded(_mm256_set1_epi8(1));
};

// Per channel (kept x inverse) >> 8 + (source x weight) >> 8, inverse and weight given in both
// 16-bit halves of each pixel's lane, with the alpha byte opaque. Each channel goes to the high
// byte of a 16-bit lane (green and alpha masked in place by high_bytes, 0xFF00FF00, blue and red
// shifted up), so that one high multiply gives (channel x weight) >> 8; each sum must fit a byte.
[[gnu::always_inline]] inline V WeighChannels(V kept, V source, V inverse, V weight, V high_bytes, V opaque) {
    auto half = [&](V d, V s) { return _mm256_add_epi16(_mm256_mulhi_epu16(d, inverse), _mm256_mulhi_epu16(s, weight)); };
    const V green_alpha = half(_mm256_and_si256(kept, high_bytes), _mm256_and_si256(source, high_bytes));
    const V red_blue = half(_mm256_slli_epi16(kept, 8), _mm256_slli_epi16(source, 8));
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(green_alpha, 8), red_blue), opaque);
}

// Per channel (kept x inverse) >> 8, inverse given in both 16-bit halves of each pixel's lane,
// in the channel's own byte: the same multiplies on their own.
[[gnu::always_inline]] inline V WeighKept(V kept, V inverse, V high_bytes) {
    const V green_alpha = _mm256_mulhi_epu16(_mm256_and_si256(kept, high_bytes), inverse);
    return _mm256_or_si256(_mm256_slli_epi16(green_alpha, 8), _mm256_mulhi_epu16(_mm256_slli_epi16(kept, 8), inverse));
}

// Each texel's alpha in both 16-bit halves of its lane.
inline V AlphaPairs(V source) {
    return _mm256_shuffle_epi8(source, _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,
                                                        3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1));
}

// The per-pixel rule over opaque ARGB pixels in one formula for every lane: per channel
// (kept x (256 - w)) >> 8 + (texel x w) >> 8, w being the texel's weight on its own colour: 0
// where it leaves the pixel (alpha 8 or less), 256 where it is stored (240 or more), else its
// alpha; kept is the pixel's channel, less one where the texel is drawn ((d x 255) >> 8 is
// d - 1 for every d but 0). A lane left keeps its pixel, a lane stored takes its texel. A part
// group (kWhole false) draws only the lanes of in_run. False, with nothing drawn, where a pixel
// of the group is translucent.
template <bool kWhole>
[[gnu::always_inline]] inline bool ComposeEightOverOpaque(uint32_t* pixel, V source, V in_run, const GroupConstants& k) {
    const V alpha = AlphaPairs(source);
    const V drawn = _mm256_cmpgt_epi16(alpha, k.words_8);
    if (_mm256_testz_si256(drawn, drawn)) return true;
    int* const out = reinterpret_cast<int*>(pixel);
    const V dest = kWhole ? _mm256_loadu_si256(reinterpret_cast<const V*>(pixel)) : _mm256_maskload_epi32(out, in_run);
    const V opaque = k.opaque;
    if (!_mm256_testc_si256(kWhole ? dest : _mm256_or_si256(dest, _mm256_andnot_si256(in_run, opaque)), opaque))
        return false;
    const V weight = Select(_mm256_cmpgt_epi16(alpha, k.words_239), k.words_256, _mm256_and_si256(alpha, drawn));
    const V inverse = _mm256_sub_epi16(k.words_256, weight);
    // One in every byte of a drawn lane.
    const V kept = _mm256_subs_epu8(dest, _mm256_abs_epi8(drawn));
    const V result = WeighChannels(kept, source, inverse, weight, k.high_bytes, opaque);
    if constexpr (kWhole) {
        _mm256_storeu_si256(reinterpret_cast<V*>(pixel), result);
    } else {
        _mm256_maskstore_epi32(out, in_run, result);
    }
    return true;
}

// The per-pixel rule over opaque ARGB pixels for weighed texels (WeighTexel): per channel
// (kept x inverse) >> 8 plus the texel's channel, inverse being the weight the texel holds in
// place of its alpha, kept the pixel's channel less one; a lane whose texel leaves its pixel
// (0xFF000000) keeps it. A part group (kWhole false) draws only the lanes of in_run. False, with
// nothing drawn, where a pixel of the group is translucent.
template <bool kWhole>
[[gnu::always_inline]] inline bool ComposeEightWeighed(uint32_t* pixel, V source, V in_run, const GroupConstants& k) {
    const V opaque = k.opaque;
    // Lanes past the run leave their pixels.
    if constexpr (!kWhole) source = _mm256_or_si256(source, _mm256_andnot_si256(in_run, opaque));
    if (_mm256_testc_si256(source, opaque)) return true;
    int* const out = reinterpret_cast<int*>(pixel);
    const V dest = kWhole ? _mm256_loadu_si256(reinterpret_cast<const V*>(pixel)) : _mm256_maskload_epi32(out, in_run);
    if (!_mm256_testc_si256(kWhole ? dest : _mm256_or_si256(dest, _mm256_andnot_si256(in_run, opaque)), opaque))
        return false;
    const V kept = WeighKept(_mm256_subs_epu8(dest, k.ones), AlphaPairs(source), k.high_bytes);
    const V result = Select(_mm256_cmpeq_epi32(source, opaque), dest, _mm256_or_si256(_mm256_add_epi8(kept, source), opaque));
    if constexpr (kWhole) {
        _mm256_storeu_si256(reinterpret_cast<V*>(pixel), result);
    } else {
        _mm256_maskstore_epi32(out, in_run, result);
    }
    return true;
}

// Dest::Blend(dest, source) blends the lanes whose texel alpha lies in 9..239; with
// Dest::kNeedsOpaqueDest only over opaque pixels. With Dest::kWeighsLanes (ARGB, point-sampled
// texels) groups over opaque pixels go through ComposeEightOverOpaque.
// Draws a group of eight texels over the pixels by the per-pixel rule; a part group (kWhole
// false) draws only the lanes of in_run. False, with nothing drawn, where a lane to blend lies
// over a translucent pixel: such a group goes to the per-pixel code (HandBack).
template <class Dest, bool kWhole>
inline bool ComposeEight(uint32_t* pixel, V source, V in_run, const GroupConstants& k) {
    if constexpr (Dest::kWeighsLanes) {
        if (ComposeEightOverOpaque<kWhole>(pixel, source, in_run, k)) return true;
    }
    const V alpha = _mm256_srli_epi32(source, 24);
    const V skip = _mm256_cmpgt_epi32(Set(9), alpha);
    const V all = Set(0xFFFFFFFFu);
    if (_mm256_testc_si256(skip, all)) return true;
    const V store = _mm256_cmpgt_epi32(alpha, Set(239));
    const V opaque = _mm256_or_si256(source, Set(0xFF000000u));
    int* const out = reinterpret_cast<int*>(pixel);
    if (kWhole && _mm256_testc_si256(store, all)) {
        _mm256_storeu_si256(reinterpret_cast<V*>(pixel), opaque);
        return true;
    }
    const V dest = kWhole ? _mm256_loadu_si256(reinterpret_cast<const V*>(pixel)) : _mm256_maskload_epi32(out, in_run);
    // Destinations are nearly always opaque: one test of the whole group comes first.
    if (Dest::kNeedsOpaqueDest && !_mm256_testc_si256(dest, Set(0xFF000000u))) {
        const int blend_lanes = ~(Lanes(skip) | Lanes(store)) & 0xFF;
        const int opaque_dest = Lanes(_mm256_cmpeq_epi32(_mm256_srli_epi32(dest, 24), Set(255)));
        if ((blend_lanes & ~opaque_dest) != 0) return false;
    }
    // Lanes stored or skipped take no part of the blend.
    const V result = Select(store, opaque, Dest::Blend(dest, source));
    if constexpr (kWhole) {
        _mm256_storeu_si256(reinterpret_cast<V*>(pixel), Select(skip, dest, result));
    } else {
        _mm256_maskstore_epi32(out, _mm256_andnot_si256(skip, in_run), result);
    }
    return true;
}

// The per-pixel code for a group ComposeEight turned down.
inline void HandBack(uint32_t* pixel, V source, int32_t count, ComposeGroup compose) {
    alignas(32) uint32_t texels[8];
    _mm256_store_si256(reinterpret_cast<V*>(texels), source);
    compose(pixel, texels, count);
}

// Draws the whole groups of a run of count pixels, next() sampling each group in turn and
// stepping on; returns the pixels drawn. A group turned down leaves the loop for the per-pixel
// code, so that the loop itself makes no call and keeps its constants in registers.
template <class Dest, class Next>
inline int32_t ComposeWholeGroups(uint32_t* pixel, int32_t count, Next&& next, ComposeGroup compose,
                                  const GroupConstants& k = {}) {
    const V all = Set(0xFFFFFFFFu);
    int32_t n = 0;
    while (n + 8 <= count) {
        V source = all;
        for (; n + 8 <= count; n += 8) {
            source = next();
            if (!ComposeEight<Dest, true>(pixel + n, source, all, k)) break;
        }
        if (n + 8 > count) break;
        HandBack(pixel + n, source, 8, compose);
        n += 8;
    }
    return n;
}

// The last part group of a run: the lanes of in_run.
template <class Dest>
inline void ComposePart(uint32_t* pixel, V source, V in_run, int32_t left, ComposeGroup compose,
                        const GroupConstants& k = {}) {
    if (!ComposeEight<Dest, false>(pixel, source, in_run, k)) HandBack(pixel, source, left, compose);
}

}  // namespace Fw::triangles::avx2

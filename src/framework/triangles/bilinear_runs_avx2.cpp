// The bilinear blended spans in AVX2, eight pixels at a time. Compiled for AVX2 like the
// point-sampled spans, under the same rules: no shared inline code, run only where the
// processor has AVX2. Every pixel comes out as the per-pixel sampling and blend make it.
#include <immintrin.h>

#include <cstdint>

#include "framework/triangles/compose_avx2.h"
#include "framework/triangles/wide_runs.h"

namespace Fw::triangles {
namespace {

using namespace avx2;

inline V Set16(uint16_t value) { return _mm256_set1_epi16(int16_t(value)); }

// Blends of four-tap samples, premultiplied by their alpha, for the lanes whose alpha lies in
// 9..239: the destination weighed per channel (WeighKept), the sample added.
// ARGB only over opaque pixels, where the combined alpha is 256 and its division a shift. A
// premultiplied channel is below its alpha a, so the sum stays below 254 + a / 128: a byte,
// and the channels add byte by byte.
struct Argb {
    static constexpr bool kNeedsOpaqueDest = true;
    static constexpr bool kWeighsLanes = false;
    // (d * 255) >> 8 is d - 1 for every d but 0: every byte at once.
    static V Kept(V dest) { return _mm256_subs_epu8(dest, _mm256_set1_epi8(1)); }
    static V Inverse(V alpha) { return _mm256_sub_epi16(Set16(256), alpha); }
    static V Finish(V weighed, V source) { return _mm256_or_si256(_mm256_add_epi8(weighed, source), Set(0xFF000000u)); }
    static V Blend(V dest, V source);
};

// RGB 888 adds the weighted destination to the sample as whole words, carries and all.
struct Rgb888 {
    static constexpr bool kNeedsOpaqueDest = false;
    static constexpr bool kWeighsLanes = false;
    static V Kept(V dest) { return dest; }
    static V Inverse(V alpha) { return _mm256_sub_epi16(Set16(255), alpha); }
    static V Finish(V weighed, V source) {
        const V color = Set(0x00FFFFFFu);
        return _mm256_or_si256(_mm256_add_epi32(_mm256_and_si256(weighed, color), _mm256_and_si256(source, color)),
                               Set(0xFF000000u));
    }
    static V Blend(V dest, V source);
};

template <class Dest>
inline V BilinearBlend(V dest, V source) {
    const V weighed = WeighKept(Dest::Kept(dest), Dest::Inverse(AlphaPairs(source)), Set(0xFF00FF00u));
    return Dest::Finish(weighed, source);
}

inline V Argb::Blend(V dest, V source) { return BilinearBlend<Argb>(dest, source); }
inline V Rgb888::Blend(V dest, V source) { return BilinearBlend<Rgb888>(dest, source); }

// The four taps around each lane's (u, v), weighted and summed as the per-pixel sampling does;
// a tap past the texels reads transparent black.
struct Sampler {
    V width;
    V limit;  // pixel_count, biased by 2^31 for a signed compare
    V last_base;  // the last index whose four taps all lie inside, biased
    const int* bits;
    uint32_t row;  // texels a row
    bool whole_taps;  // whether any index has its four taps inside

    V Tap(V index, V in_run) const {
        const V inside = _mm256_and_si256(_mm256_cmpgt_epi32(limit, _mm256_xor_si256(index, Set(0x80000000u))), in_run);
        return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), bits, index, inside, 4);
    }

    // The left and right taps of eight lanes from their texel pairs, lanes 0-3 and 4-7.
    static void Split(V pairs_low, V pairs_high, V& left, V& right) {
        const __m256 a = _mm256_castsi256_ps(pairs_low);
        const __m256 b = _mm256_castsi256_ps(pairs_high);
        left = _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(a, b, 0x88)), 0xD8);
        right = _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(a, b, 0xDD)), 0xD8);
    }

    // The four taps of every lane. Where all of them lie inside, each pair of neighbouring
    // texels is one 8-byte load: far cheaper than gathers of single texels.
    void Taps(V base, V in_run, V* taps) const {
        const V index = _mm256_and_si256(base, in_run);
        const V outside = _mm256_cmpgt_epi32(_mm256_xor_si256(index, Set(0x80000000u)), last_base);
        if (whole_taps && _mm256_testz_si256(outside, outside)) {
            alignas(32) uint32_t at[8];
            _mm256_store_si256(reinterpret_cast<V*>(at), index);
            uint64_t top[8];
            uint64_t bottom[8];
            for (int k = 0; k < 8; ++k) {
                __builtin_memcpy(&top[k], bits + at[k], 8);
                __builtin_memcpy(&bottom[k], bits + at[k] + row, 8);
            }
            auto gather = [](const uint64_t* q) {
                return _mm256_setr_epi64x(int64_t(q[0]), int64_t(q[1]), int64_t(q[2]), int64_t(q[3]));
            };
            Split(gather(top), gather(top + 4), taps[0], taps[1]);
            Split(gather(bottom), gather(bottom + 4), taps[2], taps[3]);
            for (int i = 0; i < 4; ++i) taps[i] = _mm256_and_si256(taps[i], in_run);
            return;
        }
        const V below = _mm256_add_epi32(base, width);
        taps[0] = Tap(base, in_run);
        taps[1] = Tap(_mm256_add_epi32(base, Set(1)), in_run);
        taps[2] = Tap(below, in_run);
        taps[3] = Tap(_mm256_add_epi32(below, Set(1)), in_run);
    }

    // m x each colour channel of the taps, in 16-bit lanes, low (0) or high (1) pixels.
    template <int kHalf>
    static V Weighted(V taps, V m) {
        const V zero = _mm256_setzero_si256();
        const V m_pairs = _mm256_or_si256(m, _mm256_slli_epi32(m, 16));
        if constexpr (kHalf == 0) {
            return _mm256_mullo_epi16(_mm256_unpacklo_epi8(taps, zero), _mm256_unpacklo_epi32(m_pairs, m_pairs));
        } else {
            return _mm256_mullo_epi16(_mm256_unpackhi_epi8(taps, zero), _mm256_unpackhi_epi32(m_pairs, m_pairs));
        }
    }

    V Sample(V u, V v, V in_run) const {
        const V whole = Set(0xFFFF0000u);
        const V one = Set(0x10000u);
        // A coordinate at or below 0 starts a texel lower.
        const V iu = _mm256_sub_epi32(_mm256_and_si256(u, whole), _mm256_and_si256(_mm256_cmpgt_epi32(Set(1), u), one));
        const V iv = _mm256_sub_epi32(_mm256_and_si256(v, whole), _mm256_and_si256(_mm256_cmpgt_epi32(Set(1), v), one));
        const V fu = _mm256_add_epi32(_mm256_and_si256(_mm256_sub_epi32(u, iu), Set(0xFFFEu)), Set(1));
        const V fv = _mm256_add_epi32(_mm256_and_si256(_mm256_sub_epi32(v, iv), Set(0xFFFEu)), Set(1));
        const V base = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(iv, 16), width), _mm256_srai_epi32(iu, 16));
        V taps[4];
        Taps(base, in_run, taps);
        const V gu = _mm256_sub_epi32(one, fu);
        const V gv = _mm256_sub_epi32(one, fv);
        const V weights[4] = {_mm256_srli_epi32(_mm256_mullo_epi32(gu, gv), 16),
                              _mm256_srli_epi32(_mm256_mullo_epi32(fu, gv), 16),
                              _mm256_srli_epi32(_mm256_mullo_epi32(gu, fv), 16),
                              _mm256_srli_epi32(_mm256_mullo_epi32(fu, fv), 16)};
        V alpha = _mm256_setzero_si256();
        V low = _mm256_setzero_si256();
        V high = _mm256_setzero_si256();
        // The weights of the four taps add up to at most 2^16, so each alpha-weighted m is at
        // most 255 in sum and every channel's sum of products fits 16 bits.
        for (int i = 0; i < 4; ++i) {
            const V m = _mm256_srli_epi32(_mm256_mullo_epi32(weights[i], _mm256_srli_epi32(taps[i], 24)), 16);
            alpha = _mm256_add_epi32(alpha, m);
            low = _mm256_add_epi16(low, Weighted<0>(taps[i], m));
            high = _mm256_add_epi16(high, Weighted<1>(taps[i], m));
        }
        const V color = _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
        return _mm256_or_si256(_mm256_and_si256(color, Set(0x00FFFFFFu)), _mm256_slli_epi32(alpha, 24));
    }
};

template <class Dest>
void BilinearSpans(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv, const FillerTexture& texture,
                   ComposeGroup compose, std::ptrdiff_t) {
    const V lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const V lane_du = _mm256_mullo_epi32(lane, Set(du));
    const V lane_dv = _mm256_mullo_epi32(lane, Set(dv));
    const V group_du = Set(du * 8);
    const V group_dv = Set(dv * 8);
    const uint32_t width = uint32_t(texture.width);
    // The four taps at base lie inside while base + width + 1 < pixel_count.
    const uint64_t taps_end = uint64_t(width) + 2;
    const bool whole_taps = taps_end <= texture.pixel_count;
    const V last_base = Set((whole_taps ? texture.pixel_count - uint32_t(taps_end) : 0u) ^ 0x80000000u);
    const Sampler sampler{Set(width), _mm256_xor_si256(Set(texture.pixel_count), Set(0x80000000u)), last_base,
                          reinterpret_cast<const int*>(texture.bits), width, whole_taps};
    const V all = Set(0xFFFFFFFFu);
    for (const PointSpan* span = spans; span != spans + span_count; ++span) {
        uint32_t* pixel = span->pixel;
        V u = _mm256_add_epi32(Set(span->u), lane_du);
        V v = _mm256_add_epi32(Set(span->v), lane_dv);
        const int32_t n = ComposeWholeGroups<Dest>(pixel, span->count, [&] {
            const V source = sampler.Sample(u, v, all);
            u = _mm256_add_epi32(u, group_du);
            v = _mm256_add_epi32(v, group_dv);
            return source;
        }, compose);
        pixel += n;
        const int32_t left = span->count - n;
        if (left <= 0) continue;
        const V in_run = _mm256_cmpgt_epi32(Set(uint32_t(left)), lane);
        ComposePart<Dest>(pixel, sampler.Sample(u, v, in_run), in_run, left, compose);
    }
}

constexpr WidePointRuns kRuns{&BilinearSpans<Argb>, &BilinearSpans<Rgb888>, false, nullptr, nullptr};

}  // namespace

const WidePointRuns* Avx2BilinearRuns() { return __builtin_cpu_supports("avx2") ? &kRuns : nullptr; }

}  // namespace Fw::triangles

#pragma once
// Point-sampled and bilinear blended runs of 32-bit pixels four at a time: the most common
// textured fillers of a frame. Internal to the fillers. Every pixel comes out as the per-pixel
// sampling and blend make it.
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/triangles/dest_formats.h"
#include "framework/triangles/span_walk.h"
#include "framework/triangles/wide_runs.h"

namespace Fw::triangles {

// The per-pixel rule the runs keep: a texel of alpha 8 or less leaves the pixel, one of 240 or
// more is stored, the rest are blended; a bilinear sample is premultiplied by its alpha.
template <class Dest, bool kPremultiplied = false>
inline void ComposePoint(typename Dest::Pixel* pixel, uint32_t sample) {
    const uint32_t alpha = sample >> 24;
    if (alpha <= 8) return;
    *pixel = alpha >= 240 ? Dest::Opaque(sample) : Dest::template Blend<kPremultiplied>(*pixel, sample, alpha);
}

#if defined(__SSE2__)
// Blends of four texels over four pixels, for the lanes whose texel alpha lies in 9..239, straight
// or premultiplied by their alpha (bilinear samples). Each channel product fits 16 bits, so one
// 16-bit multiply per channel is exact.
// ARGB: only over opaque pixels, where the combined alpha is 256 and its division a shift. A
// premultiplied channel is below its alpha a, so its sum stays below 254 + a / 128: a byte.
template <bool kPremultiplied>
inline __m128i BlendFour(DestArgb, __m128i dest, __m128i source) {
    const __m128i zero = _mm_setzero_si128();
    auto half = [&](__m128i d, __m128i s) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
        // (d * 255) >> 8 is d - 1 for every d but 0.
        const __m128i kept = _mm_mullo_epi16(_mm_subs_epu16(d, _mm_set1_epi16(1)), inverse);
        if constexpr (kPremultiplied) return _mm_add_epi16(_mm_srli_epi16(kept, 8), s);
        const __m128i added = _mm_and_si128(_mm_mullo_epi16(s, alpha), _mm_set1_epi16(int16_t(0xFF00)));
        return _mm_srli_epi16(_mm_add_epi16(kept, added), 8);
    };
    const __m128i low = half(_mm_unpacklo_epi8(dest, zero), _mm_unpacklo_epi8(source, zero));
    const __m128i high = half(_mm_unpackhi_epi8(dest, zero), _mm_unpackhi_epi8(source, zero));
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int32_t(0xFF000000u)));
}

// RGB 888 adds a premultiplied sample to the weighted destination as whole words, carries and all.
template <bool kPremultiplied>
inline __m128i BlendFour(DestRgb888, __m128i dest, __m128i source) {
    const __m128i zero = _mm_setzero_si128();
    auto half = [&](__m128i d, __m128i s) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), 8);
        if constexpr (kPremultiplied) return kept;
        return _mm_add_epi16(kept, _mm_srli_epi16(_mm_mullo_epi16(s, alpha), 8));
    };
    const __m128i low = half(_mm_unpacklo_epi8(dest, zero), _mm_unpacklo_epi8(source, zero));
    const __m128i high = half(_mm_unpackhi_epi8(dest, zero), _mm_unpackhi_epi8(source, zero));
    __m128i sum = _mm_packus_epi16(low, high);
    if constexpr (kPremultiplied) {
        const __m128i color = _mm_set1_epi32(0x00FFFFFF);
        sum = _mm_add_epi32(_mm_and_si128(sum, color), _mm_and_si128(source, color));
    }
    return _mm_or_si128(sum, _mm_set1_epi32(int32_t(0xFF000000u)));
}

// Lanes (bit per pixel) BlendFour may blend.
inline int BlendableLanes(DestArgb, __m128i dest) {
    const __m128i alpha = _mm_srli_epi32(dest, 24);
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))));
}

inline int BlendableLanes(DestRgb888, __m128i) { return 0xF; }

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Four texels over four pixels by the per-pixel rule.
template <class Dest, bool kPremultiplied>
inline void ComposeFour(uint32_t* pixel, __m128i source) {
    const __m128i alpha = _mm_srli_epi32(source, 24);
    const __m128i skip = _mm_cmplt_epi32(alpha, _mm_set1_epi32(9));
    const __m128i store = _mm_cmpgt_epi32(alpha, _mm_set1_epi32(239));
    const int skip_lanes = _mm_movemask_ps(_mm_castsi128_ps(skip));
    if (skip_lanes == 0xF) return;
    const __m128i opaque = _mm_or_si128(source, _mm_set1_epi32(int32_t(0xFF000000u)));
    const int store_lanes = _mm_movemask_ps(_mm_castsi128_ps(store));
    if (store_lanes == 0xF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), opaque);
        return;
    }
    const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
    const int blend_lanes = ~(skip_lanes | store_lanes) & 0xF;
    if ((blend_lanes & ~BlendableLanes(Dest{}, dest)) != 0) {
        alignas(16) uint32_t texels[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(texels), source);
        for (int k = 0; k < 4; ++k) ComposePoint<Dest, kPremultiplied>(pixel + k, texels[k]);
        return;
    }
    const __m128i blended = blend_lanes != 0 ? BlendFour<kPremultiplied>(Dest{}, dest, source) : dest;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), Select(skip, dest, Select(store, opaque, blended)));
}

// Bilinear samples of four pixels at once, premultiplied by their alpha as SampleBilinear makes
// them: weights and sums in 16-bit lanes, each tap pair of a row one 8-byte load.
class BilinearFour {
public:
    explicit BilinearFour(const FillerTexture& texture)
        : bits_(texture.bits), width_(uint32_t(texture.width)) {
        // The four taps at base lie inside while base + width + 1 < pixel_count.
        const uint64_t taps_end = uint64_t(width_) + 2;
        whole_taps_ = taps_end <= texture.pixel_count;
        last_base_ = _mm_set1_epi32(int32_t((whole_taps_ ? texture.pixel_count - uint32_t(taps_end) : 0u) ^ 0x80000000u));
    }

    // False where a tap of some lane lies past the texels: those go one by one.
    bool Sample(__m128i u, __m128i v, __m128i& result) const {
        if (!whole_taps_) return false;
        const __m128i whole = _mm_set1_epi32(int32_t(0xFFFF0000u));
        const __m128i one = _mm_set1_epi32(0x10000);
        // A coordinate at or below 0 starts a texel lower.
        const __m128i iu = _mm_sub_epi32(_mm_and_si128(u, whole), _mm_and_si128(_mm_cmplt_epi32(u, _mm_set1_epi32(1)), one));
        const __m128i iv = _mm_sub_epi32(_mm_and_si128(v, whole), _mm_and_si128(_mm_cmplt_epi32(v, _mm_set1_epi32(1)), one));
        const __m128i base = _mm_add_epi32(MulLow(_mm_srai_epi32(iv, 16), _mm_set1_epi32(int32_t(width_))), _mm_srai_epi32(iu, 16));
        const __m128i outside = _mm_cmpgt_epi32(_mm_xor_si128(base, _mm_set1_epi32(int32_t(0x80000000u))), last_base_);
        if (_mm_movemask_epi8(outside) != 0) return false;
        alignas(16) uint32_t at[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at), base);
        auto pairs = [&](uint32_t offset, __m128i& left, __m128i& right) {
            auto pair = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits_ + at[k] + offset)); };
            const __m128 low = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0), pair(1)));
            const __m128 high = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(2), pair(3)));
            left = _mm_castps_si128(_mm_shuffle_ps(low, high, 0x88));
            right = _mm_castps_si128(_mm_shuffle_ps(low, high, 0xDD));
        };
        __m128i taps[4];
        pairs(0, taps[0], taps[1]);
        pairs(width_, taps[2], taps[3]);
        // Fractions 1..0xFFFF and their complements fit 16-bit lanes, so a high multiply is
        // the 32-bit product >> 16.
        const __m128i fraction = _mm_set1_epi32(0xFFFE);
        const __m128i fu = _mm_add_epi32(_mm_and_si128(_mm_sub_epi32(u, iu), fraction), _mm_set1_epi32(1));
        const __m128i fv = _mm_add_epi32(_mm_and_si128(_mm_sub_epi32(v, iv), fraction), _mm_set1_epi32(1));
        const __m128i gu = _mm_sub_epi32(one, fu);
        const __m128i gv = _mm_sub_epi32(one, fv);
        const __m128i weights[4] = {_mm_mulhi_epu16(gu, gv), _mm_mulhi_epu16(fu, gv), _mm_mulhi_epu16(gu, fv),
                                    _mm_mulhi_epu16(fu, fv)};
        const __m128i zero = _mm_setzero_si128();
        __m128i alpha = zero;
        __m128i low = zero;
        __m128i high = zero;
        // The weights add up to at most 2^16, so the alpha-weighted m add up to at most 255 and
        // every channel's sum of products fits 16 bits.
        for (int i = 0; i < 4; ++i) {
            const __m128i m = _mm_mulhi_epu16(weights[i], _mm_srli_epi32(taps[i], 24));
            alpha = _mm_add_epi32(alpha, m);
            const __m128i m_pairs = _mm_or_si128(m, _mm_slli_epi32(m, 16));
            low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(taps[i], zero), _mm_unpacklo_epi32(m_pairs, m_pairs)));
            high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(taps[i], zero), _mm_unpackhi_epi32(m_pairs, m_pairs)));
        }
        const __m128i color = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
        result = _mm_or_si128(_mm_and_si128(color, _mm_set1_epi32(0x00FFFFFF)), _mm_slli_epi32(alpha, 24));
        return true;
    }

private:
    // Low 32 bits of the lanes' products.
    static __m128i MulLow(__m128i a, __m128i b) {
        const __m128i even = _mm_mul_epu32(a, b);
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08));
    }

    const uint32_t* bits_;
    uint32_t width_;
    bool whole_taps_ = false;
    __m128i last_base_;
};
#endif

// Draws count pixels from pixel rightwards, sampling at (u, v) and stepping by (du, dv).
template <class Dest>
inline void BlendRunPoint(uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv,
                          const FillerTexture& shared_texture) {
    // A copy the compiler need not reload after every store to a pixel.
    const FillerTexture texture = shared_texture;
    int32_t n = 0;
#if defined(__SSE2__)
    for (; n + 4 <= count; n += 4, pixel += 4) {
        uint32_t texels[4];
        for (uint32_t& texel : texels) {
            texel = SamplePoint(texture, u, v);
            u += du;
            v += dv;
        }
        // Assembled in registers: a 16-byte load of four 4-byte stores stalls on forwarding.
        const __m128i source = _mm_unpacklo_epi64(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(texels[0])), _mm_cvtsi32_si128(int32_t(texels[1]))),
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(texels[2])), _mm_cvtsi32_si128(int32_t(texels[3]))));
        ComposeFour<Dest, false>(pixel, source);
    }
#endif
    for (; n < count; ++n, ++pixel) {
        ComposePoint<Dest>(pixel, SamplePoint(texture, u, v));
        u += du;
        v += dv;
    }
}

template <class Dest, bool kPremultiplied>
void ComposeTexels(uint32_t* pixel, const uint32_t* texels, int32_t count) {
    for (int32_t k = 0; k < count; ++k) ComposePoint<Dest, kPremultiplied>(pixel + k, texels[k]);
}

template <class Dest>
void ComposeGroupPoint(uint32_t* pixel, const uint32_t* texels, int32_t count) {
    ComposeTexels<Dest, false>(pixel, texels, count);
}

template <class Dest>
void BlendSpansPoint(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv,
                     const FillerTexture& texture, ComposeGroup, std::ptrdiff_t) {
    for (const PointSpan* span = spans; span != spans + span_count; ++span)
        BlendRunPoint<Dest>(span->pixel, span->count, span->u, span->v, du, dv, texture);
}

template <class Dest>
void BlendSpansBilinear(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv,
                        const FillerTexture& shared_texture, ComposeGroup, std::ptrdiff_t) {
    const FillerTexture texture = shared_texture;
#if defined(__SSE2__)
    const BilinearFour sampler(texture);
    const __m128i lane_du = _mm_setr_epi32(0, int32_t(du), int32_t(du * 2), int32_t(du * 3));
    const __m128i lane_dv = _mm_setr_epi32(0, int32_t(dv), int32_t(dv * 2), int32_t(dv * 3));
    const __m128i group_du = _mm_set1_epi32(int32_t(du * 4));
    const __m128i group_dv = _mm_set1_epi32(int32_t(dv * 4));
#endif
    for (const PointSpan* span = spans; span != spans + span_count; ++span) {
        uint32_t* pixel = span->pixel;
        uint32_t u = span->u;
        uint32_t v = span->v;
        int32_t n = 0;
#if defined(__SSE2__)
        __m128i lane_u = _mm_add_epi32(_mm_set1_epi32(int32_t(u)), lane_du);
        __m128i lane_v = _mm_add_epi32(_mm_set1_epi32(int32_t(v)), lane_dv);
        for (; n + 4 <= span->count; n += 4, pixel += 4, u += du * 4, v += dv * 4) {
            __m128i source;
            if (sampler.Sample(lane_u, lane_v, source)) {
                ComposeFour<Dest, true>(pixel, source);
            } else {
                for (int k = 0; k < 4; ++k)
                    ComposePoint<Dest, true>(pixel + k, SampleBilinear(texture, int32_t(u + uint32_t(k) * du),
                                                                       int32_t(v + uint32_t(k) * dv)));
            }
            lane_u = _mm_add_epi32(lane_u, group_du);
            lane_v = _mm_add_epi32(lane_v, group_dv);
        }
#endif
        for (; n < span->count; ++n, ++pixel, u += du, v += dv)
            ComposePoint<Dest, true>(pixel, SampleBilinear(texture, int32_t(u), int32_t(v)));
    }
}

// The rows of one half of a triangle as the row kernels take them.
inline RowRun RowRunOf(const TriangleHalf<uint32_t>& half) {
    return RowRun{half.row,          half.stride,
                  half.end - half.first, half.x_long,
                  half.slope_x,      half.x_short,
                  half.slope_short,  half.long_is_left,
                  half.column_first, half.column_end,
                  uint32_t(half.q_long[kU]), uint32_t(half.q_long[kV]),
                  uint32_t(half.slope_q[kU]), uint32_t(half.slope_q[kV]),
                  uint32_t(half.step_q[kU]), uint32_t(half.step_q[kV])};
}

// Draws a point-sampled blended triangle over Dest, each half of it handed whole to a row kernel.
template <class Dest>
inline void BlendRowsPoint(const FillerVertex* vertices, void* dest_bits, int32_t dest_pitch,
                           const FillerTexture& texture, WideRowRuns rows) {
    using Pixel = typename Dest::Pixel;
    WalkTriangleHalves<Pixel, WalkKind<false, true, false>>(
        vertices, dest_bits, dest_pitch, [&](const TriangleHalf<Pixel>& half) {
            rows(RowRunOf(half), texture, &ComposeTexels<Dest, false>, std::ptrdiff_t(dest_pitch) * 2);
        });
}

// Collects the spans of one triangle and draws them in batches with the widest kernel the
// processor has, so that a kernel's set-up is paid once per batch rather than once per row.
template <class Dest, bool kBilinear>
class SpanBatch {
public:
    // dest_pitch: the bytes from one destination row to the next.
    SpanBatch(const FillerTexture& texture, int32_t dest_pitch) : texture_(texture), ahead_(std::ptrdiff_t(dest_pitch) * 2) {
        const WidePointRuns* const wide = kBilinear ? wide_kernels.bilinear : wide_kernels.point;
        // Gather indices are signed: larger textures keep the narrower kernels.
        if (wide != nullptr && texture.pixel_count <= 0x7FFFFFFFu) {
            kernel_ = std::is_same_v<Dest, DestArgb> ? wide->argb : wide->rgb888;
            fetch_ahead_ = wide->fetch_ahead;
        }
    }
    SpanBatch(const SpanBatch&) = delete;
    SpanBatch& operator=(const SpanBatch&) = delete;
    ~SpanBatch() { Flush(); }

    // Every span of a triangle steps alike.
    void Add(uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, uint32_t du, uint32_t dv) {
        du_ = du;
        dv_ = dv;
        spans_[size_++] = PointSpan{pixel, count, u, v};
        if (size_ == kCapacity) Flush();
    }

    void Flush() {
        if (size_ > 0) kernel_(spans_, size_, du_, dv_, texture_, &ComposeTexels<Dest, kBilinear>, ahead_);
        size_ = 0;
    }

    // The kernel fetches the rows ahead of its spans itself.
    bool FetchesAhead() const { return fetch_ahead_; }

private:
    static constexpr int32_t kCapacity = 64;
    const FillerTexture texture_;
    const std::ptrdiff_t ahead_;
    bool fetch_ahead_ = false;
    WidePointSpans kernel_ = kBilinear ? &BlendSpansBilinear<Dest> : &BlendSpansPoint<Dest>;
    uint32_t du_ = 0;
    uint32_t dv_ = 0;
    int32_t size_ = 0;
    PointSpan spans_[kCapacity];
};

}  // namespace Fw::triangles

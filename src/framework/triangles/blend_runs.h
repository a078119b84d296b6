#pragma once
// Point-sampled, blended runs of 32-bit pixels four at a time: the most common textured filler
// of a frame. Internal to the fillers. Every pixel comes out as the per-pixel blend makes it.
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
// Blends of four straight-alpha texels over four pixels, for the lanes whose texel alpha lies in
// 9..239. Each channel product fits 16 bits, so one 16-bit multiply per channel is exact.
// ARGB: only over opaque pixels, where the combined alpha is 256 and its division a shift.
inline __m128i BlendFour(DestArgb, __m128i dest, __m128i source) {
    const __m128i zero = _mm_setzero_si128();
    auto half = [&](__m128i d, __m128i s) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
        // (d * 255) >> 8 is d - 1 for every d but 0.
        const __m128i kept = _mm_mullo_epi16(_mm_subs_epu16(d, _mm_set1_epi16(1)), inverse);
        const __m128i added = _mm_and_si128(_mm_mullo_epi16(s, alpha), _mm_set1_epi16(int16_t(0xFF00)));
        return _mm_srli_epi16(_mm_add_epi16(kept, added), 8);
    };
    const __m128i low = half(_mm_unpacklo_epi8(dest, zero), _mm_unpacklo_epi8(source, zero));
    const __m128i high = half(_mm_unpackhi_epi8(dest, zero), _mm_unpackhi_epi8(source, zero));
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int32_t(0xFF000000u)));
}

inline __m128i BlendFour(DestRgb888, __m128i dest, __m128i source) {
    const __m128i zero = _mm_setzero_si128();
    auto half = [&](__m128i d, __m128i s) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i weight = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(d, weight), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(s, alpha), 8));
    };
    const __m128i low = half(_mm_unpacklo_epi8(dest, zero), _mm_unpacklo_epi8(source, zero));
    const __m128i high = half(_mm_unpackhi_epi8(dest, zero), _mm_unpackhi_epi8(source, zero));
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int32_t(0xFF000000u)));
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
        const __m128i alpha = _mm_srli_epi32(source, 24);
        const __m128i skip = _mm_cmplt_epi32(alpha, _mm_set1_epi32(9));
        const __m128i store = _mm_cmpgt_epi32(alpha, _mm_set1_epi32(239));
        const int skip_lanes = _mm_movemask_ps(_mm_castsi128_ps(skip));
        if (skip_lanes == 0xF) continue;
        const __m128i opaque = _mm_or_si128(source, _mm_set1_epi32(int32_t(0xFF000000u)));
        const int store_lanes = _mm_movemask_ps(_mm_castsi128_ps(store));
        if (store_lanes == 0xF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), opaque);
            continue;
        }
        const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const int blend_lanes = ~(skip_lanes | store_lanes) & 0xF;
        if ((blend_lanes & ~BlendableLanes(Dest{}, dest)) != 0) {
            for (int k = 0; k < 4; ++k) ComposePoint<Dest>(pixel + k, texels[k]);
            continue;
        }
        const __m128i blended = blend_lanes != 0 ? BlendFour(Dest{}, dest, source) : dest;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), Select(skip, dest, Select(store, opaque, blended)));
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
                     const FillerTexture& texture, ComposeGroup) {
    for (const PointSpan* span = spans; span != spans + span_count; ++span)
        BlendRunPoint<Dest>(span->pixel, span->count, span->u, span->v, du, dv, texture);
}

template <class Dest>
void BlendSpansBilinear(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv,
                        const FillerTexture& shared_texture, ComposeGroup) {
    const FillerTexture texture = shared_texture;
    for (const PointSpan* span = spans; span != spans + span_count; ++span) {
        uint32_t u = span->u;
        uint32_t v = span->v;
        for (int32_t n = 0; n < span->count; ++n, u += du, v += dv)
            ComposePoint<Dest, true>(span->pixel + n, SampleBilinear(texture, int32_t(u), int32_t(v)));
    }
}

// Collects the spans of one triangle and draws them in batches with the widest kernel the
// processor has, so that a kernel's set-up is paid once per batch rather than once per row.
template <class Dest, bool kBilinear>
class SpanBatch {
public:
    explicit SpanBatch(const FillerTexture& texture) : texture_(texture) {
        static const WidePointRuns* const wide = kBilinear ? Avx2BilinearRuns() : Avx2PointRuns();
        // Gather indices are signed: larger textures keep the narrower kernels.
        if (wide != nullptr && texture.pixel_count <= 0x7FFFFFFFu)
            kernel_ = std::is_same_v<Dest, DestArgb> ? wide->argb : wide->rgb888;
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
        if (size_ > 0) kernel_(spans_, size_, du_, dv_, texture_, &ComposeTexels<Dest, kBilinear>);
        size_ = 0;
    }

private:
    static constexpr int32_t kCapacity = 64;
    const FillerTexture texture_;
    WidePointSpans kernel_ = kBilinear ? &BlendSpansBilinear<Dest> : &BlendSpansPoint<Dest>;
    uint32_t du_ = 0;
    uint32_t dv_ = 0;
    int32_t size_ = 0;
    PointSpan spans_[kCapacity];
};

}  // namespace Fw::triangles

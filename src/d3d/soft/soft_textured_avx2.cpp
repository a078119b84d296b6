// Textured rows in AVX2. This file alone is compiled for AVX2 (see the build); it includes no
// header with inline code shared with the rest of the program, and its kernels run only after
// the processor is found to have AVX2. Lane for lane the operations of soft_textured.cpp.
#include <immintrin.h>

#include <cstdint>

#include "d3d/soft/soft_textured_kernels.h"

namespace kolta::g::d3d::soft {

namespace {

constexpr int kLanes = 8;

// Edge values are whole numbers below 2^53, exact in doubles whatever the order of the steps.
void interpolate(const RowInterpolation& r, int64_t e0, int64_t e2, int n, float* u, float* v) {
    const __m256d ia = _mm256_set1_pd(r.inv_area);
    const double s0 = r.step0, s2 = r.step2;
    const __m256d k_low = _mm256_setr_pd(0, 1, 2, 3), k_high = _mm256_setr_pd(4, 5, 6, 7);
    const __m256d s0v = _mm256_set1_pd(s0), s2v = _mm256_set1_pd(s2);
    __m256d e0a = _mm256_sub_pd(_mm256_set1_pd(double(e0)), _mm256_mul_pd(k_low, s0v));
    __m256d e0b = _mm256_sub_pd(_mm256_set1_pd(double(e0)), _mm256_mul_pd(k_high, s0v));
    __m256d e2a = _mm256_sub_pd(_mm256_set1_pd(double(e2)), _mm256_mul_pd(k_low, s2v));
    __m256d e2b = _mm256_sub_pd(_mm256_set1_pd(double(e2)), _mm256_mul_pd(k_high, s2v));
    const __m256d step0 = _mm256_set1_pd(8 * s0), step2 = _mm256_set1_pd(8 * s2);
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256 q0 = _mm256_set1_ps(r.q[0]), q1 = _mm256_set1_ps(r.q[1]), q2 = _mm256_set1_ps(r.q[2]);
    const __m256 u0 = _mm256_set1_ps(r.u[0]), u1 = _mm256_set1_ps(r.u[1]), u2 = _mm256_set1_ps(r.u[2]);
    const __m256 v0 = _mm256_set1_ps(r.v[0]), v1 = _mm256_set1_ps(r.v[1]), v2 = _mm256_set1_ps(r.v[2]);
    auto floats = [&](__m256d a, __m256d b) {
        return _mm256_set_m128(_mm256_cvtpd_ps(_mm256_mul_pd(b, ia)), _mm256_cvtpd_ps(_mm256_mul_pd(a, ia)));
    };
    for (int i = 0; i < n; i += kLanes) {
        const __m256 l1 = floats(e2a, e2b);
        const __m256 l2 = floats(e0a, e0b);
        const __m256 l0 = _mm256_sub_ps(_mm256_sub_ps(one, l1), l2);
        const __m256 q = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(l0, q0), _mm256_mul_ps(l1, q1)), _mm256_mul_ps(l2, q2));
        // 1/q, or 0 where q is 0 (NaN stays NaN).
        const __m256 iq = _mm256_and_ps(_mm256_div_ps(one, q), _mm256_cmp_ps(q, zero, _CMP_NEQ_UQ));
        const __m256 uu = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(l0, u0), _mm256_mul_ps(l1, u1)), _mm256_mul_ps(l2, u2));
        const __m256 vv = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(l0, v0), _mm256_mul_ps(l1, v1)), _mm256_mul_ps(l2, v2));
        _mm256_storeu_ps(u + i, _mm256_mul_ps(uu, iq));
        _mm256_storeu_ps(v + i, _mm256_mul_ps(vv, iq));
        e0a = _mm256_sub_pd(e0a, step0);
        e0b = _mm256_sub_pd(e0b, step0);
        e2a = _mm256_sub_pd(e2a, step2);
        e2b = _mm256_sub_pd(e2b, step2);
    }
}

// Coordinates past 1e6 (and NaN) read as 0.
inline __m256 sane(__m256 c) {
    const __m256 magnitude = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), c);
    return _mm256_and_ps(c, _mm256_cmp_ps(magnitude, _mm256_set1_ps(1.0e6f), _CMP_LT_OS));
}

// Finite lanes clamped to +-1e9, then floored.
inline __m256i floor_lanes(__m256 f) {
    f = _mm256_min_ps(_mm256_max_ps(f, _mm256_set1_ps(-1.0e9f)), _mm256_set1_ps(1.0e9f));
    const __m256i t = _mm256_cvttps_epi32(f);
    return _mm256_add_epi32(t, _mm256_castps_si256(_mm256_cmp_ps(_mm256_cvtepi32_ps(t), f, _CMP_GT_OS)));
}

// floor_lanes as floats: finite lanes clamped to +-1e9, then floored.
inline __m256 floored(__m256 f) {
    f = _mm256_min_ps(_mm256_max_ps(f, _mm256_set1_ps(-1.0e9f)), _mm256_set1_ps(1.0e9f));
    return _mm256_round_ps(f, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

// Lanes (a bit each) where x and y lie in [0, x_limit] and [0, y_limit].
inline int lanes_within(__m256i x, int x_limit, __m256i y, int y_limit) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i outside = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpgt_epi32(zero, x), _mm256_cmpgt_epi32(x, _mm256_set1_epi32(x_limit))),
        _mm256_or_si256(_mm256_cmpgt_epi32(zero, y), _mm256_cmpgt_epi32(y, _mm256_set1_epi32(y_limit))));
    return ~_mm256_movemask_ps(_mm256_castsi256_ps(outside)) & 0xFF;
}

// For a texture side of at least two texels: lanes before the first texel pair take the
// first pair with weight 0 (all on the first texel), lanes past the last pair take the last
// pair with weight 256 (all on the last texel).
inline void clamp_to_pair(__m256i& i0, __m256i& f, int size) {
    if (size < 2)
        return;
    const __m256i before = _mm256_cmpgt_epi32(_mm256_setzero_si256(), i0);
    const __m256i past = _mm256_cmpgt_epi32(i0, _mm256_set1_epi32(size - 2));
    i0 = _mm256_min_epi32(_mm256_max_epi32(i0, _mm256_setzero_si256()), _mm256_set1_epi32(size - 2));
    f = _mm256_blendv_epi8(_mm256_andnot_si256(before, f), _mm256_set1_epi32(256), past);
}

// Eight bilinear mixes at once, the same bits as the per-pixel mix: lane k's top-left texel is
// texels[offsets[k]], the bottom row pitch texels further; weights fx and fy (0..256) towards the
// right texel and the bottom row. In 16-bit lanes, every product below 2^16: a row's mix
// c00 (256 - fx) + c10 fx is at most 65280; of the rows' mix (top (256 - fy) + bottom fy +
// 32768) >> 16 the high and the low bytes of top and bottom are mixed apart (H and L), and
// (256 H + L + 32768) >> 16 is (H + (L >> 8) + 128) >> 8, which stays below 2^16.
inline __m256i bilinear8(const uint32_t* texels, size_t pitch, const int32_t* offsets, __m256i fx, __m256i fy) {
    // The texel pairs of lanes 0, 1, 4, 5 and of 2, 3, 6, 7, a word of each row at a time
    // (loads of their own, which this processor family issues faster than a gather); their
    // left and right texels in lane order.
    auto word = [](const uint32_t* p) {
        long long q;
        __builtin_memcpy(&q, p, 8);
        return q;
    };
    auto texel_pairs = [&](const uint32_t* row, __m256i& left, __m256i& right) {
        const __m256 a = _mm256_castsi256_ps(_mm256_setr_epi64x(word(row + offsets[0]), word(row + offsets[1]),
                                                                word(row + offsets[4]), word(row + offsets[5])));
        const __m256 b = _mm256_castsi256_ps(_mm256_setr_epi64x(word(row + offsets[2]), word(row + offsets[3]),
                                                                word(row + offsets[6]), word(row + offsets[7])));
        left = _mm256_castps_si256(_mm256_shuffle_ps(a, b, 0x88));
        right = _mm256_castps_si256(_mm256_shuffle_ps(a, b, 0xDD));
    };
    __m256i c00, c10, c01, c11;
    texel_pairs(texels, c00, c10);
    texel_pairs(texels + pitch, c01, c11);
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256), bytes = _mm256_set1_epi16(255);
    // Each lane's weight over the four 16-bit lanes of its channels, in unpack order (pixels
    // 0, 1, 4, 5 low, 2, 3, 6, 7 high).
    const __m256i wx = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16)), wy = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
    const __m256i x1_lo = _mm256_unpacklo_epi32(wx, wx), x1_hi = _mm256_unpackhi_epi32(wx, wx);
    const __m256i y1_lo = _mm256_unpacklo_epi32(wy, wy), y1_hi = _mm256_unpackhi_epi32(wy, wy);
    const __m256i x0_lo = _mm256_sub_epi16(full, x1_lo), x0_hi = _mm256_sub_epi16(full, x1_hi);
    const __m256i y0_lo = _mm256_sub_epi16(full, y1_lo), y0_hi = _mm256_sub_epi16(full, y1_hi);
    auto row = [&](__m256i left, __m256i right, __m256i w0, __m256i w1) {
        return _mm256_add_epi16(_mm256_mullo_epi16(left, w0), _mm256_mullo_epi16(right, w1));
    };
    auto rows = [&](__m256i top, __m256i bottom, __m256i w0, __m256i w1) {
        const __m256i high = row(_mm256_srli_epi16(top, 8), _mm256_srli_epi16(bottom, 8), w0, w1);
        const __m256i low = row(_mm256_and_si256(top, bytes), _mm256_and_si256(bottom, bytes), w0, w1);
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(low, 8)), _mm256_set1_epi16(128)), 8);
    };
    const __m256i top_lo = row(_mm256_unpacklo_epi8(c00, zero), _mm256_unpacklo_epi8(c10, zero), x0_lo, x1_lo);
    const __m256i top_hi = row(_mm256_unpackhi_epi8(c00, zero), _mm256_unpackhi_epi8(c10, zero), x0_hi, x1_hi);
    const __m256i bottom_lo = row(_mm256_unpacklo_epi8(c01, zero), _mm256_unpacklo_epi8(c11, zero), x0_lo, x1_lo);
    const __m256i bottom_hi = row(_mm256_unpackhi_epi8(c01, zero), _mm256_unpackhi_epi8(c11, zero), x0_hi, x1_hi);
    return _mm256_packus_epi16(rows(top_lo, bottom_lo, y0_lo, y1_lo), rows(top_hi, bottom_hi, y0_hi, y1_hi));
}

// Bilinear lanes in two passes over blocks of pixels: where each lane reads and its weights,
// then the reads and the mixes. The groups of each pass are short and of their own, so that
// the processor works on several at once, where in one pass it would wait group by group on
// the chain from the coordinates through the loads to the mix.
void sample_linear(const RowTexels& s, const float* u, const float* v, int n, uint32_t* out, SampleOne slow,
                   const void* stage) {
    constexpr int kBlock = 64;
    const __m256 w = _mm256_set1_ps(float(s.width)), h = _mm256_set1_ps(float(s.height));
    const __m256 half = _mm256_set1_ps(0.5f), scale = _mm256_set1_ps(256.0f);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const size_t pitch = size_t(s.width);
    const bool inside_u = s.clamp_u && s.width >= 2, inside_v = s.clamp_v && s.height >= 2;
    alignas(32) int32_t at[kBlock], fxs[kBlock], fys[kBlock];
    alignas(32) uint32_t mixed[kLanes];
    int fast[kBlock / kLanes];
    for (int block = 0; block < n; block += kBlock) {
        const int m = n - block < kBlock ? n - block : kBlock;
        for (int i = 0; i < m; i += kLanes) {
            const __m256 uu = sane(_mm256_loadu_ps(u + block + i)), vv = sane(_mm256_loadu_ps(v + block + i));
            const __m256 fu = _mm256_sub_ps(_mm256_mul_ps(uu, w), half), fv = _mm256_sub_ps(_mm256_mul_ps(vv, h), half);
            // floor_lanes, its floors kept as floats too (whole numbers within +-1e9, which the
            // conversion back gives exactly).
            const __m256 fx0 = floored(fu), fy0 = floored(fv);
            __m256i x0 = _mm256_cvttps_epi32(fx0), y0 = _mm256_cvttps_epi32(fy0);
            __m256i fx = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(fu, fx0), scale), half));
            __m256i fy = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(fv, fy0), scale), half));
            // A weight that rounds to a whole texel moves to the next texel.
            const __m256i x_over = _mm256_cmpgt_epi32(fx, _mm256_set1_epi32(255));
            const __m256i y_over = _mm256_cmpgt_epi32(fy, _mm256_set1_epi32(255));
            x0 = _mm256_sub_epi32(x0, x_over);
            y0 = _mm256_sub_epi32(y0, y_over);
            fx = _mm256_andnot_si256(x_over, fx);
            fy = _mm256_andnot_si256(y_over, fy);
            // Clamped addressing past an edge reads the edge texel twice, which mixes to
            // the same bits as the whole weight on that texel beside its inner neighbour.
            if (s.clamp_u)
                clamp_to_pair(x0, fx, s.width);
            if (s.clamp_v)
                clamp_to_pair(y0, fy, s.height);
            // Both texels of a row and both rows inside: no addressing mode changes them. The
            // other lanes, and those past the last pixel, read the first texels, inside since
            // some lane's four are (and are not used).
            // (A clamped side of two texels or more leaves every pair inside.)
            const __m256i zero = _mm256_setzero_si256();
            const __m256i outside = _mm256_or_si256(
                inside_u ? zero
                         : _mm256_or_si256(_mm256_cmpgt_epi32(zero, x0), _mm256_cmpgt_epi32(x0, _mm256_set1_epi32(s.width - 2))),
                inside_v ? zero
                         : _mm256_or_si256(_mm256_cmpgt_epi32(zero, y0),
                                           _mm256_cmpgt_epi32(y0, _mm256_set1_epi32(s.height - 2))));
            const __m256i keep = _mm256_andnot_si256(outside, _mm256_cmpgt_epi32(_mm256_set1_epi32(m - i), lane));
            _mm256_store_si256(reinterpret_cast<__m256i*>(at + i),
                               _mm256_and_si256(keep, _mm256_add_epi32(_mm256_mullo_epi32(y0, _mm256_set1_epi32(s.width)), x0)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(fxs + i), fx);
            _mm256_store_si256(reinterpret_cast<__m256i*>(fys + i), fy);
            fast[i / kLanes] = _mm256_movemask_ps(_mm256_castsi256_ps(keep));
        }
        for (int i = 0; i < m; i += kLanes) {
            const int lanes = m - i < kLanes ? m - i : kLanes;
            const int run = (1 << lanes) - 1, mask = fast[i / kLanes];
            uint32_t* to = out + block + i;
            if (mask != 0) {
                const __m256i mix = bilinear8(s.texels, pitch, at + i, _mm256_load_si256(reinterpret_cast<const __m256i*>(fxs + i)),
                                              _mm256_load_si256(reinterpret_cast<const __m256i*>(fys + i)));
                // All the lanes wanted away from the edges (the last few of a row through a
                // masked store, which touches no word past them).
                if (mask == 0xFF) {
                    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), mix);
                    continue;
                }
                if (mask == run) {
                    _mm256_maskstore_epi32(reinterpret_cast<int*>(to), _mm256_cmpgt_epi32(_mm256_set1_epi32(lanes), lane), mix);
                    continue;
                }
                _mm256_store_si256(reinterpret_cast<__m256i*>(mixed), mix);
            }
            for (int k = 0; k < lanes; ++k)
                to[k] = mask >> k & 1 ? mixed[k] : slow(stage, u[block + i + k], v[block + i + k]);
        }
    }
}

// Lanes whose texels lie away from the edges are sampled here, any others by slow(), which
// gives the same bits for the lanes done here; point-sampled lanes one group at a time.
void sample(const RowTexels& s, const float* u, const float* v, int n, uint32_t* out, SampleOne slow,
            const void* stage) {
    if (s.linear) {
        sample_linear(s, u, v, n, out, slow, stage);
        return;
    }
    const __m256 w = _mm256_set1_ps(float(s.width)), h = _mm256_set1_ps(float(s.height));
    const size_t pitch = size_t(s.width);
    alignas(32) int32_t xs[kLanes], ys[kLanes];
    alignas(32) uint32_t mixed[kLanes];
    for (int i = 0; i < n; i += kLanes) {
        const __m256 uu = sane(_mm256_loadu_ps(u + i)), vv = sane(_mm256_loadu_ps(v + i));
        const int lanes = n - i < kLanes ? n - i : kLanes;
        const int run = (1 << lanes) - 1;
        __m256i x = floor_lanes(_mm256_mul_ps(uu, w)), y = floor_lanes(_mm256_mul_ps(vv, h));
        // Clamped addressing reads the edge texel for every coordinate past it.
        if (s.clamp_u)
            x = _mm256_min_epi32(_mm256_max_epi32(x, _mm256_setzero_si256()), _mm256_set1_epi32(s.width - 1));
        if (s.clamp_v)
            y = _mm256_min_epi32(_mm256_max_epi32(y, _mm256_setzero_si256()), _mm256_set1_epi32(s.height - 1));
        const int fast = lanes_within(x, s.width - 1, y, s.height - 1) & run;
        if (fast != 0) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(xs), x);
            _mm256_store_si256(reinterpret_cast<__m256i*>(ys), y);
            for (int k = 0; k < lanes; ++k)
                if (fast >> k & 1)
                    mixed[k] = s.texels[size_t(ys[k]) * pitch + size_t(xs[k])];
        }
        for (int k = 0; k < lanes; ++k)
            out[i + k] = fast >> k & 1 ? mixed[k] : slow(stage, u[i + k], v[i + k]);
    }
}

// Eight words from p.
inline __m256i load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// The even and the odd words of a and b, in each 128-bit lane (the shuffle's choice must be
// a constant).
inline __m256i even_words(__m256i a, __m256i b) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), 0x88));
}
inline __m256i odd_words(__m256i a, __m256i b) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), 0xDD));
}

// Eight pixels, in order, each the mean of two by two texels: texels t0 | t1 of the row above
// and b0 | b1 below, (sum + 2) / 4 per channel as halve_row gives them, from byte means as
// halve_row takes them.
inline __m256i halved_colours(__m256i t0, __m256i t1, __m256i b0, __m256i b1) {
    // The means of the texels above and below; then, in each 128-bit lane, those of the
    // pixels' left texels and of their right ones: pixels 0, 1, 4, 5 in the low lane,
    // 2, 3, 6, 7 in the high one.
    const __m256i up = _mm256_avg_epu8(t0, b0), up1 = _mm256_avg_epu8(t1, b1);
    const __m256i odd = _mm256_xor_si256(t0, b0), odd1 = _mm256_xor_si256(t1, b1);
    const __m256i left = even_words(up, up1), right = odd_words(up, up1);
    const __m256i rounded = _mm256_or_si256(even_words(odd, odd1), odd_words(odd, odd1));
    const __m256i fix = _mm256_and_si256(_mm256_and_si256(rounded, _mm256_xor_si256(left, right)), _mm256_set1_epi8(1));
    return _mm256_permute4x64_epi64(_mm256_sub_epi8(_mm256_avg_epu8(left, right), fix), 0xD8);
}

// Two by two texels at even offsets averaged (halved_colours), eight pixels at a time; the
// rows of the next row of pixels fetched ahead. Returns the pixels done (the rest, fewer than
// eight, are left to the caller).
int halve(const uint32_t* top, const uint32_t* bottom, int n, uint32_t* out) {
    const uintptr_t ahead = 2 * (reinterpret_cast<uintptr_t>(bottom) - reinterpret_cast<uintptr_t>(top));
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(top + 2 * k) + ahead), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(bottom + 2 * k) + ahead), _MM_HINT_T0);
        const uint32_t *t_row = top + 2 * k, *b_row = bottom + 2 * k;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k),
                            halved_colours(load(t_row), load(t_row + 8), load(b_row), load(b_row + 8)));
    }
    return k;
}

inline __m256i mul255_lanes(__m256i x, __m256i f) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128)),
                              _mm256_set1_epi16(257));
}

inline uint32_t mul255_of(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// halve, the veil's fill and the fade's blend eight pixels at a time (the last few too), the
// words of halve, fill_alpha and modulate_alpha one after the other: the channels in 16-bit
// lanes from the target's word to the result, packed once. Each lane is its own channel to
// the end, and the result's alpha is set where the target keeps none, so the alpha the target
// and the veil would have had there is never formed. kSaturates: a channel of the veil's
// colour exceeds its alpha, so that the veiled target's channels may pass 255 and are
// clamped as the fill clamps them (else the veil's channel plus the target's share of at most
// 255 - alpha stays within 255).
template <bool kSaturates>
int halve_over_as(const uint32_t* top, const uint32_t* bottom, int n, uint32_t* dst, const HalvedOver& how) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u)), full = _mm256_set1_epi16(255);
    const __m256i o = _mm256_set1_epi32(int(how.alpha_or));
    const uint32_t a0 = how.fade;
    const __m256i faded = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(a0 * 0x00010101u | mul255_of(a0, a0) << 24)), zero);
    const __m256i faded_inverse = _mm256_set1_epi16(int16_t(255 - a0));
    const __m256i veil = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(how.veil_pm)), zero);
    const __m256i veil_inverse = _mm256_set1_epi16(int16_t(255 - how.veil_alpha));
    const uintptr_t ahead = 2 * (reinterpret_cast<uintptr_t>(bottom) - reinterpret_cast<uintptr_t>(top));
    // The veil's fill_alpha of the target's channels.
    auto veiled = [&](__m256i d) {
        const __m256i v = _mm256_add_epi16(veil, mul255_lanes(d, veil_inverse));
        return kSaturates ? _mm256_min_epu16(v, full) : v;
    };
    const bool veil_on = how.veiled;
    // The lanes (a bit a byte) whose halved colour is opaque; the others take modulate_alpha's
    // general mix, left to the caller.
    auto opaque_lanes = [&](__m256i t) {
        return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(t, opaque), opaque));
    };
    // Opaque colours t over the target's words was: the veil, then the fade.
    auto over = [&](__m256i t, __m256i was) {
        __m256i d_lo = _mm256_unpacklo_epi8(was, zero), d_hi = _mm256_unpackhi_epi8(was, zero);
        if (veil_on) {
            d_lo = veiled(d_lo);
            d_hi = veiled(d_hi);
        }
        const __m256i lo =
            _mm256_add_epi16(mul255_lanes(_mm256_unpacklo_epi8(t, zero), faded), mul255_lanes(d_lo, faded_inverse));
        const __m256i hi =
            _mm256_add_epi16(mul255_lanes(_mm256_unpackhi_epi8(t, zero), faded), mul255_lanes(d_hi, faded_inverse));
        return _mm256_or_si256(_mm256_packus_epi16(lo, hi), o);
    };
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(top + 2 * k) + ahead), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(bottom + 2 * k) + ahead), _MM_HINT_T0);
        const uint32_t *t_row = top + 2 * k, *b_row = bottom + 2 * k;
        const __m256i t = halved_colours(load(t_row), load(t_row + 8), load(b_row), load(b_row + 8));
        if (!_mm256_testc_si256(t, opaque))  // not every colour opaque
            return k;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), over(t, load(dst + k)));
    }
    // The last few pixels by masked loads and stores, which touch no word past them.
    if (k < n) {
        const int rest = n - k;
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i first_texels = _mm256_cmpgt_epi32(_mm256_set1_epi32(2 * rest), lane);
        const __m256i next_texels = _mm256_cmpgt_epi32(_mm256_set1_epi32(2 * rest - 8), lane);
        const __m256i pixels = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), lane);
        auto masked = [](const uint32_t* p, __m256i mask) {
            return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
        };
        const uint32_t *t_row = top + 2 * k, *b_row = bottom + 2 * k;
        const __m256i t = halved_colours(masked(t_row, first_texels), masked(t_row + 8, next_texels),
                                 masked(b_row, first_texels), masked(b_row + 8, next_texels));
        const int wanted = _mm256_movemask_epi8(pixels);
        if ((opaque_lanes(t) & wanted) != wanted)
            return k;
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + k), pixels, over(t, masked(dst + k, pixels)));
        k = n;
    }
    return k;
}

int halve_over(const uint32_t* top, const uint32_t* bottom, int n, uint32_t* dst, const HalvedOver& how) {
    bool saturates = false;
    if (how.veiled)
        for (int shift = 0; shift < 32; shift += 8) saturates |= (how.veil_pm >> shift & 0xFFu) > how.veil_alpha;
    return saturates ? halve_over_as<true>(top, bottom, n, dst, how) : halve_over_as<false>(top, bottom, n, dst, how);
}

constexpr TexturedRowKernels kKernels{interpolate, sample, halve, halve_over};

}  // namespace

const TexturedRowKernels* avx2_textured_row_kernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &kKernels : nullptr;
}

}  // namespace kolta::g::d3d::soft

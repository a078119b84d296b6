// The frame scaler's row kernels in AVX2. This file alone is compiled for AVX2 (see the
// build); it includes no header with inline code shared with the rest of the program, and
// its kernels run only after the processor is found to have AVX2.
#include <immintrin.h>

#include <cstdint>

#include "platform/scaling/frame_scaler_rows.h"

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// The texel pairs under two picture pixels, one in each 128-bit lane's low half, and the two
// after them in the high halves: (p0, p1 | p2, p3) for first = x0..x3.
inline __m256i four_pairs(const std::uint32_t* source, const int* first) {
    const auto pair = [source](int x) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + x)); };
    const __m128i low = _mm_unpacklo_epi64(pair(first[0]), pair(first[1]));
    const __m128i high = _mm_unpacklo_epi64(pair(first[2]), pair(first[3]));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Four picture pixels from their pairs as 16-bit channels (0..255), in the order
// (p0, p1 | p2, p3); `weights` holds the four pixels' packed pair weights.
inline __m256i four_scaled(__m256i pairs, __m256i weights) {
    // Each pair's channels interleaved as 16-bit words: a.b, b.b, a.g, b.g, ... so that one
    // multiply-add per channel gives a (256 - w) + b w.
    const __m256i first_pairs = _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1,  //
                                                 0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m256i second_pairs = _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1,  //
                                                  8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    const __m256i even = _mm256_permutevar8x32_epi32(weights, _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2));
    const __m256i odd = _mm256_permutevar8x32_epi32(weights, _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3));
    const __m256i p02 = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(pairs, first_pairs), even), 8);
    const __m256i p13 = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(pairs, second_pairs), odd), 8);
    return _mm256_packs_epi32(p02, p13);
}

// Eight picture pixels whose texel pairs all lie among the eight texels from source[base]:
// the pairs' first and second texels picked out of one load, then mixed as two rows are,
// each pixel by its own weight.
inline __m256i eight_from_one_load(const std::uint32_t* source, int base, const int* first, __m256i weights) {
    const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + base));
    const __m256i at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first)),
                                        _mm256_set1_epi32(base));
    const __m256i a = _mm256_permutevar8x32_epi32(texels, at);
    const __m256i b = _mm256_permutevar8x32_epi32(texels, _mm256_add_epi32(at, _mm256_set1_epi32(1)));
    // Each pixel's 256 - w and w in the 16-bit lanes of its four channels, in the order
    // the byte unpacking gives the pixels (0, 1 | 4, 5 low; 2, 3 | 6, 7 high).
    const __m256i keep_low = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i take_low = _mm256_setr_epi8(2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7,  //
                                              2, 3, 2, 3, 2, 3, 2, 3, 6, 7, 6, 7, 6, 7, 6, 7);
    const __m256i keep_high = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                               8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    const __m256i take_high = _mm256_setr_epi8(10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                               10, 11, 10, 11, 10, 11, 10, 11, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_shuffle_epi8(weights, keep_low)),
                         _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), _mm256_shuffle_epi8(weights, take_low))),
        8);
    const __m256i high = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_shuffle_epi8(weights, keep_high)),
                         _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), _mm256_shuffle_epi8(weights, take_high))),
        8);
    return _mm256_packus_epi16(low, high);
}

void scale(const std::uint32_t* source, std::uint32_t* out, const int* first, const std::uint32_t* pair_weights,
           int count, int source_width) {
    int i = 0;
    // Eight pixels at a time while every pair lies inside the row (first only grows): from
    // one load of eight texels where the pairs lie among them (a frame grown by more than
    // 8/7), else pair by pair.
    for (; i + 8 <= count; i += 8) {
        const int base = first[i];
        const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair_weights + i));
        __m256i pixels;
        if (first[i + 7] - base <= 6 && base + 8 <= source_width) {
            pixels = eight_from_one_load(source, base, first + i, weights);
        } else if (first[i + 7] < source_width - 1) {
            const __m256i low = four_scaled(four_pairs(source, first + i), weights);
            const __m256i high =
                four_scaled(four_pairs(source, first + i + 4), _mm256_permute4x64_epi64(weights, 0xEE));
            // (p0 p1 p4 p5 | p2 p3 p6 p7) into order.
            pixels = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
        } else {
            break;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
    }
    // The last pixels as the plain build scales them.
    if (i < count) plain_frame_scaler_rows().scale(source, out + i, first + i, pair_weights + i, count - i, source_width);
}

void mix_rows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t w, std::uint32_t* out,
              int count) {
    int i = 0;
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    if (w == 0) {
        for (; i + 8 <= count; i += 8) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(a, opaque));
        }
        if (i < count) plain_frame_scaler_rows().mix(upper + i, lower + i, w, out + i, count - i);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wa = _mm256_set1_epi16(static_cast<short>(256 - w)), wb = _mm256_set1_epi16(static_cast<short>(w));
    for (; i + 8 <= count; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
        const __m256i low =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wa),
                                               _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wb)),
                              8);
        const __m256i high =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wa),
                                               _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wb)),
                              8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
    }
    if (i < count) plain_frame_scaler_rows().mix(upper + i, lower + i, w, out + i, count - i);
}

constexpr FrameScalerRows kRows{scale, mix_rows};

}  // namespace

const FrameScalerRows* avx2_frame_scaler_rows() { return __builtin_cpu_supports("avx2") ? &kRows : nullptr; }

}  // namespace platform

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

// Eight pixels of a to b by the weights (256 - w) and w in both 16-bit halves of each
// pixel's word: the red and blue channels in one product, the green and alpha ones in another.
inline __m256i eight_between(__m256i a, __m256i b, __m256i keep, __m256i take) {
    const __m256i low_bytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i rb = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, low_bytes), keep),
                                                          _mm256_mullo_epi16(_mm256_and_si256(b, low_bytes), take)),
                                         8);
    const __m256i ag = _mm256_andnot_si256(
        low_bytes, _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), keep),
                                    _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), take)));
    return _mm256_or_si256(rb, ag);
}

// True where each of the eight pixels of a equals that of b.
inline bool same_eight(__m256i a, __m256i b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1; }

// Eight picture pixels whose texel pairs all lie among the eight texels from source[base]:
// the pairs' first and second texels picked out of one load, then mixed as two rows are,
// each pixel by its own weight. Over a flat stretch of the frame a pixel's two texels are
// the same, and so is the pixel.
inline __m256i eight_from_one_load(const std::uint32_t* source, int base, const int* first, __m256i weights) {
    const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + base));
    const __m256i at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(first)),
                                        _mm256_set1_epi32(base));
    const __m256i a = _mm256_permutevar8x32_epi32(texels, at);
    const __m256i b = _mm256_permutevar8x32_epi32(texels, _mm256_add_epi32(at, _mm256_set1_epi32(1)));
    if (same_eight(a, b)) return a;
    const __m256i keep = _mm256_shuffle_epi8(weights, _mm256_setr_epi8(0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13,  //
                                                                       0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13));
    const __m256i take = _mm256_shuffle_epi8(weights, _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15,  //
                                                                       2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15));
    return eight_between(a, b, keep, take);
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

// Eight pixels of upper to lower by w/256 (keep = 256 - w, take = w in every 16-bit lane),
// opaque; upper alone where Copy (w = 0) or where the two rows are the same.
template <bool Copy>
inline __m256i eight_mixed(const std::uint32_t* upper, const std::uint32_t* lower, __m256i keep, __m256i take) {
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper));
    if (Copy) return _mm256_or_si256(a, opaque);
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower));
    if (same_eight(a, b)) return _mm256_or_si256(a, opaque);
    return _mm256_or_si256(eight_between(a, b, keep, take), opaque);
}

template <bool Copy>
void mix_eights(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t w, std::uint32_t* out,
                int count) {
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - w)), take = _mm256_set1_epi16(static_cast<short>(w));
    int i = 0;
    if (count >= kStreamedRow) {
        // Up to the first 32-byte boundary as the plain build mixes, then past the cache.
        i = static_cast<int>(((32 - (reinterpret_cast<std::uintptr_t>(out) & 31)) & 31) / 4);
        plain_frame_scaler_rows().mix(upper, lower, w, out, i);
        for (; i + 8 <= count; i += 8)
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + i), eight_mixed<Copy>(upper + i, lower + i, keep, take));
    }
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), eight_mixed<Copy>(upper + i, lower + i, keep, take));
    if (i < count) plain_frame_scaler_rows().mix(upper + i, lower + i, w, out + i, count - i);
}

void mix_rows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t w, std::uint32_t* out,
              int count) {
    if (w == 0) {
        mix_eights<true>(upper, lower, w, out, count);
    } else {
        mix_eights<false>(upper, lower, w, out, count);
    }
}

constexpr FrameScalerRows kRows{scale, mix_rows};

}  // namespace

const FrameScalerRows* avx2_frame_scaler_rows() { return __builtin_cpu_supports("avx2") ? &kRows : nullptr; }

}  // namespace platform

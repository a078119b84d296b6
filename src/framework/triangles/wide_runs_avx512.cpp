// The point-sampled blended spans in AVX-512, sixteen pixels at a time. This file alone is
// compiled for AVX-512 (see the build); it includes no header with inline code shared with the
// rest of the program, and its kernels run only after the processor is found to have AVX-512.
// Lane masks make the last group of a span an ordinary group: its loads and stores leave the
// pixels past the span alone without a separate path.
// GCC's AVX-512 intrinsics pass an undefined vector as the unused merge source, which its own
// flow analysis then reports as (maybe) uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "framework/triangles/wide_runs.h"

namespace Fw::triangles {
namespace {

using V = __m512i;
using Mask = __mmask16;

inline V Set(uint32_t value) { return _mm512_set1_epi32(int32_t(value)); }
inline V Set16(uint16_t value) { return _mm512_set1_epi16(int16_t(value)); }

// The value, which the compiler may no longer rebuild from an immediate: it stays in a
// register (or is read from memory) in the loops rather than being broadcast again there.
inline V Unfolded(V value) {
    asm("" : "+v"(value));
    return value;
}

// The constants of the per-group code, made once per run of spans.
struct Constants {
    V drawn_floor = Unfolded(Set(0x08FFFFFFu));   // texel alpha above 8
    V stored_floor = Unfolded(Set(0xEFFFFFFFu));  // texel alpha above 239
    V opaque = Unfolded(Set(0xFF000000u));
    V high_bytes = Unfolded(Set(0xFF00FF00u));
    V byte_ones = Unfolded(Set(0x01010101u));
    V words_256 = Unfolded(Set16(256));
    V words_255 = Unfolded(Set16(255));
};

inline V ShiftRight(V value, int bits) { return _mm512_srli_epi32(value, unsigned(bits)); }

// Each pixel's alpha in the low byte of both its 16-bit lanes.
inline V AlphaPairs(V source) {
    const V pattern = _mm512_set4_epi32(0x800F800F, 0x800B800B, 0x80078007, 0x80038003);
    return _mm512_shuffle_epi8(source, pattern);
}

// The blends keep the per-pixel rule for the lanes whose texel alpha lies in 9..239. Each
// channel is moved to the high byte of a 16-bit lane (G and A masked in place, B and R shifted
// up), so that one high multiply gives (channel x weight) >> 8; each of the rule's two terms is
// floored on its own and their sum fits a byte.
// ARGB only over opaque pixels, where the combined alpha is 256 and its division a shift.
struct Argb {
    static constexpr bool kNeedsOpaqueDest = true;
    static constexpr bool kWeighed = false;
    // (d * 255) >> 8 is d - 1 for every d but 0: every byte at once.
    static V Kept(V dest, const Constants& k) { return _mm512_subs_epu8(dest, k.byte_ones); }
    static V Inverse(V alpha, const Constants& k) { return _mm512_sub_epi16(k.words_256, alpha); }
};

struct Rgb888 {
    static constexpr bool kNeedsOpaqueDest = false;
    static constexpr bool kWeighed = false;
    static V Kept(V dest, const Constants&) { return dest; }
    static V Inverse(V alpha, const Constants& k) { return _mm512_sub_epi16(k.words_255, alpha); }
};

// ARGB with the texels weighed (WeighTexel): each texel's own share of the blend made once.
struct ArgbWeighed : Argb {
    static constexpr bool kWeighed = true;
};

// (kept x inverse) >> 8 + (source x alpha) >> 8 in each 16-bit lane.
inline V Half(V kept, V source, V alpha, V inverse) {
    return _mm512_add_epi16(_mm512_mulhi_epu16(kept, inverse), _mm512_mulhi_epu16(source, alpha));
}

template <class Dest>
inline V Blend(V dest, V source, const Constants& k) {
    const V alpha = AlphaPairs(source);
    const V inverse = Dest::Inverse(alpha, k);
    const V kept = Dest::Kept(dest, k);
    const V high_bytes = k.high_bytes;
    const V green_alpha = Half(_mm512_and_si512(kept, high_bytes), _mm512_and_si512(source, high_bytes), alpha, inverse);
    const V red_blue = Half(_mm512_slli_epi16(kept, 8), _mm512_slli_epi16(source, 8), alpha, inverse);
    // green_alpha << 8 | red_blue | 0xFF000000.
    return _mm512_ternarylogic_epi32(_mm512_slli_epi16(green_alpha, 8), red_blue, k.opaque, 0xFE);
}

// Draws a group of up to sixteen weighed texels (the lanes of run) over opaque ARGB pixels: per
// channel (kept x inverse) >> 8 plus the texel's channel, inverse being the weight the texel holds
// in place of its alpha (0 for a texel stored, which so comes out whole) and kept the pixel's
// channel less one. A texel that leaves its pixel (0xFF000000) is not written, nor is a pixel that
// is translucent: the pixels drawn over are ANDed into drawn_over lane by lane, whose alpha so falls
// short of opaque where one was, and the span draws those afterwards by the per-pixel rule. One
// test a span in place of a branch a group, which cost about a third of the group's time.
inline void ComposeWeighedOf16(uint32_t* pixel, V source, Mask run, const Constants& k, V& drawn_over) {
    const Mask drawn = _mm512_mask_cmpneq_epu32_mask(run, source, k.opaque);
    const V dest = _mm512_maskz_loadu_epi32(run, pixel);
    const Mask over_opaque = _mm512_mask_cmpge_epu32_mask(drawn, dest, k.opaque);
    drawn_over = _mm512_mask_and_epi32(drawn_over, drawn, drawn_over, dest);
    const V kept = _mm512_subs_epu8(dest, k.byte_ones);
    const V inverse = AlphaPairs(source);
    const V green_alpha = _mm512_mulhi_epu16(_mm512_and_si512(kept, k.high_bytes), inverse);
    const V red_blue = _mm512_mulhi_epu16(_mm512_slli_epi16(kept, 8), inverse);
    // green_alpha << 8 | red_blue | 0xFF000000, then the texel's colour bytes added: each sum
    // fits its byte, and the alpha byte stays opaque.
    const V weighed = _mm512_ternarylogic_epi32(_mm512_slli_epi16(green_alpha, 8), red_blue, k.opaque, 0xFE);
    _mm512_mask_storeu_epi32(pixel, over_opaque, _mm512_mask_add_epi8(weighed, __mmask64(0x7777777777777777u), weighed, source));
}

// Draws a group of up to sixteen texels (the lanes of run) over the pixels by the per-pixel
// rule. False, with nothing drawn, where a lane to blend lies over a translucent ARGB pixel: such a
// group goes to the per-pixel code.
template <class Dest>
inline bool ComposeGroupOf16(uint32_t* pixel, V source, Mask run, const Constants& k) {
    // Texel alpha above 8, and above 239, compared on the whole texel.
    const Mask drawn = _mm512_mask_cmpgt_epu32_mask(run, source, k.drawn_floor);
    const Mask stored = _mm512_mask_cmpgt_epu32_mask(drawn, source, k.stored_floor);
    const Mask blended = _kandn_mask16(stored, drawn);
    // ARGB groups with lanes to blend, the most, take one test; those with none read no pixel.
    // RGB888 groups go straight to the blend, which stores the lanes it does not blend as the
    // texel: the test costs them more than the few blends it saves.
    if (Dest::kNeedsOpaqueDest && blended == 0) {
        if (drawn != 0) _mm512_mask_storeu_epi32(pixel, drawn, _mm512_or_si512(source, k.opaque));
        return true;
    }
    const V dest = _mm512_maskz_loadu_epi32(run, pixel);
    if constexpr (Dest::kNeedsOpaqueDest) {
        if (_mm512_mask_cmplt_epu32_mask(blended, dest, k.opaque) != 0) return false;
    }
    // The stored lanes take source | 0xFF000000.
    _mm512_mask_storeu_epi32(pixel, drawn,
                             _mm512_mask_ternarylogic_epi32(Blend<Dest>(dest, source, k), stored, source,
                                                            k.opaque, 0xEE));
    return true;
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
    uint32_t pixel_count;
    const int* bits;  // the texels the samplers read: weighed ones where the kernel takes them
    const int* plain;  // the texels as they are, for the per-pixel code
    V blank;  // what a lane past the texels reads: a texel that leaves its pixel
    std::ptrdiff_t ahead;
    // Where the window samplers read: a group's windows start window_left columns left of its
    // first lane's texel, on that texel's row and the next rows in the direction of dv
    // (window_down texels apart).
    uint32_t window_left;
    std::ptrdiff_t window_down;
    V window_left_lanes;
    V width_pairs;  // 1 and the width in the 16-bit halves of each lane
    Constants constants;
};

// Has the pixels `ahead` bytes past these on their way from memory.
inline void FetchAhead(const Steps& steps, const uint32_t* pixel) {
    _mm_prefetch(reinterpret_cast<const char*>(pixel) + steps.ahead, _MM_HINT_T0);
}

// The texels at the indices of the first eight lanes, each read on its own: a gather costs
// about the same for one lane as for sixteen, so groups of a few lanes (the rows of small
// triangles, the ends of spans) read them one by one. Lanes not inside read the first texel
// and come out blank.
inline V ReadEight(const Steps& steps, const int* bits, V blank, V index, Mask inside) {
    if (inside == 0) return blank;
    alignas(32) uint32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm512_castsi512_si256(_mm512_maskz_mov_epi32(inside, index)));
    const __m256i texels = _mm256_setr_epi32(bits[at[0]], bits[at[1]], bits[at[2]], bits[at[3]], bits[at[4]],
                                             bits[at[5]], bits[at[6]], bits[at[7]]);
    return _mm512_mask_mov_epi32(blank, inside, _mm512_zextsi256_si512(texels));
}

// The same for the first four lanes.
inline V ReadFour(const Steps& steps, const int* bits, V blank, V index, Mask inside) {
    if (inside == 0) return blank;
    alignas(16) uint32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm512_castsi512_si128(_mm512_maskz_mov_epi32(inside, index)));
    const __m128i texels = _mm_setr_epi32(bits[at[0]], bits[at[1]], bits[at[2]], bits[at[3]]);
    return _mm512_mask_mov_epi32(blank, inside, _mm512_zextsi128_si512(texels));
}

// Any span: texel indices in lanes, read by a gather; lanes past the texels or the run read
// blank, which leaves their pixel.
struct GatherSpan {
    // bits: the texels to read (the steps' bits or plain ones); blank: what a lane past them reads.
    static V Sample(const Steps& steps, const int* bits, V blank, V lane_u, V lane_v, Mask run) {
        const V index = _mm512_add_epi32(_mm512_mullo_epi32(ShiftRight(lane_v, 16), Set(steps.width)),
                                         ShiftRight(lane_u, 16));
        const Mask inside = _mm512_mask_cmplt_epu32_mask(run, index, Set(steps.pixel_count));
        if ((run >> 4) == 0) return ReadFour(steps, bits, blank, index, inside);
        if ((run >> 8) == 0) return ReadEight(steps, bits, blank, index, inside);
        return _mm512_mask_i32gather_epi32(blank, inside, index, bits, 4);
    }
};

// A span whose group's texels lie within kColumns columns (16 or 32) and kRows texel rows, all
// inside the texture: per texel row one window of kColumns texels, loaded whole and permuted
// into the lanes. The windows are placed by the group's first lane alone: its row and the rows
// after it in the direction of dv, and its column or the kColumns - 1 before it where du runs
// leftwards. A lane's column and row less the first lane's, kept in the low bits of one index,
// choose its window and its texel there.
template <int kRows, int kColumns = 32>
struct WindowSpan {
    static constexpr int kColumnBits = kColumns == 16 ? 4 : 5;

    // The window placement for steps (du, dv).
    static int64_t RowsUp(uint32_t dv) { return int32_t(dv) < 0 ? kRows - 1 : 0; }

    // Every lane of a span of count pixels from (u, v) stays unwrapped and every window its
    // groups read lies inside the texels.
    static bool Fits(const Steps& steps, int32_t count, uint32_t u, uint32_t v) {
        const int64_t last = int64_t(count) - 1;
        const int64_t u_end = int64_t(u) + last * int64_t(int32_t(steps.du));
        const int64_t v_end = int64_t(v) + last * int64_t(int32_t(steps.dv));
        if (u_end < 0 || u_end > INT64_C(0xFFFFFFFF) || v_end < 0 || v_end > INT64_C(0xFFFFFFFF)) return false;
        const int64_t column_low = (u_end < int64_t(u) ? u_end : int64_t(u)) >> 16;
        const int64_t column_high = (u_end > int64_t(u) ? u_end : int64_t(u)) >> 16;
        const int64_t row_low = (v_end < int64_t(v) ? v_end : int64_t(v)) >> 16;
        const int64_t row_high = (v_end > int64_t(v) ? v_end : int64_t(v)) >> 16;
        const int64_t up = RowsUp(steps.dv);
        const int64_t left = steps.window_left;
        const int64_t width = steps.width;
        return (row_low - up) * width + column_low - left >= 0 &&
               (row_high + kRows - 1 - up) * width + column_high - left + kColumns <= int64_t(steps.pixel_count);
    }

    // Fits for the first `spans` of sixteen spans at once, one a lane (spans of no pixels, and
    // lanes past those asked for, may come out either way).
    static Mask FitsEach(const Steps& steps, V count, V u, V v, int32_t spans) {
        const V last = _mm512_sub_epi32(count, Set(1));
        const unsigned low = FitsEight(steps, _mm512_castsi512_si256(last), _mm512_castsi512_si256(u), _mm512_castsi512_si256(v));
        if (spans <= 8) return Mask(low);
        return Mask(low | FitsEight(steps, _mm512_extracti64x4_epi64(last, 1), _mm512_extracti64x4_epi64(u, 1),
                                    _mm512_extracti64x4_epi64(v, 1))
                              << 8);
    }

    // The same for eight spans in 64-bit lanes, as Fits computes it.
    static unsigned FitsEight(const Steps& steps, __m256i last, __m256i u, __m256i v) {
        const V wide_last = _mm512_cvtepi32_epi64(last);
        const V wide_u = _mm512_cvtepu32_epi64(u);
        const V wide_v = _mm512_cvtepu32_epi64(v);
        const V u_end = _mm512_add_epi64(wide_u, _mm512_mul_epi32(wide_last, _mm512_set1_epi64(int32_t(steps.du))));
        const V v_end = _mm512_add_epi64(wide_v, _mm512_mul_epi32(wide_last, _mm512_set1_epi64(int32_t(steps.dv))));
        // Unwrapped: both ends in 0..2^32 - 1, so no bit above the low 32 is set.
        const V high = _mm512_set1_epi64(int64_t(0xFFFFFFFF00000000u));
        const __mmask8 unwrapped = _mm512_testn_epi64_mask(_mm512_or_si512(u_end, v_end), high);
        const int64_t up = RowsUp(steps.dv);
        const V width = _mm512_set1_epi64(steps.width);
        const V left = _mm512_set1_epi64(steps.window_left);
        // Rows at most 2^16 + 2 and widths below 2^32: the low 32 bits of each multiply's
        // operands are the whole values.
        const V row_low = _mm512_sub_epi64(_mm512_srli_epi64(_mm512_min_epi64(v_end, wide_v), 16), _mm512_set1_epi64(up));
        const V row_high = _mm512_add_epi64(_mm512_srli_epi64(_mm512_max_epi64(v_end, wide_v), 16),
                                            _mm512_set1_epi64(kRows - 1 - up));
        const V start = _mm512_sub_epi64(
            _mm512_add_epi64(_mm512_mul_epi32(row_low, width), _mm512_srli_epi64(_mm512_min_epi64(u_end, wide_u), 16)), left);
        const V end = _mm512_add_epi64(
            _mm512_add_epi64(_mm512_mul_epu32(row_high, width), _mm512_srli_epi64(_mm512_max_epi64(u_end, wide_u), 16)),
            _mm512_sub_epi64(_mm512_set1_epi64(kColumns), left));
        const __mmask8 inside = _mm512_mask_cmpge_epi64_mask(unwrapped, start, _mm512_setzero_si512());
        return _mm512_mask_cmple_epi64_mask(inside, end, _mm512_set1_epi64(steps.pixel_count));
    }

    // Sixteen texels of the window `rows` rows on from the group's first, from its first
    // (half 0) or its seventeenth texel (half 1).
    static V Load(const int* window, int rows, const Steps& steps, int half) {
        return _mm512_loadu_si512(window + rows * steps.window_down + half * 16);
    }

    // The kColumns texels of a window, picked by the low bits of index.
    static V Pick(const int* window, int rows, const Steps& steps, V index) {
        if constexpr (kColumns == 16) return _mm512_permutexvar_epi32(index, Load(window, rows, steps, 0));
        return _mm512_permutex2var_epi32(Load(window, rows, steps, 0), index, Load(window, rows, steps, 1));
    }

    static V Sample(const Steps& steps, const int* bits, V, V lane_u, V lane_v, Mask) {
        const V columns = ShiftRight(lane_u, 16);
        // The first lane's row x width + column in one multiply-add of its 16-bit halves.
        const __m128i row_column = _mm_blend_epi16(_mm512_castsi512_si128(lane_v), _mm512_castsi512_si128(columns), 0x55);
        const uint32_t first =
            uint32_t(_mm_cvtsi128_si32(_mm_madd_epi16(row_column, _mm512_castsi512_si128(steps.width_pairs))));
        // No less than window_left where the span fits: unsigned, the offset needs no sign.
        const int* const window = bits + (first - steps.window_left);
        // Column + kColumns x row, less the first lane's, plus window_left: the column within
        // the window in the low bits, and above them the rows on from the first window.
        V lanes = columns;
        if constexpr (kRows > 1) lanes = _mm512_add_epi32(lanes, _mm512_slli_epi32(ShiftRight(lane_v, 16), kColumnBits));
        const V index = _mm512_add_epi32(_mm512_sub_epi32(lanes, _mm512_broadcastd_epi32(_mm512_castsi512_si128(lanes))),
                                         steps.window_left_lanes);
        if constexpr (kRows == 1) {
            return Pick(window, 0, steps, index);
        } else {
            // A lane on the next row in the direction of dv has the bit above the column set,
            // whichever the sign of dv; two rows on, only the bit above that.
            const Mask second = _mm512_test_epi32_mask(index, Set(uint32_t(kColumns)));
            V texels;
            if constexpr (kColumns == 16) {
                texels = _mm512_permutex2var_epi32(Load(window, 0, steps, 0), index, Load(window, 1, steps, 0));
            } else {
                texels = _mm512_mask_mov_epi32(Pick(window, 0, steps, index), second, Pick(window, 1, steps, index));
            }
            if constexpr (kRows == 3) {
                const Mask third = _kandn_mask16(second, _mm512_test_epi32_mask(index, Set(uint32_t(2 * kColumns))));
                texels = _mm512_mask_mov_epi32(texels, third, Pick(window, 2, steps, index));
            }
            return texels;
        }
    }
};

inline void HandBack(uint32_t* pixel, V source, int32_t count, ComposeGroup compose) {
    alignas(64) uint32_t texels[16];
    _mm512_store_si512(texels, source);
    compose(pixel, texels, count);
}

// The pixels of a span of weighed texels that its groups left because they were translucent,
// drawn by the per-pixel code with their plain texels. The span's other pixels are opaque now,
// those drawn over included, and the texels that leave their pixel are passed over as before.
// The span's sampler reads the plain texels at the same places.
template <class Sampler>
[[gnu::noinline]] void DrawOverTranslucent(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v,
                                           ComposeGroup compose) {
    const Constants& k = steps.constants;
    V lane_u = _mm512_add_epi32(Set(u), steps.lane_du);
    V lane_v = _mm512_add_epi32(Set(v), steps.lane_dv);
    for (int32_t left = count; left > 0; left -= 16) {
        const Mask run = left >= 16 ? Mask(0xFFFF) : Mask((1u << left) - 1);
        const V source = Sampler::Sample(steps, steps.plain, _mm512_setzero_si512(), lane_u, lane_v, run);
        // The lanes drawn: a texel weighs to one that leaves its pixel for alpha 8 or less.
        const Mask drawn = _mm512_mask_cmpgt_epu32_mask(run, source, k.drawn_floor);
        const Mask translucent = _mm512_mask_cmplt_epu32_mask(drawn, _mm512_maskz_loadu_epi32(run, pixel), k.opaque);
        if (translucent != 0) {
            alignas(64) uint32_t texels[16];
            _mm512_store_si512(texels, source);
            // One call for each run of translucent lanes and lanes that leave their pixels (which
            // the per-pixel code leaves too), from a translucent lane to a translucent lane: a
            // group over translucent pixels alone takes one.
            const unsigned may_cover = translucent | (run & ~drawn);
            for (unsigned lanes = translucent; lanes != 0;) {
                const int lane = __builtin_ctz(lanes);
                // The lanes from this one to the first that may not be covered (at most 16).
                const unsigned covered = ((1u << __builtin_ctz(~(may_cover >> lane))) - 1) << lane;
                const int length = 32 - __builtin_clz(lanes & covered) - lane;
                compose(pixel + lane, texels + lane, length);
                lanes &= ~covered;
            }
        }
        lane_u = _mm512_add_epi32(lane_u, steps.group_du);
        lane_v = _mm512_add_epi32(lane_v, steps.group_dv);
        pixel += 16;
    }
}

// The groups of a span, the last one cut to the span by its lane mask. A group turned down
// goes to the per-pixel code. Every group has the cache line two rows below its first pixel on
// its way, the span's last pixel that of its own. True where weighed texels passed over
// translucent pixels, which DrawOverTranslucent then draws.
template <class Dest, class Sampler>
inline bool DrawGroups(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, ComposeGroup compose) {
    V lane_u = _mm512_add_epi32(Set(u), steps.lane_du);
    V lane_v = _mm512_add_epi32(Set(v), steps.lane_dv);
    V drawn_over = _mm512_set1_epi32(-1);
    FetchAhead(steps, pixel + count - 1);
    // Two groups a turn: the loop's own count, test and steps are made once for both (RGB888
    // groups, which have no branch of their own, draw ~7% faster; ARGB ones ~1%).
#pragma GCC unroll 2
    for (int32_t left = count; left > 0; left -= 16) {
        FetchAhead(steps, pixel);
        const bool whole = left >= 16;
        const Mask run = whole ? Mask(0xFFFF) : Mask((1u << left) - 1);
        const V source = Sampler::Sample(steps, steps.bits, steps.blank, lane_u, lane_v, run);
        if constexpr (Dest::kWeighed) {
            ComposeWeighedOf16(pixel, source, run, steps.constants, drawn_over);
        } else if (!ComposeGroupOf16<Dest>(pixel, source, run, steps.constants)) [[unlikely]] {
            HandBack(pixel, source, whole ? 16 : left, compose);
        }
        lane_u = _mm512_add_epi32(lane_u, steps.group_du);
        lane_v = _mm512_add_epi32(lane_v, steps.group_dv);
        pixel += 16;
    }
    if constexpr (Dest::kWeighed) return _mm512_cmplt_epu32_mask(drawn_over, steps.constants.opaque) != 0;
    return false;
}

// A span through the sampler: its groups, then the translucent pixels they passed over.
template <class Dest, class Sampler>
inline void DrawSpan(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, ComposeGroup compose) {
    if (DrawGroups<Dest, Sampler>(steps, pixel, count, u, v, compose)) [[unlikely]]
        DrawOverTranslucent<Sampler>(steps, pixel, count, u, v, compose);
}

// A span through the window sampler where it fits, else by gathers.
template <class Dest, class Window>
inline void DrawAnySpan(const Steps& steps, uint32_t* pixel, int32_t count, uint32_t u, uint32_t v, ComposeGroup compose) {
    if (Window::Fits(steps, count, u, v)) {
        DrawSpan<Dest, Window>(steps, pixel, count, u, v, compose);
    } else {
        DrawSpan<Dest, GatherSpan>(steps, pixel, count, u, v, compose);
    }
}

// The samplers, narrowest first: windows of 16 columns and one to three rows, of 32 columns
// and one to three rows, gathers.
enum SamplerKind { kRow16, kTwoRows16, kThreeRows16, kRow32, kTwoRows32, kThreeRows32, kGathers };

// The narrowest sampler for steps (du, dv): one whose windows take the columns and rows a group
// of sixteen lanes reaches past its first lane's, whatever fraction that lane starts at. One
// computation instead of a test for each sampler. The windows are placed by 16-bit rows and
// columns: wider or taller textures take gathers.
inline int SamplerOf(uint32_t du, uint32_t dv, const FillerTexture& texture) {
    if (texture.width > 32767 || texture.pixel_count > uint64_t(32768) * uint64_t(texture.width)) return kGathers;
    const int64_t across = int32_t(du) < 0 ? -int64_t(int32_t(du)) : int64_t(int32_t(du));
    const int64_t down = int32_t(dv) < 0 ? -int64_t(int32_t(dv)) : int64_t(int32_t(dv));
    const int64_t columns = (15 * across + 0xFFFF) >> 16;
    const int64_t rows = (15 * down + 0xFFFF) >> 16;
    if (rows > 2 || columns > 31) return kGathers;
    return int(rows) + (columns > 15 ? kRow32 : kRow16);
}

// The triangle's constants for the sampler of the given kind; weighed: the samplers read the
// weighed texels.
inline Steps MakeSteps(uint32_t du, uint32_t dv, const FillerTexture& texture, std::ptrdiff_t ahead, int kind,
                       bool weighed) {
    const V lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Where du runs leftwards, a group's windows start kColumns - 1 columns left of its first
    // lane's texel.
    const uint32_t left = int32_t(du) >= 0 || kind == kGathers ? 0u : kind < kRow32 ? 15u : 31u;
    const std::ptrdiff_t down = int32_t(dv) < 0 ? -std::ptrdiff_t(texture.width) : std::ptrdiff_t(texture.width);
    return Steps{_mm512_mullo_epi32(lane, Set(du)),
                 _mm512_mullo_epi32(lane, Set(dv)),
                 Set(du * 16),
                 Set(dv * 16),
                 du,
                 dv,
                 uint32_t(texture.width),
                 texture.pixel_count,
                 reinterpret_cast<const int*>(weighed ? texture.weighed : texture.bits),
                 reinterpret_cast<const int*>(texture.bits),
                 weighed ? Set(0xFF000000u) : _mm512_setzero_si512(),
                 ahead,
                 left,
                 down,
                 Set(left),
                 Set(uint32_t(texture.width) << 16 | 1u),
                 Constants{}};
}

// Where the steps allow no windows at all.
struct NoWindow : GatherSpan {
    static bool Fits(const Steps&, int32_t, uint32_t, uint32_t) { return false; }
    static Mask FitsEach(const Steps&, V, V, V, int32_t) { return 0; }
};

// The sampler of each kind.
template <int kKind>
using SamplerOfKind = std::conditional_t<
    kKind == kGathers, NoWindow,
    WindowSpan<kKind % 3 + 1, kKind < kRow32 ? 16 : 32>>;

// draw(steps, sampler) with the narrowest window sampler the steps allow.
template <class Draw>
inline void WithSampler(uint32_t du, uint32_t dv, const FillerTexture& texture, std::ptrdiff_t ahead, bool weighed,
                        Draw&& draw) {
    const int kind = SamplerOf(du, dv, texture);
    const Steps steps = MakeSteps(du, dv, texture, ahead, kind, weighed);
    switch (kind) {
        case kRow16: return draw(steps, SamplerOfKind<kRow16>{});
        case kTwoRows16: return draw(steps, SamplerOfKind<kTwoRows16>{});
        case kThreeRows16: return draw(steps, SamplerOfKind<kThreeRows16>{});
        case kRow32: return draw(steps, SamplerOfKind<kRow32>{});
        case kTwoRows32: return draw(steps, SamplerOfKind<kTwoRows32>{});
        case kThreeRows32: return draw(steps, SamplerOfKind<kThreeRows32>{});
        default: return draw(steps, SamplerOfKind<kGathers>{});
    }
}

template <class Dest>
void PointSpans(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv, const FillerTexture& texture,
                ComposeGroup compose, std::ptrdiff_t ahead) {
    if constexpr (std::is_same_v<Dest, Argb>) {
        if (texture.weighed != nullptr) return PointSpans<ArgbWeighed>(spans, span_count, du, dv, texture, compose, ahead);
    }
    WithSampler(du, dv, texture, ahead, Dest::kWeighed, [&](const Steps& steps, auto window) {
        for (const PointSpan* span = spans; span != spans + span_count; ++span)
            DrawAnySpan<Dest, decltype(window)>(steps, span->pixel, span->count, span->u, span->v, compose);
    });
}

// Lanes of (p x q) >> 16 on the full 64-bit products, low 32 bits kept.
inline V Mul16(V p, V q) {
    const V even = _mm512_srli_epi64(_mm512_mul_epi32(p, q), 16);
    const V odd = _mm512_slli_epi64(_mm512_mul_epi32(_mm512_srli_epi64(p, 32), _mm512_srli_epi64(q, 32)), 16);
    return _mm512_mask_blend_epi32(Mask(0xAAAA), even, odd);
}

// The first whole texel position at or after each lane's.
inline V CeilFixed(V value) { return _mm512_and_si512(_mm512_add_epi32(value, Set(0xFFFFu)), Set(0xFFFF0000u)); }

// The spans of sixteen rows at a time, each lane one row, as the walk computes them one by one.
// The rows on either side of the middle corner share the blocks of sixteen. One function for
// each sampler, so that each keeps its own registers.
template <class Dest, int kKind>
[[gnu::noinline]] void TriangleRowsWith(const TriangleRows& triangle, const FillerTexture& texture, ComposeGroup compose,
                                        std::ptrdiff_t ahead) {
    using Window = SamplerOfKind<kKind>;
    const RowRun& run = triangle.run;
    // Made here, not by the caller: steps that no pixel store can reach stay in registers.
    const Steps steps = MakeSteps(run.du, run.dv, texture, ahead, kKind, Dest::kWeighed);
    const V lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const V lane_x_long = _mm512_mullo_epi32(lane, Set(uint32_t(run.slope_x)));
    const V lane_x_upper = _mm512_mullo_epi32(lane, Set(uint32_t(run.slope_short)));
    const V lane_x_lower = _mm512_mullo_epi32(lane, Set(uint32_t(triangle.lower_slope)));
    const V lane_u = _mm512_mullo_epi32(lane, Set(run.slope_u));
    const V lane_v = _mm512_mullo_epi32(lane, Set(run.slope_v));
    for (int32_t first = 0; first < run.rows; first += 16) {
        const uint32_t k = uint32_t(first);
        const V x_long = _mm512_add_epi32(Set(uint32_t(run.x_long) + k * uint32_t(run.slope_x)), lane_x_long);
        V x_short = _mm512_add_epi32(Set(uint32_t(run.x_short) + k * uint32_t(run.slope_short)), lane_x_upper);
        // The rows from the middle corner's on end on the lower short edge.
        const int32_t upper = triangle.upper_rows - first;
        if (upper < 16) {
            const Mask upper_lanes = upper <= 0 ? Mask(0) : Mask((1u << upper) - 1);
            const V x_lower =
                _mm512_add_epi32(Set(uint32_t(triangle.lower_x) + k * uint32_t(triangle.lower_slope)), lane_x_lower);
            x_short = _mm512_mask_blend_epi32(upper_lanes, x_lower, x_short);
        }
        const V left = run.long_is_left ? x_long : x_short;
        const V right = run.long_is_left ? x_short : x_long;
        const V x0 = _mm512_max_epi32(CeilFixed(left), Set(uint32_t(run.column_first)));
        const V count = _mm512_srai_epi32(
            _mm512_sub_epi32(_mm512_min_epi32(CeilFixed(right), Set(uint32_t(run.column_end))), x0), 16);
        const V dx = _mm512_sub_epi32(x0, x_long);
        const V u = _mm512_add_epi32(_mm512_add_epi32(Set(run.u + k * run.slope_u), lane_u), Mul16(Set(run.du), dx));
        const V v = _mm512_add_epi32(_mm512_add_epi32(Set(run.v + k * run.slope_v), lane_v), Mul16(Set(run.dv), dx));
        alignas(64) int32_t columns[16];
        alignas(64) int32_t counts[16];
        alignas(64) uint32_t us[16];
        alignas(64) uint32_t vs[16];
        _mm512_store_si512(columns, _mm512_srai_epi32(x0, 16));
        _mm512_store_si512(counts, count);
        _mm512_store_si512(us, u);
        _mm512_store_si512(vs, v);
        const int32_t rows = run.rows - first < 16 ? run.rows - first : 16;
        const unsigned fits = Window::FitsEach(steps, count, u, v, rows);
        uint32_t* row = run.row + std::ptrdiff_t(first) * run.stride;
        for (int32_t i = 0; i < rows; ++i, row += run.stride) {
            if (counts[i] <= 0) continue;
            if ((fits >> i) & 1u) {
                DrawSpan<Dest, Window>(steps, row + columns[i], counts[i], us[i], vs[i], compose);
            } else {
                DrawSpan<Dest, GatherSpan>(steps, row + columns[i], counts[i], us[i], vs[i], compose);
            }
        }
    }
}

template <class Dest, int... kKinds>
constexpr WideTriangleRows kTriangleRowsWith[] = {&TriangleRowsWith<Dest, kKinds>...};

template <class Dest>
constexpr const WideTriangleRows* kTriangleRowsOf =
    kTriangleRowsWith<Dest, kRow16, kTwoRows16, kThreeRows16, kRow32, kTwoRows32, kThreeRows32, kGathers>;

// The triangle's constants are made once for all its rows, and its sampler chosen by one
// computation and one call. ARGB takes the texels weighed where they are.
template <class Dest>
void TriangleRowRuns(const TriangleRows& triangle, const FillerTexture& texture, ComposeGroup compose,
                     std::ptrdiff_t ahead) {
    const WideTriangleRows* const kernels =
        std::is_same_v<Dest, Argb> && texture.weighed != nullptr ? kTriangleRowsOf<ArgbWeighed> : kTriangleRowsOf<Dest>;
    kernels[SamplerOf(triangle.run.du, triangle.run.dv, texture)](triangle, texture, compose, ahead);
}

// One half of a triangle: a triangle whose rows all end on one short edge.
template <class Dest>
void RowRuns(const RowRun& run, const FillerTexture& texture, ComposeGroup compose, std::ptrdiff_t ahead) {
    TriangleRowRuns<Dest>(TriangleRows{run, run.rows, run.x_short, run.slope_short}, texture, compose, ahead);
}

constexpr WidePointRuns kRuns{&PointSpans<Argb>, &PointSpans<Rgb888>, true, &RowRuns<Argb>, &RowRuns<Rgb888>, true};
constexpr WideTriangleKernels kTriangles{&TriangleRowRuns<Argb>, &TriangleRowRuns<Rgb888>};

bool HasAvx512() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"); }

}  // namespace

const WidePointRuns* Avx512PointRuns() { return HasAvx512() ? &kRuns : nullptr; }

const WideTriangleKernels* Avx512TriangleRows() { return HasAvx512() ? &kTriangles : nullptr; }

}  // namespace Fw::triangles

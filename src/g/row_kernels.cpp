#include "g/row_kernels.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

#include "g/pixel.h"

namespace kolta::g::detail {

const RowKernels* avx2_row_kernels();

namespace {

using V = __m128i;
constexpr int32_t kLanes = 4;

inline V load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
inline void store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
inline V set32(uint32_t x) { return _mm_set1_epi32(int32_t(x)); }
inline V set16(uint16_t x) { return _mm_set1_epi16(int16_t(x)); }
inline V zero_v() { return _mm_setzero_si128(); }
inline V or_(V a, V b) { return _mm_or_si128(a, b); }
inline V and_(V a, V b) { return _mm_and_si128(a, b); }
inline V add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
inline V sub32(V a, V b) { return _mm_sub_epi32(a, b); }
inline V cmpeq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
inline V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
inline V mulhi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
template <int N>
inline V srli16(V v) { return _mm_srli_epi16(v, N); }
template <int N>
inline V slli16(V v) { return _mm_slli_epi16(v, N); }
template <int N>
inline V srai16(V v) { return _mm_srai_epi16(v, N); }
template <int N>
inline V srli32(V v) { return _mm_srli_epi32(v, N); }
template <int N>
inline V slli32(V v) { return _mm_slli_epi32(v, N); }
inline V unpack_lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
inline V unpack_hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
inline V unpack_lo16(V a, V b) { return _mm_unpacklo_epi16(a, b); }
inline V unpack_hi16(V a, V b) { return _mm_unpackhi_epi16(a, b); }
inline V unpack_lo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
inline V unpack_hi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
inline V packus16(V a, V b) { return _mm_packus_epi16(a, b); }
// The low 16 bits of every 32-bit lane of a, then of b (sign-extended so that the signed
// pack keeps them exactly).
inline V pack_low16(V a, V b) {
    return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16), _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
}
// 16-bit pixels ordered so that unpack_lo16 and unpack_hi16 give the first and the second half.
inline V order_for_unpack16(V v) { return v; }
// 16-bit lanes of 0 to 255 narrowed to 5 and 6 bits.
inline V narrow5_16(V v) { return srli16<11>(add16(mullo16(v, set16(249)), set16(1014))); }
inline V narrow6_16(V v) { return srli16<10>(add16(mullo16(v, set16(253)), set16(505))); }

#include "g/row_kernels.inc"

const RowKernels kPlain = {draw_8888_plain,           draw_8888_to_565_plain,   blend_8888_plain,
                           lerp_565_plain,            convert_8888_to_565_plain, convert_565_to_8888_plain};

constexpr bool matches_the_depth_tables() {
    for (uint32_t v = 0; v < 256; ++v) {
        if (narrow5(v) != DepthTable<8, 5>::values[v] || narrow6(v) != DepthTable<8, 6>::values[v]) return false;
        if (v < 32 && widen5(v) != DepthTable<5, 8>::values[v]) return false;
        if (v < 64 && widen6(v) != DepthTable<6, 8>::values[v]) return false;
    }
    return true;
}
static_assert(matches_the_depth_tables());

const RowKernels& choose() {
    if (const RowKernels* wide = avx2_row_kernels()) return *wide;
    return kKernels;
}

}  // namespace

const RowKernels& row_kernels() {
    static const RowKernels& chosen = choose();
    return chosen;
}

const RowKernels& sse2_row_kernels() { return kKernels; }

const RowKernels& plain_row_kernels() { return kPlain; }

}  // namespace kolta::g::detail

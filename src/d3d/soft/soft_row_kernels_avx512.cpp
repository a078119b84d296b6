// The row kernels in AVX-512 (F and BW), sixteen pixels a group. This file alone is compiled
// for AVX-512 (see the build); it includes no header with inline code shared with the rest of
// the program, and its kernels run only after the processor is found to have it.
// GCC's AVX-512 intrinsics pass an undefined vector as the unused merge source, which its own
// flow analysis then reports as (maybe) uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#include <cstdint>

#include "d3d/soft/soft_row_kernels.h"

namespace kolta::g::d3d::soft {

namespace {

using V = __m512i;
constexpr int kLanes = 16;

inline V load(const uint32_t* p) { return _mm512_loadu_si512(p); }
inline void store(uint32_t* p, V v) { _mm512_storeu_si512(p, v); }
// The first count (below kLanes) words, by masked loads and stores that touch no word past them.
inline __mmask16 lanes_below(int count) { return __mmask16((1u << count) - 1u); }
inline V load_part(const uint32_t* p, int count) { return _mm512_maskz_loadu_epi32(lanes_below(count), p); }
inline void store_part(uint32_t* p, V v, int count) { _mm512_mask_storeu_epi32(p, lanes_below(count), v); }
inline V set32(int x) { return _mm512_set1_epi32(x); }
inline V set16(int16_t x) { return _mm512_set1_epi16(x); }
inline V zero_v() { return _mm512_setzero_si512(); }
inline V or_(V a, V b) { return _mm512_or_si512(a, b); }
inline V and_(V a, V b) { return _mm512_and_si512(a, b); }
inline V add16(V a, V b) { return _mm512_add_epi16(a, b); }
inline V mullo16(V a, V b) { return _mm512_mullo_epi16(a, b); }
inline V unpack_lo8(V a, V b) { return _mm512_unpacklo_epi8(a, b); }
inline V unpack_hi8(V a, V b) { return _mm512_unpackhi_epi8(a, b); }
inline V packus16(V a, V b) { return _mm512_packus_epi16(a, b); }
inline V addus8(V a, V b) { return _mm512_adds_epu8(a, b); }
inline bool all_equal32(V a, V b) { return _mm512_cmpeq_epi32_mask(a, b) == 0xFFFF; }
inline V xor_(V a, V b) { return _mm512_xor_si512(a, b); }
inline V mulhi16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
inline V max_u8(V a, V b) { return _mm512_max_epu8(a, b); }
inline V cmpeq32(V a, V b) { return _mm512_maskz_set1_epi32(_mm512_cmpeq_epi32_mask(a, b), -1); }
// ~a & b.
inline V andnot_(V a, V b) { return _mm512_andnot_si512(a, b); }
inline V sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
// Each pixel's alpha of 16-bit channels (as unpack_lo8 / unpack_hi8 give them) in all four of its lanes.
inline V alpha16(V x) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(x, 0xFF), 0xFF); }
// Each pixel's top byte in the four 16-bit lanes of its channels, for the low and the high
// pixels of every 128-bit lane (as unpack_lo8 / unpack_hi8 order them): one byte shuffle each.
inline void top_byte16(V s, V& lo, V& hi) {
    // Bytes 3, -1 four times then 7, -1 four times in each 128-bit lane; 11 and 15 for the high.
    const V low = _mm512_setr4_epi32(int(0xFF03FF03u), int(0xFF03FF03u), int(0xFF07FF07u), int(0xFF07FF07u));
    const V high = _mm512_setr4_epi32(int(0xFF0BFF0Bu), int(0xFF0BFF0Bu), int(0xFF0FFF0Fu), int(0xFF0FFF0Fu));
    lo = _mm512_shuffle_epi8(s, low);
    hi = _mm512_shuffle_epi8(s, high);
}

#include "d3d/soft/soft_row_kernels.inc"

}  // namespace

const RowKernels* avx512_row_kernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? &kKernels : nullptr;
}

}  // namespace kolta::g::d3d::soft

// The raster row kernels in AVX2. This file alone is compiled for AVX2 (see the build); it
// includes no header with inline code shared with the rest of the program, and its
// kernels run only after the processor is found to have AVX2.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "g/row_kernels.h"

namespace kolta::g::detail {

namespace {

using V = __m256i;
constexpr int32_t kLanes = 8;

inline V load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
inline void store(uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
inline V set32(uint32_t x) { return _mm256_set1_epi32(int32_t(x)); }
inline V set16(uint16_t x) { return _mm256_set1_epi16(int16_t(x)); }
inline V zero_v() { return _mm256_setzero_si256(); }
inline V or_(V a, V b) { return _mm256_or_si256(a, b); }
inline V and_(V a, V b) { return _mm256_and_si256(a, b); }
inline V add16(V a, V b) { return _mm256_add_epi16(a, b); }
inline V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
inline V sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
inline V cmpeq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
inline V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
inline V mulhi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
template <int N>
inline V srli16(V v) { return _mm256_srli_epi16(v, N); }
template <int N>
inline V slli16(V v) { return _mm256_slli_epi16(v, N); }
template <int N>
inline V srai16(V v) { return _mm256_srai_epi16(v, N); }
template <int N>
inline V srli32(V v) { return _mm256_srli_epi32(v, N); }
template <int N>
inline V slli32(V v) { return _mm256_slli_epi32(v, N); }
inline V unpack_lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
inline V unpack_hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
inline V unpack_lo16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
inline V unpack_hi16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
inline V unpack_lo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
inline V unpack_hi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
inline V packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
// The low 16 bits of every 32-bit lane of a, then of b. The pack works within each 128-bit
// half; the quarter permutation puts the pixels back in order.
inline V pack_low16(V a, V b) {
    const V low = set32(0xFFFF);
    return _mm256_permute4x64_epi64(_mm256_packus_epi32(and_(a, low), and_(b, low)), 0xD8);
}
// 16-bit pixels ordered so that unpack_lo16 and unpack_hi16 (each within its 128-bit half)
// give the first and the second half.
inline V order_for_unpack16(V v) { return _mm256_permute4x64_epi64(v, 0xD8); }
// 16-bit lanes of 0 to 255 narrowed to 5 and 6 bits: (v * m + 2^14) >> 15 rounds as the
// depth tables do for these factors.
inline V narrow5_16(V v) { return _mm256_mulhrs_epi16(v, set16(3984)); }
inline V narrow6_16(V v) { return _mm256_mulhrs_epi16(v, set16(8095)); }

#include "g/row_kernels.inc"

}  // namespace

const RowKernels* avx2_row_kernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &kKernels : nullptr;
}

}  // namespace kolta::g::detail

// The row kernels in AVX2. This file alone is compiled for AVX2 (see the build); it
// includes no header with inline code shared with the rest of the program, and its
// kernels run only after the processor is found to have AVX2.
#include <immintrin.h>

#include <cstdint>

#include "d3d/soft/soft_row_kernels.h"

namespace kolta::g::d3d::soft {

namespace {

using V = __m256i;
constexpr int kLanes = 8;

inline V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
inline void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
inline V set32(int x) { return _mm256_set1_epi32(x); }
inline V set16(int16_t x) { return _mm256_set1_epi16(x); }
inline V zero_v() { return _mm256_setzero_si256(); }
inline V or_(V a, V b) { return _mm256_or_si256(a, b); }
inline V and_(V a, V b) { return _mm256_and_si256(a, b); }
inline V add16(V a, V b) { return _mm256_add_epi16(a, b); }
inline V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
inline V srli16(V a, int n) { return _mm256_srli_epi16(a, n); }
inline V srli32(V a, int n) { return _mm256_srli_epi32(a, n); }
inline V slli32(V a, int n) { return _mm256_slli_epi32(a, n); }
inline V sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
inline V unpack_lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
inline V unpack_hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
inline V unpack_lo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
inline V unpack_hi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
inline V packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
inline V addus8(V a, V b) { return _mm256_adds_epu8(a, b); }
inline bool all_equal32(V a, V b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1; }

#include "d3d/soft/soft_row_kernels.inc"

}  // namespace

const RowKernels* avx2_row_kernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &kKernels : nullptr;
}

}  // namespace kolta::g::d3d::soft

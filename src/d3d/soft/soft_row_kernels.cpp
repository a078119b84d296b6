#include "d3d/soft/soft_row_kernels.h"

#include <emmintrin.h>

namespace kolta::g::d3d::soft {

const RowKernels* avx2_row_kernels();

namespace {

using V = __m128i;
constexpr int kLanes = 4;

inline V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
inline void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
inline V set32(int x) { return _mm_set1_epi32(x); }
inline V set16(int16_t x) { return _mm_set1_epi16(x); }
inline V zero_v() { return _mm_setzero_si128(); }
inline V or_(V a, V b) { return _mm_or_si128(a, b); }
inline V and_(V a, V b) { return _mm_and_si128(a, b); }
inline V add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
inline V srli16(V a, int n) { return _mm_srli_epi16(a, n); }
inline V srli32(V a, int n) { return _mm_srli_epi32(a, n); }
inline V slli32(V a, int n) { return _mm_slli_epi32(a, n); }
inline V sub32(V a, V b) { return _mm_sub_epi32(a, b); }
inline V unpack_lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
inline V unpack_hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
inline V unpack_lo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
inline V unpack_hi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
inline V packus16(V a, V b) { return _mm_packus_epi16(a, b); }
inline V addus8(V a, V b) { return _mm_adds_epu8(a, b); }
inline bool all_equal32(V a, V b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF; }

#include "d3d/soft/soft_row_kernels.inc"

const RowKernels& choose() {
    if (const RowKernels* wide = avx2_row_kernels())
        return *wide;
    return kKernels;
}

}  // namespace

const RowKernels& row_kernels() {
    static const RowKernels& chosen = choose();
    return chosen;
}

const RowKernels& sse2_row_kernels() { return kKernels; }

void fill_row(uint32_t* dst, uint32_t color, int n) { row_kernels().fill(dst, color, n); }

}  // namespace kolta::g::d3d::soft

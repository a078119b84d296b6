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
// The first count (below kLanes) words, by masked loads and stores that touch no word past them.
inline V lanes_below(int count) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
inline V load_part(const uint32_t* p, int count) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes_below(count));
}
inline void store_part(uint32_t* p, V v, int count) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes_below(count), v);
}
inline V set32(int x) { return _mm256_set1_epi32(x); }
inline V set16(int16_t x) { return _mm256_set1_epi16(x); }
inline V zero_v() { return _mm256_setzero_si256(); }
inline V or_(V a, V b) { return _mm256_or_si256(a, b); }
inline V and_(V a, V b) { return _mm256_and_si256(a, b); }
inline V add16(V a, V b) { return _mm256_add_epi16(a, b); }
inline V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
inline V unpack_lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
inline V unpack_hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
inline V packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
inline V addus8(V a, V b) { return _mm256_adds_epu8(a, b); }
inline bool all_equal32(V a, V b) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1; }
inline V xor_(V a, V b) { return _mm256_xor_si256(a, b); }
inline V mulhi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
inline V max_u8(V a, V b) { return _mm256_max_epu8(a, b); }
inline V cmpeq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
// ~a & b.
inline V andnot_(V a, V b) { return _mm256_andnot_si256(a, b); }
inline V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
// Each pixel's alpha of 16-bit channels (as unpack_lo8 / unpack_hi8 give them) in all four of its lanes.
inline V alpha16(V x) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF); }
// Each pixel's top byte in the four 16-bit lanes of its channels, for the low and the high
// pixels of every 128-bit lane (as unpack_lo8 / unpack_hi8 order them): one byte shuffle each.
inline void top_byte16(V s, V& lo, V& hi) {
    const V low = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3, -1, 3,
                                   -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const V high = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11, -1,
                                    11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    lo = _mm256_shuffle_epi8(s, low);
    hi = _mm256_shuffle_epi8(s, high);
}

#include "d3d/soft/soft_row_kernels.inc"

}  // namespace

const RowKernels* avx2_row_kernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &kKernels : nullptr;
}

}  // namespace kolta::g::d3d::soft

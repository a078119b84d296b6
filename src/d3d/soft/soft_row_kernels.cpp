#include "d3d/soft/soft_row_kernels.h"

#include <emmintrin.h>

namespace kolta::g::d3d::soft {

namespace {

using V = __m128i;
constexpr int kLanes = 4;

inline V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
inline void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
// The first count (below kLanes) words through a group of its own.
inline V load_part(const uint32_t* p, int count) {
    alignas(16) uint32_t words[kLanes] = {};
    for (int k = 0; k < count; ++k)
        words[k] = p[k];
    return _mm_load_si128(reinterpret_cast<const V*>(words));
}
inline void store_part(uint32_t* p, V v, int count) {
    alignas(16) uint32_t words[kLanes];
    _mm_store_si128(reinterpret_cast<V*>(words), v);
    for (int k = 0; k < count; ++k)
        p[k] = words[k];
}
inline V set32(int x) { return _mm_set1_epi32(x); }
inline V set16(int16_t x) { return _mm_set1_epi16(x); }
inline V zero_v() { return _mm_setzero_si128(); }
inline V or_(V a, V b) { return _mm_or_si128(a, b); }
inline V and_(V a, V b) { return _mm_and_si128(a, b); }
inline V add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
inline V unpack_lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
inline V unpack_hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
inline V packus16(V a, V b) { return _mm_packus_epi16(a, b); }
inline V addus8(V a, V b) { return _mm_adds_epu8(a, b); }
inline bool all_equal32(V a, V b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF; }
inline V xor_(V a, V b) { return _mm_xor_si128(a, b); }
inline V mulhi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
inline V max_u8(V a, V b) { return _mm_max_epu8(a, b); }
inline V cmpeq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
// ~a & b.
inline V andnot_(V a, V b) { return _mm_andnot_si128(a, b); }
inline V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
// Each pixel's alpha of 16-bit channels (as unpack_lo8 / unpack_hi8 give them) in all four of its lanes.
inline V alpha16(V x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }
// Each pixel's top byte in the four 16-bit lanes of its channels, for the low and the high
// pixels (as unpack_lo8 / unpack_hi8 order them).
inline void top_byte16(V s, V& lo, V& hi) {
    V a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    lo = _mm_unpacklo_epi32(a, a);
    hi = _mm_unpackhi_epi32(a, a);
}

#include "d3d/soft/soft_row_kernels.inc"

const RowKernels& choose() {
    if (const RowKernels* widest = avx512_row_kernels())
        return *widest;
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

#pragma once
// Row kernels of the software device: runs of 32-bit 0xAARRGGBB pixels stored, blended
// or modulated several at a time (SSE2, or AVX2 or AVX-512 where the processor has it,
// chosen once at run time). They give exactly the bits of the per-pixel arithmetic in
// soft_color.h: every product of two channels is mul255's, sums saturate at 255.
// alpha_or is 0xFF000000 for targets that keep no alpha (read and written as opaque),
// else 0. Internal to the software device.
#include <cstddef>
#include <cstdint>

namespace kolta::g::d3d::soft {

// The kernels blend_rows runs over a block of rows: copy, alpha and additive (of blend copies),
// premultiplied and alpha_max.
enum class RowBlend { copy, alpha, additive, premultiplied, alpha_max };

// A block of rows: rows rows of n pixels, the target's dst_stride and the colours' src_stride
// words apart; the target's rows fetchable from the first on may be fetched ahead.
struct RowBlock {
    uint32_t* dst;
    size_t dst_stride;
    const uint32_t* src;
    size_t src_stride;
    int n, rows;
    int fetchable;
};

struct RowKernels {
    // dst = color.
    void (*fill)(uint32_t* dst, uint32_t color, int n);
    // dst = src | alpha_or.
    void (*copy)(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_or);
    // SRCALPHA/INVSRCALPHA of colours given by their blend copies b (see blend_copy) over dst:
    // one stream read besides the target.
    void (*alpha)(uint32_t* dst, const uint32_t* b, int n, uint32_t alpha_or);
    // SRCALPHA/ONE of the same.
    void (*additive)(uint32_t* dst, const uint32_t* b, int n, uint32_t alpha_or);
    // One colour of premultiplied copy pm and alpha a, blended over dst (alpha or additive).
    void (*fill_alpha)(uint32_t* dst, uint32_t pm, uint32_t a, int n, uint32_t alpha_or);
    void (*fill_additive)(uint32_t* dst, uint32_t pm, int n, uint32_t alpha_or);
    // out = (mul255 of every channel of src by the same channel of k & keep) | set.
    void (*modulate)(uint32_t* out, const uint32_t* src, int n, uint32_t k, uint32_t keep, uint32_t set);
    // out = the blend copy of src: the colour channels premultiplied (mul255 by the alpha),
    // the alpha as it is, which the blends take for their factor.
    void (*blend_copy)(uint32_t* out, const uint32_t* src, int n);
    // alpha and additive for colours without their blend copy: the same bits as blend_copy
    // followed by alpha or additive.
    void (*alpha_straight)(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_or);
    void (*additive_straight)(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_or);
    // ONE/INVSRCALPHA: colours src, weighed by their alpha already, over dst.
    void (*premultiplied)(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_or);
    // alpha_straight on the colour channels, the larger of the two alphas kept (BLENDOP_MAX).
    void (*alpha_max)(uint32_t* dst, const uint32_t* src, int n, uint32_t alpha_or);
    // fill_alpha of colour c (premultiplied copy pm), the larger of the two alphas kept:
    // solid fills into render-target images.
    void (*fill_alpha_max)(uint32_t* dst, uint32_t pm, uint32_t c, int n, uint32_t alpha_or);
    // modulate of src by (k, keep, set) followed by alpha_straight of the colours over dst, in
    // one pass; keep_clear (0 or 1): where a colour's alpha is 0 the word of dst stays as it
    // was (an "alpha > 0" test on a target that keeps no alpha).
    void (*modulate_alpha)(uint32_t* dst, const uint32_t* src, int n, uint32_t k, uint32_t keep, uint32_t set,
                           uint32_t alpha_or, uint32_t keep_clear);
    // One of the kernels above, row after row of a block, the target's words two rows below
    // each row fetched ahead while it is drawn: the same bits as the kernel called row by row,
    // without a call and the kernel's set-up for every row of a sprite.
    void (*blend_rows)(RowBlend blend, const RowBlock& block, uint32_t alpha_or);
};

// The kernels for this processor: the widest it has.
const RowKernels& row_kernels();
// The kernels of each instruction set, the wider ones null where the processor lacks it
// (tests compare them all).
const RowKernels& sse2_row_kernels();
const RowKernels* avx2_row_kernels();
const RowKernels* avx512_row_kernels();  // F and BW

// dst = color for n pixels.
void fill_row(uint32_t* dst, uint32_t color, int n);

}  // namespace kolta::g::d3d::soft

#pragma once
// Row kernels of the raster library (internal to src/g): rows of pixels blended or converted
// several at a time (SSE2, or AVX2 where the processor has it, chosen once at run time).
// Each gives exactly the bits of the per-pixel rules in pixel.h: the truncated products of
// blend_channels, the rounding of the depth tables. Rows need no alignment.
#include <cstdint>

namespace kolta::g::detail {

struct RowKernels {
    // Rgba8888 pixels over 32-bit pixels with the same colour fields, by the source's alpha:
    // alpha 0 leaves a pixel, 255 copies the source whole, any other keeps its top byte.
    void (*draw_8888)(uint8_t* d, const uint8_t* s, int32_t count);
    // Rgba8888 pixels over Rgb565 pixels the same way (the source narrowed to 565 first).
    void (*draw_8888_to_565)(uint8_t* d, const uint8_t* s, int32_t count);
    // Rgbx8888 onto Rgbx8888 moved towards the source by k of 256 (k at most 256), the
    // destination's top byte kept.
    void (*blend_8888)(uint8_t* d, const uint8_t* s, int32_t count, uint32_t k);
    // Rgb565 onto Rgb565 moved towards the source by k of 256 (k at most 256), each field
    // d + ((s - d) * k >> 8) in signed arithmetic.
    void (*lerp_565)(uint8_t* d, const uint8_t* s, int32_t count, uint32_t k);
    // 32-bit pixels with 8-bit colour fields at 16, 8 and 0 written as Rgb565.
    void (*convert_8888_to_565)(uint8_t* d, const uint8_t* s, int32_t count);
    // Rgb565 pixels written as 32-bit ones: (d & keep) | the widened channels | set.
    void (*convert_565_to_8888)(uint8_t* d, const uint8_t* s, int32_t count, uint32_t keep, uint32_t set);
};

// The kernels for this processor.
const RowKernels& row_kernels();
// The SSE2 kernels and the plain per-pixel ones, whatever the processor (the tests compare
// every table with the rules of pixel.h).
const RowKernels& sse2_row_kernels();
const RowKernels& plain_row_kernels();

}  // namespace kolta::g::detail

#pragma once
// The wide kernels of textured rows: texture coordinates interpolated and texels sampled
// eight pixels at a time in AVX2, with the very float operations of the four-lane code, so
// the same bits. Declarations only: the kernels live in a file compiled for AVX2, which
// must not share inline code with the rest. Internal to the software device.
#include <cstdint>

namespace kolta::g::d3d::soft {

// What the interpolation of a triangle's rows needs (see TexturedRows).
struct RowInterpolation {
    double inv_area;
    double step0, step2;  // what edges 0 and 2 lose per pixel to the right
    float q[3], u[3], v[3];
};

// A stage's texture as the fast sampling sees it.
struct RowTexels {
    const uint32_t* texels;
    int width, height;
    bool linear;
    bool clamp_u, clamp_v;  // the addressing clamps coordinates to the edge texels
};

// The per-pixel sampling, for lanes near the texture's edges.
using SampleOne = uint32_t (*)(const void* stage, float u, float v);

// How halve_over draws its halved texels: faded by alpha fade (the colour channels times
// fade, the alpha channel, 255 in an opaque texel, times mul255(fade, fade)) and blended by
// that alpha over the target, as the row kernels' modulate_alpha does with opaque colours;
// when veiled, after the target took the row kernels' fill_alpha of veil_pm, veil_alpha.
struct HalvedOver {
    uint32_t fade;
    uint32_t alpha_or;  // as the row kernels take it
    bool veiled;
    uint32_t veil_pm, veil_alpha;
};

struct TexturedRowKernels {
    // u and v of n pixels from edge values e0 and e2 at the first one; writes up to n
    // rounded up to eight.
    void (*interpolate)(const RowInterpolation& r, int64_t e0, int64_t e2, int n, float* u, float* v);
    // The texels of n pixels at (u, v); lanes near the edges through slow(stage, u, v).
    void (*sample)(const RowTexels& t, const float* u, const float* v, int n, uint32_t* out, SampleOne slow,
                   const void* stage);
    // Pixels of rows top and bottom averaged two by two texels at even offsets (texels 2k,
    // 2k + 1 of both rows for pixel k), (sum + 2) / 4 per channel, for the pixels of [0, n) the
    // kernel takes; returns how many (the rest are the caller's).
    int (*halve)(const uint32_t* top, const uint32_t* bottom, int n, uint32_t* out);
    // The pixels of halve drawn over dst as how says, in one pass, for the pixels of [0, n)
    // from the first while the halved colours are opaque (by groups of eight); returns how
    // many (the rest are the caller's, dst untouched there).
    int (*halve_over)(const uint32_t* top, const uint32_t* bottom, int n, uint32_t* dst, const HalvedOver& how);
};

// Null where the processor lacks AVX2.
const TexturedRowKernels* avx2_textured_row_kernels();

}  // namespace kolta::g::d3d::soft

#pragma once
// Blended runs of 32-bit pixels eight at a time in AVX2 (sixteen in AVX-512), point-sampled (texel indices in vector
// lanes, texels read through windows loaded whole where the lanes lie close together) or bilinear.
// Internal to the fillers. Declarations only: the kernels live in files compiled for AVX2 or
// AVX-512, which must not share inline code with the rest.
#include <cstddef>
#include <cstdint>

#include "framework/triangles/triangle_fillers.h"

namespace Fw::triangles {

// Draws count pixels (at most sixteen) with the given texels by the per-pixel rule; the wide
// kernels hand back a group they cannot blend in lanes.
using ComposeGroup = void (*)(uint32_t* pixel, const uint32_t* texels, int32_t count);

// count pixels from pixel rightwards, the first sampled at (u, v).
struct PointSpan {
    uint32_t* pixel;
    int32_t count;
    uint32_t u;
    uint32_t v;
};

// Draws the spans of one triangle, stepping every span by (du, dv) a pixel. ahead: the bytes
// from a pixel to the one two rows below, which a kernel that fetches ahead has on its way
// from memory while it draws.
using WidePointSpans = void (*)(const PointSpan* spans, int32_t span_count, uint32_t du, uint32_t dv,
                                const FillerTexture& texture, ComposeGroup compose, std::ptrdiff_t ahead);

// Rows of one half of a triangle as the walk starts them, values of the first row, 16.16.
// Row k's span runs from max(ceil(left), column_first) to min(ceil(right), column_end),
// left and right being the two edges after k steps; its interpolants are those on the long
// edge plus the per-pixel steps from there.
struct RowRun {
    uint32_t* row;
    std::ptrdiff_t stride;  // pixels from one row to the next
    int32_t rows;
    int32_t x_long;  // the edge from the top corner to the bottom one
    int32_t slope_x;
    int32_t x_short;  // the other edge
    int32_t slope_short;
    bool long_is_left;
    int32_t column_first;
    int32_t column_end;
    uint32_t u;  // on the long edge
    uint32_t v;
    uint32_t slope_u;  // from a row to the next along the long edge
    uint32_t slope_v;
    uint32_t du;  // from a pixel to the next
    uint32_t dv;
};

// Draws the rows of a run, point-sampled: every row's span computed in the kernel, sixteen
// rows at a time. ahead as for WidePointSpans.
using WideRowRuns = void (*)(const RowRun& run, const FillerTexture& texture, ComposeGroup compose,
                             std::ptrdiff_t ahead);

// The rows of a whole triangle as the walk starts them. run.rows counts them all; the first
// upper_rows of them end on run's short edge (through the middle corner from above), the rest on
// the lower short edge, which lower_x gives taken back to the first row (wrapping like the other
// values) and lower_slope steps. The long edge and the interpolants run on through both.
struct TriangleRows {
    RowRun run;
    int32_t upper_rows;
    int32_t lower_x;
    int32_t lower_slope;
};

// Draws the rows of a triangle, point-sampled, as the row kernels draw its two halves.
using WideTriangleRows = void (*)(const TriangleRows& rows, const FillerTexture& texture, ComposeGroup compose,
                                  std::ptrdiff_t ahead);

struct WideTriangleKernels {
    WideTriangleRows argb;
    WideTriangleRows rgb888;
};

struct WidePointRuns {
    WidePointSpans argb;
    WidePointSpans rgb888;
    // The kernels fetch the rows ahead themselves; the walk need not.
    bool fetch_ahead;
    // The halves of a triangle one at a time, as the whole-triangle kernels draw them both;
    // null where the kernels draw spans only.
    WideRowRuns argb_rows;
    WideRowRuns rgb888_rows;
    // The ARGB kernels read FillerTexture::weighed where it is set.
    bool takes_weighed = false;
};

// Null where the processor lacks AVX2. The kernels take textures of at most 2^31 texels.
const WidePointRuns* Avx2PointRuns();

// The same sixteen pixels at a time; null where the processor lacks AVX-512 (F and BW).
const WidePointRuns* Avx512PointRuns();

// Whole triangles sixteen pixels at a time; null where the processor lacks AVX-512 (F and BW).
const WideTriangleKernels* Avx512TriangleRows();

// Whole triangles eight pixels at a time; null where the processor lacks AVX2.
const WideTriangleKernels* Avx2TriangleRows();

// The same for bilinear sampling, whose coordinates start half a texel lower; the hand-back
// takes samples premultiplied by their alpha.
const WidePointRuns* Avx2BilinearRuns();

// The kernels the fillers draw with: the widest the processor has within the limit of
// LimitBlendedRowPixels, chosen again by InitTriangleFillers; null for the four-pixel code.
struct WideKernels {
    const WidePointRuns* point;
    const WidePointRuns* bilinear;
    const WideTriangleKernels* triangles;  // null where point is
    int pixels;  // at a time: 16, 8 or 4

    bool operator==(const WideKernels&) const = default;
};
extern WideKernels wide_kernels;

}  // namespace Fw::triangles

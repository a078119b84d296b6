#pragma once
// Rows of a scaled or rotated textured triangle of one colour: the texture coordinates
// are interpolated with the very float operations of the per-pixel path, four pixels at
// a time, sampled (point or bilinear, with a fast path for texels away from the edges),
// and the stage and the blend run through the row kernels. The same bits as shade and
// write_pixel give. Internal to the software device.
#include <climits>
#include <cstdint>

#include "d3d/soft/soft_spans.h"
#include "d3d/soft/soft_textured_kernels.h"

namespace kolta::g::d3d::soft {

struct TexturedRows {
    Span span;  // the stage and blend of the triangle (its offsets unused)
    double inv_area = 0;
    float q[3] = {};     // 1/w at the vertices
    float u[3] = {}, v[3] = {};  // texture coordinates times 1/w
    int64_t step0 = 0, step2 = 0;  // what edges 0 and 2 lose per pixel to the right
    // Point-sampled, unrotated and unmirrored, 1/w alike at the vertices, each texel a
    // whole number of pixels across: a row's texels are runs, its texel row one, exactly
    // the per-pixel floor(u width) and floor(v height) wherever every pixel of the row
    // lies clear of a texel's edge by more than the float rounding can move it (a row
    // that does not goes the way of the other rows).
    bool runs = false;
    int scale = 0;  // pixels per texel across
    // Bilinear, unrotated, 1/w alike, a whole number of texels (step) a pixel across: a
    // row's weights are one pair for all its pixels, exactly the per-pixel ones wherever the
    // row's texel coordinates lie clear of where a weight rounds the other way (a halved
    // picture: every pixel the mean of two by two texels).
    bool steps = false;
    int step = 0;
    // Texel column and row coordinates at pixel (px, py): col_x px + col_y py + col_c and
    // row_x px + row_y py + row_c; how near a texel's edge a pixel may lie in each.
    double col_x = 0, col_y = 0, col_c = 0;
    double row_x = 0, row_y = 0, row_c = 0;
    double col_margin = 0, row_margin = 0;
    // Halved rows faded over the target, and the veil under them, in one pass (the wide
    // kernels' halve_over) where a row's weights are a half texel each way.
    bool halved_over = false;
    HalvedOver over{};
    // The texel column a row starting at pixel x found last, kept while the column does not
    // change down the rows (col_y 0): the next row that starts there takes it again.
    struct ColumnMemo {
        int x = INT_MIN;
        bool steady = false;
        int64_t column = 0;
        int weight = 0;
    };
    mutable ColumnMemo column_memo;
};

// Whether the triangle (vertices in drawing order, snapped edge steps and the doubled
// area) can take textured rows; then rows holds their set-up.
bool make_textured_rows(const Pipeline& p, const SVtx* const v[3], uint32_t diffuse, int64_t area, int64_t step0,
                        int64_t step2, int64_t max_abs_edge, TexturedRows& rows);

// Off: rows take the four-lane code even where the processor has the eight-lane kernels
// (tests compare the two).
void allow_wide_textured_rows(bool allowed);
// Off: point-sampled rows at a whole-texel scale are sampled pixel by pixel too (tests
// compare the two).
void allow_textured_runs(bool allowed);

// Off: bilinear rows at a whole number of texels a pixel are sampled pixel by pixel too
// (tests compare the two).
void allow_textured_steps(bool allowed);

// Draws pixels [x0, x1) of row y, where edges 0 and 2 are e0 and e2 at x0.
void draw_textured_row(const TexturedRows& rows, int y, int x0, int x1, int64_t e0, int64_t e2);

}  // namespace kolta::g::d3d::soft

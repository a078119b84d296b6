#pragma once
// The software path for drawing triangle strips into memory: each triangle is clipped to the
// clip rectangle, converted to 16.16 and drawn as a fan through one filler, chosen once per
// call from the destination format and the drawing features. Runs on the drawing thread;
// threads that draw into different destinations do not disturb each other.
#include <cstdint>

#include "framework/triangles/image_view.h"
#include "framework/triangles/triangle_fillers.h"

namespace Fw {

// Inclusive of x and y, exclusive of x + width and y + height; the caller keeps it inside the
// destination.
struct TriangleClipRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// vertices: a triangle strip of vertex_count records. texture: 32-bit pixels, rows one after
// another (pitch = width x 4), or null for untextured drawing; its alpha flags are brought up
// to date. draw_mode: 0 normal; any other mode draws nothing. dest_format: 0x888, 0x565, 0x555,
// anything else is 32-bit ARGB with alpha. filter: bilinear sampling; vertex_colors: use the
// vertices' colours (only the low byte of both counts).
void RasterizeTriangles(const TriangleVertex* vertices, int32_t vertex_count, ImageView* texture,
                        const DrawColor& color, int32_t draw_mode, const TriangleClipRect* clip_rect,
                        void* dest_bits, int32_t dest_pitch, int32_t dest_format, int32_t filter,
                        int32_t vertex_colors);

// The same into a destination view, with the clip rectangle cut to the destination's bounds
// (and to the 32767 pixels that 16.16 positions can reach). A destination without pixels, or
// whose pitch is shorter than its rows, draws nothing.
void RasterizeTriangles(const TriangleVertex* vertices, int32_t vertex_count, ImageView* texture,
                        const DrawColor& color, int32_t draw_mode, const TriangleClipRect& clip_rect,
                        const ImageView& dest, int32_t filter, int32_t vertex_colors);

}  // namespace Fw

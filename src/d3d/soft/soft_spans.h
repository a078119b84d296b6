#pragma once
// Span kernels of the software device: rows of primitives that map each pixel to exactly
// one texel of the first stage. Internal to the software device.
#include "d3d/soft/soft_shading.h"

namespace kolta::g::d3d::soft {

enum class SpanColor { texel, combined };

struct Span {
    const Pipeline* p = nullptr;
    int ou = 0, ov = 0;  // texel = pixel + offset
    uint32_t diffuse = 0, fog8 = 255;
    uint32_t alpha_or = 0;  // X8R8G8B8 targets read and write opaque alpha
    SpanColor color = SpanColor::combined;
    SpanBlend blend = SpanBlend::generic;
};

bool make_span(const Pipeline& p, uint32_t diffuse, uint32_t fog8, int ou, int ov, Span& span);

using SpanKernel = void (*)(const Span&, int, int, int);
SpanKernel kernel_for(const Span& span);

// Draws an axis-aligned, unscaled, screen-space textured quad of one colour (strip order)
// row by row; false when the quad is not one.
bool try_fast_quad(Pipeline& p, const SVtx* v);

// Whether a triangle of one colour maps pixels one to one onto texels; then span holds
// its kernels.
bool unscaled_single_color(const Pipeline& p, const SVtx& a, const SVtx& b, const SVtx& c, Span& span);

}  // namespace kolta::g::d3d::soft

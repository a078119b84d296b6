#include "d3d/soft/soft_spans.h"

namespace kolta::g::d3d::soft {

namespace {

template <SpanColor C, SpanBlend B>
void span_kernel(const Span& span, int y, int x0, int x1) {
    const Pipeline& p = *span.p;
    const StageSetup& s = p.stages[0];
    const uint32_t* texels = s.texels + size_t(address(y + span.ov, s.height, s.address_v)) * size_t(s.width);
    uint32_t* out = reinterpret_cast<uint32_t*>(p.target->row(y));
    const bool inside = x0 + span.ou >= 0 && x1 - 1 + span.ou < s.width;
    for (int x = x0; x < x1; ++x) {
        uint32_t t = inside ? texels[x + span.ou] : texels[address(x + span.ou, s.width, s.address_u)];
        uint32_t color = C == SpanColor::texel ? t : combine(p, span.diffuse, &t);
        if constexpr (B == SpanBlend::generic) {
            write_pixel(p, x, y, color, span.fog8);
            continue;
        } else {
            if (p.alpha_test && !alpha_passes(p.alpha_func, color >> 24, p.alpha_ref))
                continue;
            out[x] = blend_word(B, color, out[x] | span.alpha_or) | span.alpha_or;
        }
    }
}

template <SpanColor C>
SpanKernel kernel_for_blend(SpanBlend b) {
    switch (b) {
    case SpanBlend::copy:
        return span_kernel<C, SpanBlend::copy>;
    case SpanBlend::alpha:
        return span_kernel<C, SpanBlend::alpha>;
    case SpanBlend::additive:
        return span_kernel<C, SpanBlend::additive>;
    default:
        return span_kernel<C, SpanBlend::generic>;
    }
}

// Whether a primitive's texture coordinates put texel centres on pixel centres one to
// one; then (ou, ov) is the texel offset of every pixel.
bool texel_offsets(const StageSetup& s, const SVtx& a, float& tu, float& tv, int& ou, int& ov) {
    tu = a.attr[4] * float(s.width) - a.x;
    tv = a.attr[5] * float(s.height) - a.y;
    if (!(std::fabs(tu) < 1.0e6f) || !(std::fabs(tv) < 1.0e6f))
        return false;
    float fu = tu - std::floor(tu), fv = tv - std::floor(tv);
    if (std::fabs(fu - 0.5f) > 1e-3f || std::fabs(fv - 0.5f) > 1e-3f)
        return false;
    ou = int(std::floor(tu));
    ov = int(std::floor(tv));
    return true;
}

}  // namespace

// Rows of primitives that map each pixel to exactly one texel of the first stage (one
// colour, point sampling, texel centres on pixel centres) are drawn by span kernels:
// the texel is fetched by offset, and the common stage and blend set-ups run in
// integer arithmetic on whole pixels. They give the same bits as shade/write_pixel.
// Chooses the kernels for a primitive of one diffuse colour; false when none applies.
bool make_span(const Pipeline& p, uint32_t diffuse, uint32_t fog8, int ou, int ov, Span& span) {
    const D3DFORMAT format = p.target->format();
    if (!p.fast_paths || p.stage_count != 1 || (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8))
        return false;
    const StageSetup& s = p.stages[0];
    span.p = &p;
    span.ou = ou;
    span.ov = ov;
    span.diffuse = diffuse;
    span.fog8 = fog8;
    span.alpha_or = p.alpha_or;
    span.color = p.stage_count == 1 &&
                         selects_texture(s.color_op, s.color_arg1, s.color_arg2, (diffuse & 0xFFFFFF) == 0xFFFFFF) &&
                         selects_texture(s.alpha_op, s.alpha_arg1, s.alpha_arg2, diffuse >> 24 == 0xFF)
                     ? SpanColor::texel
                     : SpanColor::combined;
    // The kernels' own blends leave fog out; fogged spans blend through write_pixel.
    span.blend = p.fog ? SpanBlend::generic : p.blend_kind;
    return true;
}

SpanKernel kernel_for(const Span& span) {
    return span.color == SpanColor::texel ? kernel_for_blend<SpanColor::texel>(span.blend)
                                          : kernel_for_blend<SpanColor::combined>(span.blend);
}

// An axis-aligned, unscaled, screen-space textured quad with one colour: each pixel maps
// to exactly one texel, so it is drawn row by row without interpolation.
bool try_fast_quad(Pipeline& p, const SVtx* v) {
    if (p.stage_count != 1 || !p.stages[0].texels || p.stages[0].coord_set != 0)
        return false;
    // Strip order is clockwise; a device that culls clockwise triangles draws nothing.
    if (p.st.render[D3DRS_CULLMODE] == D3DCULL_CW)
        return false;
    const SVtx &a = v[0], &b = v[1], &c = v[2], &d = v[3];
    if (a.y != b.y || c.y != d.y || a.x != c.x || b.x != d.x || a.x >= b.x || a.y >= c.y)
        return false;
    if (a.rhw != b.rhw || a.rhw != c.rhw || a.rhw != d.rhw)
        return false;
    for (int k = 0; k < 4; ++k)
        if (a.attr[k] != b.attr[k] || a.attr[k] != c.attr[k] || a.attr[k] != d.attr[k])
            return false;
    if (a.attr[kFog] != b.attr[kFog] || a.attr[kFog] != c.attr[kFog] || a.attr[kFog] != d.attr[kFog])
        return false;
    if (a.attr[4] != c.attr[4] || b.attr[4] != d.attr[4] || a.attr[5] != b.attr[5] ||
        c.attr[5] != d.attr[5])
        return false;
    StageSetup& s = p.stages[0];
    const float w = float(s.width), h = float(s.height);
    // One texel per pixel, sampled at texel centres.
    float tu = a.attr[4] * w - a.x, tv = a.attr[5] * h - a.y;
    if (std::fabs((b.attr[4] - a.attr[4]) * w - (b.x - a.x)) > 1e-3f ||
        std::fabs((c.attr[5] - a.attr[5]) * h - (c.y - a.y)) > 1e-3f)
        return false;
    if (!(std::fabs(tu) < 1.0e6f) || !(std::fabs(tv) < 1.0e6f))
        return false;
    float fu = tu - std::floor(tu), fv = tv - std::floor(tv);
    if (std::fabs(fu - 0.5f) > 1e-3f || std::fabs(fv - 0.5f) > 1e-3f)
        return false;
    int ou = int(std::floor(tu)), ov = int(std::floor(tv));
    int64_t x0 = ceil_div(snap(a.x), kSub), x1 = ceil_div(snap(b.x), kSub);
    int64_t y0 = ceil_div(snap(a.y), kSub), y1 = ceil_div(snap(c.y), kSub);
    x0 = std::max<int64_t>(x0, p.clip.left);
    y0 = std::max<int64_t>(y0, p.clip.top);
    x1 = std::min<int64_t>(x1, p.clip.right);
    y1 = std::min<int64_t>(y1, p.clip.bottom);
    uint32_t diffuse = to_color(a.attr);
    uint32_t fog8 = uint32_t(round_clamped(a.attr[kFog] * 255.0f, 0, 255));
    if (x0 >= x1)
        return true;
    Span span;
    if (make_span(p, diffuse, fog8, ou, ov, span)) {
        SpanKernel kernel = kernel_for(span);
        for (int64_t y = y0; y < y1; ++y)
            kernel(span, int(y), int(x0), int(x1));
        return true;
    }
    for (int64_t y = y0; y < y1; ++y) {
        int ty = address(int(y) + ov, s.height, s.address_v);
        const uint32_t* row = s.texels + size_t(ty) * s.width;
        for (int64_t x = x0; x < x1; ++x) {
            uint32_t t = row[address(int(x) + ou, s.width, s.address_u)];
            write_pixel(p, int(x), int(y), combine(p, diffuse, &t), fog8);
        }
    }
    return true;
}

bool unscaled_single_color(const Pipeline& p, const SVtx& a, const SVtx& b, const SVtx& c, Span& span) {
    // Fogged pixels keep the general path: their fog factor is interpolated per pixel.
    if (!p.fast_paths || p.fog || p.stage_count != 1 || !p.stages[0].texels || p.stages[0].coord_set != 0 ||
        p.stages[0].linear)
        return false;
    if (a.rhw != b.rhw || a.rhw != c.rhw || a.attr[kFog] != b.attr[kFog] || a.attr[kFog] != c.attr[kFog])
        return false;
    for (int k = 0; k < 4; ++k)
        if (a.attr[k] != b.attr[k] || a.attr[k] != c.attr[k])
            return false;
    const StageSetup& s = p.stages[0];
    float tu, tv;
    int ou, ov;
    if (!texel_offsets(s, a, tu, tv, ou, ov))
        return false;
    for (const SVtx* o : {&b, &c}) {
        if (std::fabs(o->attr[4] * float(s.width) - o->x - tu) > 1e-3f ||
            std::fabs(o->attr[5] * float(s.height) - o->y - tv) > 1e-3f)
            return false;
    }
    return make_span(p, to_color(a.attr), uint32_t(round_clamped(a.attr[kFog] * 255.0f, 0, 255)), ou, ov, span);
}

}  // namespace kolta::g::d3d::soft

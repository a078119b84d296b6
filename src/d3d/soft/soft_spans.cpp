#include "d3d/soft/soft_spans.h"

#include <algorithm>
#include <atomic>

#include "d3d/soft/soft_row_kernels.h"

namespace kolta::g::d3d::soft {

namespace {

// The constant-stage form of one channel group (the colour or the alpha) of stage 0 for
// a primitive of diffuse colour d: false when the stage's operation is not one of
// select and modulate, or combines the texture with itself.
bool constant_channels(const Pipeline& p, DWORD op, DWORD arg1, DWORD arg2, uint32_t d, uint32_t mask, uint32_t& k,
                       uint32_t& keep, uint32_t& set) {
    auto value = [&](DWORD sel, uint32_t& c) {
        switch (sel & D3DTA_SELECTMASK) {
        case D3DTA_TEXTURE:
            return false;
        case D3DTA_DIFFUSE:
        case D3DTA_CURRENT:
            c = d;
            return true;
        case D3DTA_TFACTOR:
            c = p.tfactor;
            return true;
        default:
            c = 0;
            return true;
        }
    };
    uint32_t c1 = 0, c2 = 0;
    const bool const1 = value(arg1, c1), const2 = value(arg2, c2);
    switch (op) {
    case D3DTOP_SELECTARG1:
    case D3DTOP_SELECTARG2: {
        const bool constant = op == D3DTOP_SELECTARG1 ? const1 : const2;
        const uint32_t c = op == D3DTOP_SELECTARG1 ? c1 : c2;
        k |= mask;
        if (constant)
            set |= c & mask;
        else
            keep |= mask;
        return true;
    }
    case D3DTOP_MODULATE:
        if (!const1 && !const2)
            return false;
        if (const1 && const2) {
            uint32_t product = 0;
            for (int sh = 0; sh < 32; sh += 8)
                product |= mul255(ch(c1, sh), ch(c2, sh)) << sh;
            set |= product & mask;
        } else {
            k |= (const1 ? c1 : c2) & mask;
            keep |= mask;
        }
        return true;
    default:
        return false;
    }
}

bool target_takes_spans(const Pipeline& p) {
    const D3DFORMAT format = p.target->format();
    return p.fast_paths && (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8);
}

}  // namespace

void blend_run(const Span& sp, uint32_t* out, const uint32_t* color, const uint32_t* pm, int n) {
    const RowKernels& kernels = row_kernels();
    switch (sp.blend) {
    case SpanBlend::copy:
        kernels.copy(out, color, n, sp.alpha_or);
        break;
    case SpanBlend::alpha:
        if (pm)
            kernels.alpha(out, pm, n, sp.alpha_or);
        else
            kernels.alpha_straight(out, color, n, sp.alpha_or);
        break;
    case SpanBlend::additive:
        if (pm)
            kernels.additive(out, pm, n, sp.alpha_or);
        else
            kernels.additive_straight(out, color, n, sp.alpha_or);
        break;
    case SpanBlend::premultiplied:
        kernels.premultiplied(out, color, n, sp.alpha_or);
        break;
    case SpanBlend::alpha_max:
        kernels.alpha_max(out, color, n, sp.alpha_or);
        break;
    case SpanBlend::generic:
        break;
    }
}

void blend_run_tested(const Span& sp, uint32_t* out, const uint32_t* color, const uint32_t* pm, int n) {
    // Without a target alpha to keep, a pixel of alpha 0 blends into the word it was.
    if (!sp.p->alpha_test || sp.alpha_or == 0) {
        blend_run(sp, out, color, pm, n);
        return;
    }
    // (An equality test of the masked alpha, which SSE2 compares four at a time.)
    uint32_t clear = 0;
    for (int i = 0; i < n; ++i)
        clear |= uint32_t((color[i] & 0xFF000000u) == 0);
    if (clear == 0) {
        blend_run(sp, out, color, pm, n);
        return;
    }
    uint32_t kept[kSpanChunk];
    std::copy(out, out + n, kept);
    blend_run(sp, out, color, pm, n);
    for (int i = 0; i < n; ++i)
        if ((color[i] & 0xFF000000u) == 0)
            out[i] = kept[i];
}

namespace {

std::atomic<bool> fused_span_kernels{true};

void draw_solid_span(const Span& sp, int y, int x0, int x1) {
    const Pipeline& p = *sp.p;
    if (p.alpha_test && !alpha_passes(p.alpha_func, sp.color >> 24, p.alpha_ref))
        return;
    uint32_t* out = reinterpret_cast<uint32_t*>(p.target->row(y)) + x0;
    const int n = x1 - x0;
    const uint32_t a = sp.color >> 24;
    switch (sp.blend) {
    case SpanBlend::copy:
        fill_row(out, sp.color | sp.alpha_or, n);
        break;
    case SpanBlend::alpha:
        row_kernels().fill_alpha(out, mul255_word(sp.color, a), a, n, sp.alpha_or);
        break;
    case SpanBlend::additive:
        row_kernels().fill_additive(out, mul255_word(sp.color, a), n, sp.alpha_or);
        break;
    case SpanBlend::premultiplied:
        // The colour is its own premultiplied copy.
        row_kernels().fill_alpha(out, sp.color, a, n, sp.alpha_or);
        break;
    case SpanBlend::alpha_max:
        row_kernels().fill_alpha_max(out, mul255_word(sp.color, a), sp.color, n, sp.alpha_or);
        break;
    default:
        for (int x = x0; x < x1; ++x)
            write_pixel(p, x, y, sp.color, sp.fog8);
        break;
    }
}

// Texel spans whose colours or blend the kernels do not cover, pixel by pixel.
void draw_texel_span_pixels(const Span& sp, int y, int x0, int x1) {
    const Pipeline& p = *sp.p;
    const StageSetup& s = p.stages[0];
    const uint32_t* texels = s.texels + size_t(address(y + sp.ov, s.height, s.address_v)) * size_t(s.width);
    uint32_t* out = reinterpret_cast<uint32_t*>(p.target->row(y));
    for (int x = x0; x < x1; ++x) {
        uint32_t t = texels[address(x + sp.ou, s.width, s.address_u)];
        uint32_t color = sp.texel_only ? t : combine(p, sp.diffuse, &t);
        if (sp.blend == SpanBlend::generic) {
            write_pixel(p, x, y, color, sp.fog8);
        } else {
            if (p.alpha_test && !alpha_passes(p.alpha_func, color >> 24, p.alpha_ref))
                continue;
            out[x] = blend_word(sp.blend, color, out[x] | sp.alpha_or) | sp.alpha_or;
        }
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
bool make_span(const Pipeline& p, uint32_t diffuse, uint32_t fog8, int ou, int ov, Span& span) {
    if (!target_takes_spans(p) || p.stage_count != 1)
        return false;
    const StageSetup& s = p.stages[0];
    span.p = &p;
    span.ou = ou;
    span.ov = ov;
    span.diffuse = diffuse;
    span.fog8 = fog8;
    span.alpha_or = p.alpha_or;
    span.k = span.keep = span.set = 0;
    span.constant_stage =
        constant_channels(p, s.color_op, s.color_arg1, s.color_arg2, diffuse, 0x00FFFFFFu, span.k, span.keep,
                          span.set) &&
        (s.alpha_op == D3DTOP_DISABLE
             ? (span.k |= 0xFF000000u, span.set |= diffuse & 0xFF000000u, true)
             : constant_channels(p, s.alpha_op, s.alpha_arg1, s.alpha_arg2, diffuse, 0xFF000000u, span.k, span.keep,
                                 span.set));
    span.texel_only = span.constant_stage && span.k == 0xFFFFFFFFu && span.keep == 0xFFFFFFFFu && span.set == 0;
    // The kernels' own blends leave fog out; fogged spans blend through write_pixel.
    span.blend = p.fog ? SpanBlend::generic : p.blend_kind;
    span.premultiplied = nullptr;
    if (span.texel_only && (span.blend == SpanBlend::alpha || span.blend == SpanBlend::additive))
        span.premultiplied = s.premultiplied;
    return true;
}

bool make_solid_span(const Pipeline& p, uint32_t diffuse, Span& span) {
    if (!target_takes_spans(p) || p.fog)
        return false;
    uint32_t texels[8];
    for (int i = 0; i < p.stage_count; ++i) {
        if (p.stages[i].texels)
            return false;
        texels[i] = 0xFFFFFFFFu;  // a stage without a texture reads opaque white
    }
    span.p = &p;
    span.solid = true;
    span.diffuse = diffuse;
    span.color = p.white_selects_texel && diffuse == 0xFFFFFFFFu ? texels[0] : combine(p, diffuse, texels);
    span.alpha_or = p.alpha_or;
    span.blend = p.blend_kind;
    return true;
}

void allow_fused_span_kernels(bool allowed) { fused_span_kernels.store(allowed, std::memory_order_relaxed); }

bool fused_span_kernels_allowed() { return fused_span_kernels.load(std::memory_order_relaxed); }

void draw_span(const Span& sp, int y, int x0, int x1) {
    if (x0 >= x1)
        return;
    if (sp.solid) {
        draw_solid_span(sp, y, x0, x1);
        return;
    }
    const Pipeline& p = *sp.p;
    if (sp.blend == SpanBlend::generic || !kernels_take_test(p) || !sp.constant_stage) {
        draw_texel_span_pixels(sp, y, x0, x1);
        return;
    }
    const StageSetup& s = p.stages[0];
    const size_t row = size_t(address(y + sp.ov, s.height, s.address_v)) * size_t(s.width);
    const uint32_t* texels = s.texels + row;
    const uint32_t* pm_row = sp.premultiplied ? sp.premultiplied + row : nullptr;
    uint32_t* out = reinterpret_cast<uint32_t*>(p.target->row(y));
    const bool inside = x0 + sp.ou >= 0 && x1 - 1 + sp.ou < s.width;
    // Texels faded or tinted by the colour and blended by their alpha, one pass over the row.
    if (inside && !sp.texel_only && sp.blend == SpanBlend::alpha &&
        fused_span_kernels.load(std::memory_order_relaxed)) {
        row_kernels().modulate_alpha(out + x0, texels + x0 + sp.ou, x1 - x0, sp.k, sp.keep, sp.set, sp.alpha_or,
                                     p.alpha_test && sp.alpha_or != 0 ? 1u : 0u);
        return;
    }
    uint32_t fetched[kSpanChunk], fetched_pm[kSpanChunk], modulated[kSpanChunk];
    for (int x = x0; x < x1; x += kSpanChunk) {
        const int n = std::min(kSpanChunk, x1 - x);
        const uint32_t* color = texels + x + sp.ou;
        const uint32_t* pm = pm_row ? pm_row + x + sp.ou : nullptr;
        if (!inside) {
            for (int i = 0; i < n; ++i) {
                const int tx = address(x + i + sp.ou, s.width, s.address_u);
                fetched[i] = texels[tx];
                if (pm_row)
                    fetched_pm[i] = pm_row[tx];
            }
            color = fetched;
            pm = pm_row ? fetched_pm : nullptr;
        }
        if (!sp.texel_only) {
            row_kernels().modulate(modulated, color, n, sp.k, sp.keep, sp.set);
            color = modulated;
            pm = nullptr;
        }
        blend_run_tested(sp, out + x, color, pm, n);
    }
}

void fetch_target_ahead(const Pipeline& p, int y, int x0, int x1) {
    constexpr int kRowsAhead = 2, kLineBytes = 64;
    const int ahead = y + kRowsAhead;
    if (ahead >= p.clip.bottom || x0 >= x1)
        return;
    const uint8_t* row = p.target->row(ahead);
    const uintptr_t first = reinterpret_cast<uintptr_t>(row + size_t(x0) * 4) & ~uintptr_t(kLineBytes - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(row + size_t(x1) * 4);
    for (uintptr_t line = first; line < end; line += kLineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
}

void draw_span_rows(const Span& sp, int y0, int y1, int x0, int x1) {
    if (x0 >= x1 || y0 >= y1)
        return;
    const Pipeline& p = *sp.p;
    const StageSetup& s = p.stages[0];
    // The common case - the texels as they are, copied, blended from their premultiplied
    // copy or blended as they are, every row and column inside the texture - goes straight
    // to the row kernels.
    const bool inside = x0 + sp.ou >= 0 && x1 - 1 + sp.ou < s.width && y0 + sp.ov >= 0 && y1 - 1 + sp.ov < s.height;
    // Whole rows at once: an alpha test only where no word needs giving back.
    const bool direct = !sp.solid && inside && sp.texel_only && (!p.alpha_test || (p.test_drops_clear_only && sp.alpha_or == 0)) &&
                        (sp.blend == SpanBlend::copy || sp.blend == SpanBlend::premultiplied ||
                         sp.blend == SpanBlend::alpha_max ||
                         (sp.premultiplied && (sp.blend == SpanBlend::alpha || sp.blend == SpanBlend::additive)));
    if (!direct) {
        for (int y = y0; y < y1; ++y)
            draw_span(sp, y, x0, x1);
        return;
    }
    const size_t stride = size_t(s.width);
    const size_t first = size_t(y0 + sp.ov) * stride + size_t(x0 + sp.ou);
    // Alpha and additive blends read the blend copy, the others the texels.
    const bool reads_copy = sp.blend == SpanBlend::alpha || sp.blend == SpanBlend::additive;
    const RowBlend blend = sp.blend == SpanBlend::copy            ? RowBlend::copy
                           : sp.blend == SpanBlend::alpha         ? RowBlend::alpha
                           : sp.blend == SpanBlend::additive      ? RowBlend::additive
                           : sp.blend == SpanBlend::premultiplied ? RowBlend::premultiplied
                                                                  : RowBlend::alpha_max;
    const RowBlock block{reinterpret_cast<uint32_t*>(p.target->row(y0)) + x0,
                         size_t(p.target->pitch()) / 4,
                         (reads_copy ? sp.premultiplied : s.texels) + first,
                         stride,
                         x1 - x0,
                         y1 - y0,
                         p.clip.bottom - y0};
    row_kernels().blend_rows(blend, block, sp.alpha_or);
}

namespace {

// A screen-space quad in strip order whose edges run along the axes, of positive size.
bool axis_aligned_quad(const SVtx* v) {
    const SVtx &a = v[0], &b = v[1], &c = v[2], &d = v[3];
    return a.y == b.y && c.y == d.y && a.x == c.x && b.x == d.x && a.x < b.x && a.y < c.y;
}

// The quad's four vertices share one colour.
bool one_colour_quad(const SVtx* v) {
    for (int k = 0; k < 4; ++k)
        if (v[0].attr[k] != v[1].attr[k] || v[0].attr[k] != v[2].attr[k] || v[0].attr[k] != v[3].attr[k])
            return false;
    return true;
}

// The pixels whose centres an axis-aligned quad's two triangles cover by the top-left
// rule, within the clip; empty when x0 >= x1 or y0 >= y1.
struct QuadPixels {
    int64_t x0, y0, x1, y1;
};

QuadPixels quad_pixels(const Pipeline& p, const SVtx* v) {
    return {std::max<int64_t>(ceil_div(snap(v[0].x), kSub), p.clip.left),
            std::max<int64_t>(ceil_div(snap(v[0].y), kSub), p.clip.top),
            std::min<int64_t>(ceil_div(snap(v[1].x), kSub), p.clip.right),
            std::min<int64_t>(ceil_div(snap(v[2].y), kSub), p.clip.bottom)};
}

}  // namespace

// An axis-aligned, unscaled, screen-space textured quad with one colour: each pixel maps
// to exactly one texel, so it is drawn row by row without interpolation.
bool try_fast_quad(Pipeline& p, const SVtx* v) {
    if (p.stage_count != 1 || !p.stages[0].texels || p.stages[0].coord_set != 0)
        return false;
    // Strip order is clockwise; a device that culls clockwise triangles draws nothing.
    if (p.cull == D3DCULL_CW)
        return false;
    const SVtx &a = v[0], &b = v[1], &c = v[2], &d = v[3];
    if (!axis_aligned_quad(v))
        return false;
    if (a.rhw != b.rhw || a.rhw != c.rhw || a.rhw != d.rhw)
        return false;
    if (!one_colour_quad(v))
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
    const auto [x0, y0, x1, y1] = quad_pixels(p, v);
    uint32_t diffuse = to_color(a.attr);
    uint32_t fog8 = uint32_t(round_clamped(a.attr[kFog] * 255.0f, 0, 255));
    if (x0 >= x1)
        return true;
    Span span;
    if (make_span(p, diffuse, fog8, ou, ov, span)) {
        if (!p.veil) {
            draw_span_rows(span, int(y0), int(y1), int(x0), int(x1));
            return true;
        }
        for (int64_t y = y0; y < y1; ++y) {
            draw_span(*p.veil, int(y), int(x0), int(x1));
            draw_span_rows(span, int(y), int(y) + 1, int(x0), int(x1));
        }
        return true;
    }
    for (int64_t y = y0; y < y1; ++y) {
        if (p.veil)
            draw_span(*p.veil, int(y), int(x0), int(x1));
        int ty = address(int(y) + ov, s.height, s.address_v);
        const uint32_t* row = s.texels + size_t(ty) * s.width;
        for (int64_t x = x0; x < x1; ++x) {
            uint32_t t = row[address(int(x) + ou, s.width, s.address_u)];
            write_pixel(p, int(x), int(y), combine(p, diffuse, &t), fog8);
        }
    }
    return true;
}

bool textured_quad_covers(const Pipeline& p, const SVtx* v, SoftTexture* texture, RECT& rect) {
    if (!texture || !target_takes_spans(p) || p.fog || p.stage_count != 1 || !p.stages[0].texels ||
        p.stages[0].coord_set != 0 || p.cull == D3DCULL_CW)
        return false;
    // One colour; where the texels come from does not matter (every texel a pixel can read,
    // point or bilinear, under any addressing, is one of the texture's).
    if (!axis_aligned_quad(v) || !one_colour_quad(v))
        return false;
    Span span;
    if (!make_span(p, to_color(v[0].attr), 255, 0, 0, span) || !span.texel_only)
        return false;
    if (span.blend != SpanBlend::copy && span.blend != SpanBlend::alpha && span.blend != SpanBlend::premultiplied)
        return false;
    // Copied texels need no test to pass; blended ones must be opaque, and then a test must
    // let alpha 255 through.
    if (p.alpha_test && !alpha_passes(p.alpha_func, 255, p.alpha_ref))
        return false;
    const bool opaque_needed = p.alpha_test || span.blend != SpanBlend::copy;
    const auto [x0, y0, x1, y1] = quad_pixels(p, v);
    if (x0 >= x1 || y0 >= y1)
        return false;
    if (opaque_needed && !texture->opaque())
        return false;
    rect = RECT{int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1)};
    return true;
}

bool solid_quad_fill(const Pipeline& p, const SVtx* v, RECT& rect, uint32_t& word) {
    if (!target_takes_spans(p) || p.fog || p.cull == D3DCULL_CW || p.blend_kind != SpanBlend::copy)
        return false;
    if (!axis_aligned_quad(v) || !one_colour_quad(v))
        return false;
    Span span;
    if (!make_solid_span(p, to_color(v[0].attr), span))
        return false;
    if (p.alpha_test && !alpha_passes(p.alpha_func, span.color >> 24, p.alpha_ref))
        return false;
    const auto [x0, y0, x1, y1] = quad_pixels(p, v);
    if (x0 >= x1 || y0 >= y1)
        return false;
    rect = RECT{int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1)};
    word = span.color | span.alpha_or;
    return true;
}

bool quad_rect(const Pipeline& p, const SVtx* v, RECT& rect) {
    if (!axis_aligned_quad(v))
        return false;
    const auto [x0, y0, x1, y1] = quad_pixels(p, v);
    if (x0 >= x1 || y0 >= y1)
        return false;
    rect = RECT{int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1)};
    return true;
}

bool solid_quad_span(const Pipeline& p, const SVtx* v, Span& span, RECT& rect) {
    if (!p.fast_paths || p.cull != D3DCULL_NONE || !one_colour_quad(v) || !quad_rect(p, v, rect))
        return false;
    return make_solid_span(p, to_color(v[0].attr), span);
}

bool solid_span_fill(const Span& sp, uint32_t& pm, uint32_t& a) {
    if (!sp.solid || (sp.blend != SpanBlend::alpha && sp.blend != SpanBlend::premultiplied))
        return false;
    const Pipeline& p = *sp.p;
    a = sp.color >> 24;
    if (p.alpha_test && !alpha_passes(p.alpha_func, a, p.alpha_ref))
        return false;
    pm = sp.blend == SpanBlend::alpha ? mul255_word(sp.color, a) : sp.color;
    return true;
}

bool unscaled_single_color(const Pipeline& p, const SVtx& a, const SVtx& b, const SVtx& c, Span& span) {
    // Fogged pixels keep the general path: their fog factor is interpolated per pixel.
    // Linear filtering at texel centres (within the tolerance below, less than the 1/512 of
    // a texel at which its weights round away from the centre's texel) reads that texel.
    if (!p.fast_paths || p.fog || p.stage_count != 1 || !p.stages[0].texels || p.stages[0].coord_set != 0)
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

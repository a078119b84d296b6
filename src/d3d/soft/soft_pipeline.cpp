#include "d3d/soft/soft_shading.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "d3d/stage_defaults.h"

namespace kolta::g::d3d::soft {

Pipeline make_pipeline(RasterState& st, bool transformed) {
    Pipeline p;
    // Zeroed whole, padding too, so that equal pipelines are equal bytes.
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    p.target = st.target;
    const DWORD* rs = st.render;
    p.cull = rs[D3DRS_CULLMODE];
    p.fill_mode = rs[D3DRS_FILLMODE];
    p.last_pixel = rs[D3DRS_LASTPIXEL] != 0;
    p.blend_kind = SpanBlend::generic;
    for (int i = 0; i < 8; ++i) {
        const DWORD* ts = st.stage[i];
        if (ts[D3DTSS_COLOROP] == D3DTOP_DISABLE)
            break;
        StageSetup& s = p.stages[p.stage_count++];
        s.color_op = ts[D3DTSS_COLOROP];
        s.color_arg1 = ts[D3DTSS_COLORARG1];
        s.color_arg2 = ts[D3DTSS_COLORARG2];
        s.alpha_op = ts[D3DTSS_ALPHAOP];
        s.alpha_arg1 = ts[D3DTSS_ALPHAARG1];
        s.alpha_arg2 = ts[D3DTSS_ALPHAARG2];
        s.coord_set = int(ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF) % kSets;
        if (SoftTexture* t = st.texture[i]) {
            s.texels = t->texels();
            s.width = t->width();
            s.height = t->height();
        }
        s.address_u = st.sampler[i][D3DSAMP_ADDRESSU];
        s.address_v = st.sampler[i][D3DSAMP_ADDRESSV];
        s.min_filter = st.sampler[i][D3DSAMP_MINFILTER];
        s.mag_filter = st.sampler[i][D3DSAMP_MAGFILTER];
    }
    p.alpha_test = rs[D3DRS_ALPHATESTENABLE] != 0;
    p.alpha_func = rs[D3DRS_ALPHAFUNC];
    p.alpha_ref = rs[D3DRS_ALPHAREF] & 0xFF;
    p.fog = rs[D3DRS_FOGENABLE] != 0 &&
            (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE || rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE);
    p.fog_color = rs[D3DRS_FOGCOLOR];
    p.blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
    p.src_blend = rs[D3DRS_SRCBLEND];
    p.dest_blend = rs[D3DRS_DESTBLEND];
    p.blend_op = rs[D3DRS_BLENDOP];
    if (rs[D3DRS_SEPARATEALPHABLENDENABLE]) {
        p.src_blend_alpha = rs[D3DRS_SRCBLENDALPHA];
        p.dest_blend_alpha = rs[D3DRS_DESTBLENDALPHA];
        p.blend_op_alpha = rs[D3DRS_BLENDOPALPHA];
    } else {
        p.src_blend_alpha = p.src_blend;
        p.dest_blend_alpha = p.dest_blend;
        p.blend_op_alpha = p.blend_op;
    }
    p.tfactor = rs[D3DRS_TEXTUREFACTOR];
    RECT clip{0, 0, st.target->width(), st.target->height()};
    if (transformed) {
        // Positions that went through the viewport are clipped to it.
        clip.left = std::max<int32_t>(clip.left, int32_t(st.viewport.X));
        clip.top = std::max<int32_t>(clip.top, int32_t(st.viewport.Y));
        clip.right = std::min<int32_t>(clip.right, int32_t(st.viewport.X + st.viewport.Width));
        clip.bottom = std::min<int32_t>(clip.bottom, int32_t(st.viewport.Y + st.viewport.Height));
    }
    if (rs[D3DRS_SCISSORTESTENABLE]) {
        clip.left = std::max(clip.left, st.scissor.left);
        clip.top = std::max(clip.top, st.scissor.top);
        clip.right = std::min(clip.right, st.scissor.right);
        clip.bottom = std::min(clip.bottom, st.scissor.bottom);
    }
    p.clip = clip;
    p.fast_paths = st.fast_paths;
    auto same = [&](DWORD sf, DWORD df) {
        return p.src_blend == sf && p.dest_blend == df && p.src_blend_alpha == sf && p.dest_blend_alpha == df &&
               p.blend_op == D3DBLENDOP_ADD && p.blend_op_alpha == D3DBLENDOP_ADD;
    };
    if (!p.blend || same(D3DBLEND_ONE, D3DBLEND_ZERO))
        p.blend_kind = SpanBlend::copy;
    else if (same(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA))
        p.blend_kind = SpanBlend::alpha;
    else if (same(D3DBLEND_SRCALPHA, D3DBLEND_ONE))
        p.blend_kind = SpanBlend::additive;
    else if (same(D3DBLEND_ONE, D3DBLEND_INVSRCALPHA))
        p.blend_kind = SpanBlend::premultiplied;
    else if (p.src_blend == D3DBLEND_SRCALPHA && p.dest_blend == D3DBLEND_INVSRCALPHA && p.blend_op == D3DBLENDOP_ADD &&
             p.blend_op_alpha == D3DBLENDOP_MAX)
        p.blend_kind = SpanBlend::alpha_max;
    const D3DFORMAT format = st.target->format();
    const bool words = format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
    p.direct = p.fast_paths && words && p.blend_kind != SpanBlend::generic;
    p.alpha_or = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
    // mul255(c, 0) is 0 and mul255(d, 255) is d: a pixel of alpha 0 blended by source alpha
    // leaves the target's channels as they are.
    p.test_drops_clear_only = p.direct && p.alpha_test && p.alpha_func == D3DCMP_GREATER && p.alpha_ref == 0 &&
                              !p.fog &&
                              (p.blend_kind == SpanBlend::alpha || p.blend_kind == SpanBlend::additive ||
                               p.blend_kind == SpanBlend::alpha_max);
    const StageSetup& s0 = p.stages[0];
    p.white_selects_texel = p.fast_paths && p.stage_count == 1 &&
                            selects_texture(s0.color_op, s0.color_arg1, s0.color_arg2, true) &&
                            selects_texture(s0.alpha_op, s0.alpha_arg1, s0.alpha_arg2, true);
    if (p.direct && p.stage_count == 1 && st.texture[0] &&
        (p.blend_kind == SpanBlend::alpha || p.blend_kind == SpanBlend::additive))
        p.stages[0].premultiplied = st.texture[0]->premultiplied_texels();
    return p;
}

void copy_used_part(Pipeline& to, const Pipeline& from) {
    const size_t stages = size_t(std::clamp(from.stage_count, 1, 8));
    std::memcpy(static_cast<void*>(&to), &from, offsetof(Pipeline, stages) + stages * sizeof(StageSetup));
}

void choose_filters(Pipeline& p, const SVtx& a, const SVtx& b, const SVtx& c) {
    float dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - a.x, dy2 = c.y - a.y;
    float screen = std::fabs(dx1 * dy2 - dx2 * dy1);
    for (int i = 0; i < p.stage_count; ++i) {
        StageSetup& s = p.stages[i];
        int k = 4 + 2 * s.coord_set;
        float du1 = (b.attr[k] - a.attr[k]) * s.width, dv1 = (b.attr[k + 1] - a.attr[k + 1]) * s.height;
        float du2 = (c.attr[k] - a.attr[k]) * s.width, dv2 = (c.attr[k + 1] - a.attr[k + 1]) * s.height;
        float texels = std::fabs(du1 * dv2 - du2 * dv1);
        DWORD filter = texels > screen * 1.0001f ? s.min_filter : s.mag_filter;
        s.linear = filter == D3DTEXF_LINEAR;
    }
}

RasterState::RasterState() {
    changed();
    world = view = projection = identity();
    for (auto& m : texture_transform)
        m = identity();
    set_defaults(false);
}

void RasterState::changed() {
    static std::atomic<uint64_t> next{1};
    serial = next.fetch_add(1, std::memory_order_relaxed);
}

void RasterState::set_defaults(bool depth_buffer) {
    changed();
    std::fill(std::begin(render), std::end(render), 0u);
    render[D3DRS_ZENABLE] = depth_buffer ? D3DZB_TRUE : D3DZB_FALSE;
    render[D3DRS_FILLMODE] = D3DFILL_SOLID;
    render[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    render[D3DRS_ZWRITEENABLE] = 1;
    render[D3DRS_LASTPIXEL] = 1;
    render[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    render[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    render[D3DRS_CULLMODE] = D3DCULL_CCW;
    render[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    render[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    render[D3DRS_FOGSTART] = float_bits(0.0f);
    render[D3DRS_FOGEND] = float_bits(1.0f);
    render[D3DRS_FOGDENSITY] = float_bits(1.0f);
    render[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    render[D3DRS_CLIPPING] = 1;
    render[D3DRS_LIGHTING] = 1;
    render[D3DRS_COLORVERTEX] = 1;
    render[D3DRS_LOCALVIEWER] = 1;
    render[D3DRS_POINTSIZE] = float_bits(1.0f);
    render[D3DRS_MULTISAMPLEANTIALIAS] = 1;
    render[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
    render[D3DRS_COLORWRITEENABLE] = 0xF;
    render[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    render[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    render[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    render[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;
    for (int i = 0; i < 8; ++i) {
        default_stage_states(stage[i], std::size(stage[i]), DWORD(i), DWORD(i));
        default_sampler_states(sampler[i], std::size(sampler[i]), 0);
        texture[i] = nullptr;
    }
    world = view = projection = identity();
    for (auto& m : texture_transform)
        m = identity();
    fvf = 0;
}

}  // namespace kolta::g::d3d::soft

#pragma once
// Per-pixel shading of the software device: texture sampling, the texture stages, alpha
// test, fog and blending, and the pipeline state a primitive is drawn with. Internal to
// the software device.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "d3d/soft/soft_color.h"
#include "d3d/soft/soft_vertex.h"

namespace kolta::g::d3d::soft {

// Plain data (made zeroed by make_pipeline), so that recorded pipelines compare as bytes.
struct StageSetup {
    DWORD color_op, color_arg1, color_arg2, alpha_op, alpha_arg1, alpha_arg2;
    int coord_set;
    const uint32_t* texels;         // null: the stage has no texture
    const uint32_t* premultiplied;  // set when span kernels may blend from it
    int width, height;
    DWORD address_u, address_v;
    DWORD min_filter, mag_filter;
    bool linear;  // chosen per primitive from min or mag filter
};

inline int address(int i, int size, DWORD mode) {
    switch (mode) {
    case D3DTADDRESS_WRAP: {
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    case D3DTADDRESS_MIRROR: {
        int period = 2 * size;
        int m = i % period;
        if (m < 0)
            m += period;
        return m < size ? m : period - 1 - m;
    }
    default:
        return i < 0 ? 0 : (i >= size ? size - 1 : i);
    }
}

// Float to int for texel indices that cannot overflow.
inline int floor_to_int(float f) {
    if (!(f == f))
        return 0;  // NaN coordinates read texel 0 rather than anything undefined
    f = std::clamp(f, -1.0e9f, 1.0e9f);
    return int(std::floor(f));
}

// Rounds to the nearest integer within [lo, hi]; NaN gives lo.
inline int round_clamped(float f, int lo, int hi) {
    if (!(f == f))
        return lo;
    f = std::clamp(f + 0.5f, float(lo), float(hi));
    return int(f);
}

// The bilinear mix of four texels with weights fx, fy in 1/256 (0..255) towards c10 and c01.
inline uint32_t bilinear(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, int fx, int fy) {
    // Two channels per 64-bit word in 32-bit lanes; no lane passes 2^24.
    const uint64_t wx0 = uint64_t(256 - fx), wx1 = uint64_t(fx), wy0 = uint64_t(256 - fy), wy1 = uint64_t(fy);
    auto even = [](uint32_t c) { return uint64_t(c & 0xFF) | uint64_t(c >> 16 & 0xFF) << 32; };
    auto odd = [](uint32_t c) { return uint64_t(c >> 8 & 0xFF) | uint64_t(c >> 24) << 32; };
    auto mix = [&](auto lanes) {
        uint64_t top = lanes(c00) * wx0 + lanes(c10) * wx1;
        uint64_t bottom = lanes(c01) * wx0 + lanes(c11) * wx1;
        uint64_t v = top * wy0 + bottom * wy1 + (uint64_t(32768) << 32 | 32768);
        return uint32_t(v >> 16 & 0xFF) | uint32_t(v >> 48 & 0xFF) << 16;
    };
    return mix(even) | mix(odd) << 8;
}

inline uint32_t sample(const StageSetup& s, float u, float v) {
    if (!s.texels)
        return 0xFFFFFFFFu;  // a stage without a texture reads opaque white
    const int w = s.width, h = s.height;
    if (!(std::fabs(u) < 1.0e6f))
        u = 0.0f;  // NaN and huge coordinates
    if (!(std::fabs(v) < 1.0e6f))
        v = 0.0f;
    if (!s.linear) {
        int x = address(floor_to_int(u * w), w, s.address_u);
        int y = address(floor_to_int(v * h), h, s.address_v);
        return s.texels[size_t(y) * w + x];
    }
    float fu = u * w - 0.5f, fv = v * h - 0.5f;
    int x0 = floor_to_int(fu), y0 = floor_to_int(fv);
    int fx = int((fu - float(x0)) * 256.0f + 0.5f), fy = int((fv - float(y0)) * 256.0f + 0.5f);
    if (fx >= 256) {
        ++x0;
        fx = 0;
    }
    if (fy >= 256) {
        ++y0;
        fy = 0;
    }
    int xa = address(x0, w, s.address_u), xb = address(x0 + 1, w, s.address_u);
    int ya = address(y0, h, s.address_v), yb = address(y0 + 1, h, s.address_v);
    return bilinear(s.texels[size_t(ya) * w + xa], s.texels[size_t(ya) * w + xb], s.texels[size_t(yb) * w + xa],
                    s.texels[size_t(yb) * w + xb], fx, fy);
}

inline uint32_t apply_op(DWORD op, uint32_t a, uint32_t b) {
    switch (op) {
    case D3DTOP_SELECTARG1:
        return a;
    case D3DTOP_SELECTARG2:
        return b;
    case D3DTOP_MODULATE:
        return mul255(a, b);
    case D3DTOP_MODULATE2X:
        return std::min(255u, 2 * mul255(a, b));
    case D3DTOP_MODULATE4X:
        return std::min(255u, 4 * mul255(a, b));
    case D3DTOP_ADD:
        return std::min(255u, a + b);
    default:
        return a;
    }
}

inline bool selects_texture(DWORD op, DWORD arg1, DWORD arg2, bool white) {
    auto is = [](DWORD sel, DWORD what) { return (sel & D3DTA_SELECTMASK) == what; };
    auto diffuse = [&](DWORD sel) { return is(sel, D3DTA_DIFFUSE) || is(sel, D3DTA_CURRENT); };
    switch (op) {
    case D3DTOP_SELECTARG1:
        return is(arg1, D3DTA_TEXTURE);
    case D3DTOP_SELECTARG2:
        return is(arg2, D3DTA_TEXTURE);
    case D3DTOP_MODULATE:
        // A texel times opaque white is the texel (mul255(t, 255) == t).
        return white && ((is(arg1, D3DTA_TEXTURE) && diffuse(arg2)) || (is(arg2, D3DTA_TEXTURE) && diffuse(arg1)));
    default:
        return false;
    }
}

// Everything a primitive is drawn with, taken from the device state when it is drawn.
// Plain data (made zeroed by make_pipeline), so that recorded pipelines compare as bytes.
struct Span;

struct Pipeline {
    int stage_count;
    bool alpha_test;
    DWORD alpha_func;
    uint32_t alpha_ref;
    bool fog;
    uint32_t fog_color;
    bool blend;
    DWORD src_blend, dest_blend, blend_op, src_blend_alpha, dest_blend_alpha, blend_op_alpha;
    uint32_t tfactor;
    RECT clip;  // pixels [left, right) x [top, bottom) that may be written
    SoftSurface* target;
    DWORD cull, fill_mode;
    bool last_pixel;
    bool fast_paths;
    SpanBlend blend_kind;
    bool direct;                // blend_kind straight into a 32-bit target
    uint32_t alpha_or;          // X8R8G8B8 targets read and write opaque alpha
    bool white_selects_texel;   // one stage that gives the texel for white diffuse
    // The alpha test drops only pixels of alpha 0, under a blend that leaves the target's
    // colour and alpha as they are for such a pixel (all but the opaque alpha an X8R8G8B8
    // target's word is written with): the row kernels may blend them and give the word back.
    bool test_drops_clear_only;
    // Set only while a frame is drawn (null as recorded): the solid span of a veil drawn just
    // before this draw over every pixel the draw writes, which the draw gives each of its
    // pixels first, so that the two blend into a pixel in one pass (see the frame recorder).
    const Span* veil;
    // Last, so that a copy of the stages in use is one block (see copy_used_part).
    StageSetup stages[8];
};

// Copies everything of from that drawing reads into to: all but the stages past the
// ones in use (stage 0 always).
void copy_used_part(Pipeline& to, const Pipeline& from);

inline uint32_t argument(DWORD sel, uint32_t diffuse, uint32_t current, uint32_t texel, uint32_t tfactor) {
    switch (sel & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        return diffuse;
    case D3DTA_CURRENT:
        return current;
    case D3DTA_TEXTURE:
        return texel;
    case D3DTA_TFACTOR:
        return tfactor;
    default:
        return 0;
    }
}

inline uint32_t blend_factor(DWORD f, uint32_t src, uint32_t dst, int sh) {
    switch (f) {
    case D3DBLEND_ZERO:
        return 0;
    case D3DBLEND_ONE:
        return 255;
    case D3DBLEND_SRCCOLOR:
        return ch(src, sh);
    case D3DBLEND_INVSRCCOLOR:
        return 255 - ch(src, sh);
    case D3DBLEND_SRCALPHA:
        return ch(src, 24);
    case D3DBLEND_INVSRCALPHA:
        return 255 - ch(src, 24);
    case D3DBLEND_DESTALPHA:
        return ch(dst, 24);
    case D3DBLEND_INVDESTALPHA:
        return 255 - ch(dst, 24);
    case D3DBLEND_DESTCOLOR:
        return ch(dst, sh);
    case D3DBLEND_INVDESTCOLOR:
        return 255 - ch(dst, sh);
    case D3DBLEND_SRCALPHASAT:
        return sh == 24 ? 255 : std::min(ch(src, 24), 255 - ch(dst, 24));
    default:
        return 0;
    }
}

inline uint32_t blend_channel(DWORD op, DWORD sf, DWORD df, uint32_t src, uint32_t dst, int sh) {
    int s = int(ch(src, sh)), d = int(ch(dst, sh));
    switch (op) {
    case D3DBLENDOP_MIN:
        return uint32_t(std::min(s, d));
    case D3DBLENDOP_MAX:
        return uint32_t(std::max(s, d));
    default:
        break;
    }
    int a = int(mul255(uint32_t(s), blend_factor(sf, src, dst, sh)));
    int b = int(mul255(uint32_t(d), blend_factor(df, src, dst, sh)));
    int r = op == D3DBLENDOP_SUBTRACT ? a - b : op == D3DBLENDOP_REVSUBTRACT ? b - a : a + b;
    return uint32_t(std::clamp(r, 0, 255));
}

inline bool alpha_passes(DWORD func, uint32_t a, uint32_t ref) {
    switch (func) {
    case D3DCMP_NEVER:
        return false;
    case D3DCMP_LESS:
        return a < ref;
    case D3DCMP_EQUAL:
        return a == ref;
    case D3DCMP_LESSEQUAL:
        return a <= ref;
    case D3DCMP_GREATER:
        return a > ref;
    case D3DCMP_NOTEQUAL:
        return a != ref;
    case D3DCMP_GREATEREQUAL:
        return a >= ref;
    default:
        return true;
    }
}

// The texture stages: diffuse and the texels in, the pixel's colour out.
inline uint32_t combine(const Pipeline& p, uint32_t diffuse, const uint32_t* texels) {
    uint32_t current = diffuse;
    for (int i = 0; i < p.stage_count; ++i) {
        const StageSetup& s = p.stages[i];
        uint32_t t = texels[i];
        uint32_t c1 = argument(s.color_arg1, diffuse, current, t, p.tfactor);
        uint32_t c2 = argument(s.color_arg2, diffuse, current, t, p.tfactor);
        uint32_t rgb = 0;
        for (int sh = 0; sh < 24; sh += 8)
            rgb |= apply_op(s.color_op, ch(c1, sh), ch(c2, sh)) << sh;
        uint32_t alpha = ch(current, 24);
        if (s.alpha_op != D3DTOP_DISABLE) {
            uint32_t a1 = argument(s.alpha_arg1, diffuse, current, t, p.tfactor);
            uint32_t a2 = argument(s.alpha_arg2, diffuse, current, t, p.tfactor);
            alpha = apply_op(s.alpha_op, ch(a1, 24), ch(a2, 24));
        }
        current = alpha << 24 | rgb;
    }
    return current;
}

// Alpha test, fog and blending of one shaded pixel into the target.
inline void write_pixel(const Pipeline& p, int x, int y, uint32_t color, uint32_t fog8) {
    if (p.alpha_test && !alpha_passes(p.alpha_func, ch(color, 24), p.alpha_ref))
        return;
    if (p.fog) {
        uint32_t inv = 255 - fog8;
        color = (color & 0xFF000000u) |
                (mul255(ch(color, 16), fog8) + mul255(ch(p.fog_color, 16), inv)) << 16 |
                (mul255(ch(color, 8), fog8) + mul255(ch(p.fog_color, 8), inv)) << 8 |
                (mul255(ch(color, 0), fog8) + mul255(ch(p.fog_color, 0), inv));
    }
    if (p.direct) {
        uint32_t* out = reinterpret_cast<uint32_t*>(p.target->row(y)) + x;
        *out = blend_word(p.blend_kind, color, *out | p.alpha_or) | p.alpha_or;
        return;
    }
    if (p.blend) {
        uint32_t dst = p.target->get(x, y);
        uint32_t out = 0;
        for (int sh = 0; sh < 24; sh += 8)
            out |= blend_channel(p.blend_op, p.src_blend, p.dest_blend, color, dst, sh) << sh;
        out |= blend_channel(p.blend_op_alpha, p.src_blend_alpha, p.dest_blend_alpha, color, dst, 24)
               << 24;
        color = out;
    }
    p.target->put(x, y, color);
}

inline uint32_t to_color(const float* attr) {
    auto c = [](float f) { return uint32_t(round_clamped(f, 0, 255)); };
    return pack(c(attr[0]), c(attr[1]), c(attr[2]), c(attr[3]));
}

// Shades a pixel from interpolated attributes.
// diffuse: the colour of a primitive whose vertices share one, else null (then it is
// taken from the interpolated attributes).
inline void shade(Pipeline& p, int x, int y, const float* attr, const uint32_t* diffuse_of_all = nullptr) {
    uint32_t texels[8];
    for (int i = 0; i < p.stage_count; ++i) {
        const StageSetup& s = p.stages[i];
        texels[i] = sample(s, attr[4 + 2 * s.coord_set], attr[5 + 2 * s.coord_set]);
    }
    const uint32_t diffuse = diffuse_of_all ? *diffuse_of_all : to_color(attr);
    const uint32_t color =
        p.white_selects_texel && diffuse == 0xFFFFFFFFu ? texels[0] : combine(p, diffuse, texels);
    const uint32_t fog8 = p.fog ? uint32_t(round_clamped(attr[kFog] * 255.0f, 0, 255)) : 255u;
    write_pixel(p, x, y, color, fog8);
}

// The pipeline of a draw from the device state; transformed: positions went through the
// viewport (and are clipped to it).
Pipeline make_pipeline(RasterState& st, bool transformed);

// Chooses each stage's filter for one primitive: the minification filter when a pixel
// step covers more than one texel, else the magnification filter.

void choose_filters(Pipeline& p, const SVtx& a, const SVtx& b, const SVtx& c);

}  // namespace kolta::g::d3d::soft

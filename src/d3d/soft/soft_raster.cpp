#include "d3d/soft/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "d3d/soft/soft_workers.h"

namespace kolta::g::d3d::soft {

namespace {

constexpr int kSub = 256;  // sub-pixel steps per pixel of snapped positions
constexpr int kSets = 4;   // texture coordinate sets carried through the pipeline
constexpr int kAttrs = 4 + 2 * kSets + 1;  // a, r, g, b; u, v per set; fog factor
constexpr int kFog = kAttrs - 1;

D3DMATRIX identity() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

uint32_t float_bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

float bits_float(DWORD u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// a * b / 255, rounded, for a and b in 0..255.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t ch(uint32_t c, int shift) { return c >> shift & 0xFF; }
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// A vertex after transform: screen position, 1/w and the attributes.
struct SVtx {
    float x, y, z, rhw;
    float attr[kAttrs];
};

// A vertex in clip space, before the perspective division.
struct CVtx {
    float c[4];
    float attr[kAttrs];
};

void mul_row(const float in[4], const D3DMATRIX& m, float out[4]) {
    for (int j = 0; j < 4; ++j)
        out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
}

D3DMATRIX mul(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        mul_row(a.m[i], b, r.m[i]);
    return r;
}

struct StageSetup {
    DWORD color_op, color_arg1, color_arg2, alpha_op, alpha_arg1, alpha_arg2;
    int coord_set;
    const uint32_t* texels = nullptr;
    int width = 0, height = 0;
    DWORD address_u, address_v;
    DWORD min_filter, mag_filter;
    bool linear = false;  // chosen per primitive from min or mag filter
};

int address(int i, int size, DWORD mode) {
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

uint32_t sample(const StageSetup& s, float u, float v) {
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
    uint32_t c00 = s.texels[size_t(ya) * w + xa], c10 = s.texels[size_t(ya) * w + xb];
    uint32_t c01 = s.texels[size_t(yb) * w + xa], c11 = s.texels[size_t(yb) * w + xb];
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

uint32_t apply_op(DWORD op, uint32_t a, uint32_t b) {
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

enum class SpanColor { texel, combined };
enum class SpanBlend { copy, alpha, additive, generic };


// The four channels of a colour in 16-bit lanes, and back.
inline uint64_t spread(uint32_t c) {
    uint64_t x = c;
    return (x & 0xFF) | (x & 0xFF00) << 8 | (x & 0xFF0000) << 16 | (x & 0xFF000000u) << 24;
}
inline uint32_t gather(uint64_t x) {
    return uint32_t((x & 0xFF) | (x >> 8 & 0xFF00) | (x >> 16 & 0xFF0000) | (x >> 24 & 0xFF000000u));
}
// mul255 of every lane by one factor; no lane carries into the next.
inline uint64_t mul255_lanes(uint64_t lanes, uint32_t f) {
    constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
    uint64_t t = lanes * f + 0x0080008000800080ull;
    return ((t + (t >> 8 & kLow)) >> 8) & kLow;
}
inline uint64_t saturate_lanes(uint64_t x) {
    uint64_t over = x >> 8 & 0x0001000100010001ull;
    return (x | over * 0xFF) & 0x00FF00FF00FF00FFull;
}

bool selects_texture(DWORD op, DWORD arg1, DWORD arg2, bool white) {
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

// The blends the program draws most, in integer lanes: the same bits as blend_channel
// gives for ONE/ZERO (copy), SRCALPHA/INVSRCALPHA (alpha) and SRCALPHA/ONE (additive).
inline uint32_t blend_word(SpanBlend kind, uint32_t color, uint32_t dst) {
    if (kind == SpanBlend::copy)
        return color;
    const uint32_t a = color >> 24;
    uint64_t sum = mul255_lanes(spread(color), a);
    sum += kind == SpanBlend::alpha ? mul255_lanes(spread(dst), 255 - a) : spread(dst);
    return gather(saturate_lanes(sum));
}

struct Pipeline {
    RasterState& st;
    StageSetup stages[8];
    int stage_count = 0;
    bool alpha_test = false;
    DWORD alpha_func = D3DCMP_ALWAYS;
    uint32_t alpha_ref = 0;
    bool fog = false;
    uint32_t fog_color = 0;
    bool blend = false;
    DWORD src_blend, dest_blend, blend_op, src_blend_alpha, dest_blend_alpha, blend_op_alpha;
    uint32_t tfactor = 0xFFFFFFFFu;
    RECT clip;  // pixels [left, right) x [top, bottom) that may be written
    SoftSurface* target;
    bool fast_paths = true;
    SpanBlend blend_kind = SpanBlend::generic;
    bool direct = false;        // blend_kind straight into a 32-bit target
    uint32_t alpha_or = 0;      // X8R8G8B8 targets read and write opaque alpha
    bool white_selects_texel = false;  // one stage that gives the texel for white diffuse

    explicit Pipeline(RasterState& s) : st(s), target(s.target) {}
};

struct Span {
    const Pipeline* p = nullptr;
    int ou = 0, ov = 0;  // texel = pixel + offset
    uint32_t diffuse = 0, fog8 = 255;
    uint32_t alpha_or = 0;  // X8R8G8B8 targets read and write opaque alpha
    SpanColor color = SpanColor::combined;
    SpanBlend blend = SpanBlend::generic;
};

uint32_t argument(DWORD sel, uint32_t diffuse, uint32_t current, uint32_t texel, uint32_t tfactor) {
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

uint32_t blend_factor(DWORD f, uint32_t src, uint32_t dst, int sh) {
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

uint32_t blend_channel(DWORD op, DWORD sf, DWORD df, uint32_t src, uint32_t dst, int sh) {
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

bool alpha_passes(DWORD func, uint32_t a, uint32_t ref) {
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

uint32_t to_color(const float* attr) {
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

Pipeline make_pipeline(RasterState& st, bool transformed) {
    Pipeline p(st);
    const DWORD* rs = st.render;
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
    const D3DFORMAT format = st.target->format();
    const bool words = format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
    p.direct = p.fast_paths && words && p.blend_kind != SpanBlend::generic;
    p.alpha_or = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;
    const StageSetup& s0 = p.stages[0];
    p.white_selects_texel = p.fast_paths && p.stage_count == 1 &&
                            selects_texture(s0.color_op, s0.color_arg1, s0.color_arg2, true) &&
                            selects_texture(s0.alpha_op, s0.alpha_arg1, s0.alpha_arg2, true);
    return p;
}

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

using SpanKernel = void (*)(const Span&, int, int, int);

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

SpanKernel kernel_for(const Span& span) {
    return span.color == SpanColor::texel ? kernel_for_blend<SpanColor::texel>(span.blend)
                                          : kernel_for_blend<SpanColor::combined>(span.blend);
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

// Chooses each stage's filter for one primitive: the minification filter when a pixel
// step covers more than one texel, else the magnification filter.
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

int64_t snap(float f) {
    if (!(f == f))
        return 0;
    f = std::clamp(f, -4.0e6f, 4.0e6f);
    return int64_t(std::lround(double(f) * kSub));
}

int64_t ceil_div(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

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

void raster_triangle(Pipeline& p, const SVtx& a, const SVtx& b0, const SVtx& c0, DWORD cull) {
    int64_t X[3] = {snap(a.x), snap(b0.x), snap(c0.x)};
    int64_t Y[3] = {snap(a.y), snap(b0.y), snap(c0.y)};
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0)
        return;
    // Positive area is clockwise on the screen (y grows downwards).
    if ((cull == D3DCULL_CW && area > 0) || (cull == D3DCULL_CCW && area < 0))
        return;
    const SVtx* v[3] = {&a, &b0, &c0};
    if (area < 0) {
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    choose_filters(p, *v[0], *v[1], *v[2]);
    int64_t minx = std::min({X[0], X[1], X[2]}), maxx = std::max({X[0], X[1], X[2]});
    int64_t miny = std::min({Y[0], Y[1], Y[2]}), maxy = std::max({Y[0], Y[1], Y[2]});
    int64_t px0 = std::max<int64_t>(ceil_div(minx, kSub), p.clip.left);
    int64_t px1 = std::min<int64_t>(floor_div(maxx, kSub) + 1, p.clip.right);
    int64_t py0 = std::max<int64_t>(ceil_div(miny, kSub), p.clip.top);
    int64_t py1 = std::min<int64_t>(floor_div(maxy, kSub) + 1, p.clip.bottom);
    if (px0 >= px1 || py0 >= py1)
        return;
    // Edge k runs from vertex k to vertex k+1; inside is E >= 0 on top and left edges
    // and E > 0 on the others.
    int64_t dx[3], dy[3], bias[3];
    for (int k = 0; k < 3; ++k) {
        int j = (k + 1) % 3;
        dx[k] = X[j] - X[k];
        dy[k] = Y[j] - Y[k];
        bool top_left = (dy[k] == 0 && dx[k] > 0) || dy[k] < 0;
        bias[k] = top_left ? 0 : -1;
    }
    // Attributes premultiplied by 1/w for perspective-correct interpolation.
    float A[3][kAttrs], Q[3];
    for (int i = 0; i < 3; ++i) {
        Q[i] = v[i]->rhw;
        for (int k = 0; k < kAttrs; ++k)
            A[i][k] = v[i]->attr[k] * v[i]->rhw;
    }
    // A triangle of one colour that maps pixels one to one onto texels (half of an
    // unscaled sprite quad) goes through the span kernels, pixel runs at a time.
    Span span;
    if (unscaled_single_color(p, *v[0], *v[1], *v[2], span)) {
        SpanKernel kernel = kernel_for(span);
        for (int64_t py = py0; py < py1; ++py) {
            int64_t sy = py * kSub, sx = px0 * kSub;
            int64_t e[3];
            for (int k = 0; k < 3; ++k)
                e[k] = dx[k] * (sy - Y[k]) - dy[k] * (sx - X[k]);
            int64_t start = -1, px = px0;
            for (; px < px1; ++px) {
                bool in = e[0] + bias[0] >= 0 && e[1] + bias[1] >= 0 && e[2] + bias[2] >= 0;
                if (in && start < 0)
                    start = px;
                else if (!in && start >= 0)
                    break;  // a triangle covers one run per row
                for (int k = 0; k < 3; ++k)
                    e[k] -= dy[k] * kSub;
            }
            if (start >= 0)
                kernel(span, int(py), int(start), int(px));
        }
        return;
    }
    const double inv_area = 1.0 / double(area);
    // Only the attributes the pixels read are interpolated. A colour shared by the three
    // vertices is whole numbers that interpolation would only give back (rounded), so it
    // is taken as it is.
    int used[kAttrs], n_used = 0;
    bool one_color = p.fast_paths;
    for (int k = 0; k < 4; ++k)
        one_color = one_color && v[0]->attr[k] == v[1]->attr[k] && v[0]->attr[k] == v[2]->attr[k];
    const uint32_t shared_diffuse = to_color(v[0]->attr);
    const uint32_t* diffuse_of_all = one_color ? &shared_diffuse : nullptr;
    for (int k = 0; k < 4 && !one_color; ++k)
        used[n_used++] = k;
    bool set_used[kSets] = {};
    for (int i = 0; i < p.stage_count; ++i)
        set_used[p.stages[i].coord_set] = true;
    for (int set = 0; set < kSets; ++set)
        if (set_used[set]) {
            used[n_used++] = 4 + 2 * set;
            used[n_used++] = 5 + 2 * set;
        }
    if (p.fog)
        used[n_used++] = kFog;
    float attr[kAttrs] = {};
    attr[kFog] = 1.0f;
    for (int64_t py = py0; py < py1; ++py) {
        int64_t sy = py * kSub;
        int64_t sx = px0 * kSub;
        int64_t e[3];
        for (int k = 0; k < 3; ++k)
            e[k] = dx[k] * (sy - Y[k]) - dy[k] * (sx - X[k]);
        for (int64_t px = px0; px < px1; ++px) {
            if (e[0] + bias[0] >= 0 && e[1] + bias[1] >= 0 && e[2] + bias[2] >= 0) {
                // Weight of a vertex: the edge opposite it over the area.
                float l1 = float(double(e[2]) * inv_area), l2 = float(double(e[0]) * inv_area);
                float l0 = 1.0f - l1 - l2;
                float q = l0 * Q[0] + l1 * Q[1] + l2 * Q[2];
                float iq = q != 0.0f ? 1.0f / q : 0.0f;
                for (int j = 0; j < n_used; ++j) {
                    const int k = used[j];
                    attr[k] = (l0 * A[0][k] + l1 * A[1][k] + l2 * A[2][k]) * iq;
                }
                shade(p, int(px), int(py), attr, diffuse_of_all);
            }
            for (int k = 0; k < 3; ++k)
                e[k] -= dy[k] * kSub;
        }
    }
}

// Lines light one pixel per step along their major axis, from the first vertex's pixel
// to the last one's (the last one only with D3DRS_LASTPIXEL).
void raster_line(Pipeline& p, const SVtx& a, const SVtx& b) {
    for (int i = 0; i < p.stage_count; ++i)
        p.stages[i].linear = p.stages[i].mag_filter == D3DTEXF_LINEAR;
    float ddx = b.x - a.x, ddy = b.y - a.y;
    bool x_major = std::fabs(ddx) >= std::fabs(ddy);
    float start = x_major ? a.x : a.y, end = x_major ? b.x : b.y;
    auto round_half_down = [](float f) {
        return f == f ? int(std::ceil(std::clamp(f, -4.0e6f, 4.0e6f) - 0.5f)) : 0;
    };
    int s = round_half_down(start), e = round_half_down(end);
    if (s == e && !p.st.render[D3DRS_LASTPIXEL])
        return;
    int step = e >= s ? 1 : -1;
    // The pixels from s to e (e only with D3DRS_LASTPIXEL), limited to the clip range
    // along the major axis; each is drawn once, so the walking order does not matter.
    int last = p.st.render[D3DRS_LASTPIXEL] ? e : e - step;
    int lo = std::min(s, last), hi = std::max(s, last);
    lo = std::max(lo, x_major ? int(p.clip.left) : int(p.clip.top));
    hi = std::min(hi, (x_major ? int(p.clip.right) : int(p.clip.bottom)) - 1);
    float length = end - start;
    float attr[kAttrs];
    for (int i = lo; i <= hi; ++i) {
        float t = length != 0.0f ? std::clamp((float(i) - start) / length, 0.0f, 1.0f) : 0.0f;
        float minor = x_major ? a.y + t * ddy : a.x + t * ddx;
        int m = round_half_down(minor);
        int x = x_major ? i : m, y = x_major ? m : i;
        if (x < p.clip.left || x >= p.clip.right || y < p.clip.top || y >= p.clip.bottom)
            continue;
        float qa = a.rhw * (1 - t), qb = b.rhw * t, q = qa + qb;
        for (int k = 0; k < kAttrs; ++k)
            attr[k] = q != 0.0f ? (a.attr[k] * qa + b.attr[k] * qb) / q : a.attr[k];
        shade(p, x, y, attr);
    }
}

struct Fetch {
    DWORD fvf;
    bool transformed;  // positions need world, view, projection and viewport
    int diffuse_at = -1, specular_at = -1, tex_at = -1, tex_count = 0;
};

Fetch layout(DWORD fvf) {
    Fetch f{fvf, (fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZRHW};
    int at = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW ? 16 : 12;
    if (fvf & D3DFVF_NORMAL)
        at += 12;
    if (fvf & D3DFVF_DIFFUSE) {
        f.diffuse_at = at;
        at += 4;
    }
    if (fvf & D3DFVF_SPECULAR) {
        f.specular_at = at;
        at += 4;
    }
    f.tex_count = int((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    f.tex_at = at;
    return f;
}

float read_float(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

uint32_t read_u32(const uint8_t* p) {
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}

struct VertexProcessor {
    RasterState& st;
    Fetch f;
    D3DMATRIX world_view, wvp;
    bool fog_table, fog_vertex, range_fog;
    float density;
    bool texture_transform[8] = {};

    VertexProcessor(RasterState& s) : st(s), f(layout(s.fvf)) {
        world_view = mul(st.world, st.view);
        wvp = mul(world_view, st.projection);
        fog_table = st.render[D3DRS_FOGTABLEMODE] != D3DFOG_NONE;
        fog_vertex = st.render[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE;
        range_fog = st.render[D3DRS_RANGEFOGENABLE] != 0;
        density = bits_float(st.render[D3DRS_FOGDENSITY]);
        for (int i = 0; i < 8; ++i)
            texture_transform[i] = (st.stage[i][D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF) != 0;
    }

    void attributes(const uint8_t* v, float* attr) const {
        uint32_t diffuse = f.diffuse_at >= 0 ? read_u32(v + f.diffuse_at) : 0xFFFFFFFFu;
        attr[0] = float(ch(diffuse, 24));
        attr[1] = float(ch(diffuse, 16));
        attr[2] = float(ch(diffuse, 8));
        attr[3] = float(ch(diffuse, 0));
        for (int i = 0; i < kSets; ++i) {
            bool present = i < f.tex_count;
            attr[4 + 2 * i] = present ? read_float(v + f.tex_at + 8 * i) : 0.0f;
            attr[5 + 2 * i] = present ? read_float(v + f.tex_at + 8 * i + 4) : 0.0f;
        }
        attr[kFog] = 1.0f;
    }

    float fog_factor(float depth, float range, uint32_t specular) const {
        if (fog_table)
            return std::exp(-std::fabs(depth) * density);
        if (fog_vertex) {
            if (!f.transformed)
                return float(ch(specular, 24)) / 255.0f;
            return std::exp(-(range_fog ? range : std::fabs(depth)) * density);
        }
        return 1.0f;
    }

    // Texture transforms of the 3-D path: (u, v, 1, 0) times the stage's matrix.
    void transform_texture_coords(float* attr) const {
        for (int i = 0; i < 8; ++i) {
            if (!texture_transform[i])
                continue;
            int set = int(st.stage[i][D3DTSS_TEXCOORDINDEX] & 0xFFFF) % kSets;
            float in[4] = {attr[4 + 2 * set], attr[5 + 2 * set], 1.0f, 0.0f}, out[4];
            mul_row(in, st.texture_transform[i], out);
            attr[4 + 2 * set] = out[0];
            attr[5 + 2 * set] = out[1];
        }
    }

    void screen(const uint8_t* v, SVtx& out) const {
        out.x = read_float(v);
        out.y = read_float(v + 4);
        out.z = read_float(v + 8);
        out.rhw = read_float(v + 12);
        attributes(v, out.attr);
        uint32_t specular = f.specular_at >= 0 ? read_u32(v + f.specular_at) : 0;
        out.attr[kFog] = fog_factor(out.rhw != 0.0f ? 1.0f / out.rhw : 0.0f, 0.0f, specular);
    }

    void clip(const uint8_t* v, CVtx& out) const {
        float p[4] = {read_float(v), read_float(v + 4), read_float(v + 8), 1.0f}, eye[4];
        mul_row(p, world_view, eye);
        mul_row(p, wvp, out.c);
        attributes(v, out.attr);
        transform_texture_coords(out.attr);
        float range = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
        out.attr[kFog] = fog_factor(eye[2], range, 0);
    }

    void project(const CVtx& c, SVtx& out) const {
        const D3DVIEWPORT9& vp = st.viewport;
        float iw = 1.0f / c.c[3];
        out.x = float(vp.X) + (1.0f + c.c[0] * iw) * float(vp.Width) * 0.5f;
        out.y = float(vp.Y) + (1.0f - c.c[1] * iw) * float(vp.Height) * 0.5f;
        out.z = vp.MinZ + c.c[2] * iw * (vp.MaxZ - vp.MinZ);
        out.rhw = iw;
        std::memcpy(out.attr, c.attr, sizeof out.attr);
    }
};

CVtx lerp(const CVtx& a, const CVtx& b, float t) {
    CVtx r;
    for (int i = 0; i < 4; ++i)
        r.c[i] = a.c[i] + t * (b.c[i] - a.c[i]);
    for (int k = 0; k < kAttrs; ++k)
        r.attr[k] = a.attr[k] + t * (b.attr[k] - a.attr[k]);
    return r;
}

// Clips a polygon in clip space to z >= 0 and w >= a small positive bound.
int clip_near(const CVtx* in, int n, CVtx* out) {
    CVtx tmp[8];
    int m = 0;
    auto dz = [](const CVtx& v) { return v.c[2]; };
    for (int i = 0; i < n; ++i) {
        const CVtx &a = in[(i + n - 1) % n], &b = in[i];
        bool ain = dz(a) >= 0, bin = dz(b) >= 0;
        if (ain != bin)
            tmp[m++] = lerp(a, b, dz(a) / (dz(a) - dz(b)));
        if (bin)
            tmp[m++] = b;
    }
    const float min_w = 1e-6f;
    int k = 0;
    for (int i = 0; i < m; ++i) {
        const CVtx &a = tmp[(i + m - 1) % m], &b = tmp[i];
        bool ain = a.c[3] >= min_w, bin = b.c[3] >= min_w;
        if (ain != bin)
            out[k++] = lerp(a, b, (a.c[3] - min_w) / (a.c[3] - b.c[3]));
        if (bin)
            out[k++] = b;
    }
    return k;
}

void draw_triangle(Pipeline& p, const VertexProcessor& vp, const uint8_t* a, const uint8_t* b,
                   const uint8_t* c) {
    DWORD cull = p.st.render[D3DRS_CULLMODE];
    bool wire = p.st.render[D3DRS_FILLMODE] == D3DFILL_WIREFRAME;
    SVtx s[8];
    int n;
    if (!vp.f.transformed) {
        vp.screen(a, s[0]);
        vp.screen(b, s[1]);
        vp.screen(c, s[2]);
        n = 3;
    } else {
        CVtx cv[3], clipped[8];
        vp.clip(a, cv[0]);
        vp.clip(b, cv[1]);
        vp.clip(c, cv[2]);
        n = clip_near(cv, 3, clipped);
        for (int i = 0; i < n; ++i)
            vp.project(clipped[i], s[i]);
    }
    for (int i = 1; i + 1 < n; ++i) {
        if (wire) {
            float area = (s[i].x - s[0].x) * (s[i + 1].y - s[0].y) -
                         (s[i].y - s[0].y) * (s[i + 1].x - s[0].x);
            if ((cull == D3DCULL_CW && area > 0) || (cull == D3DCULL_CCW && area < 0))
                continue;
            raster_line(p, s[0], s[i]);
            raster_line(p, s[i], s[i + 1]);
            raster_line(p, s[i + 1], s[0]);
        } else {
            raster_triangle(p, s[0], s[i], s[i + 1], cull);
        }
    }
}

void draw_line(Pipeline& p, const VertexProcessor& vp, const uint8_t* a, const uint8_t* b) {
    SVtx s[2];
    if (!vp.f.transformed) {
        vp.screen(a, s[0]);
        vp.screen(b, s[1]);
    } else {
        CVtx cv[2];
        vp.clip(a, cv[0]);
        vp.clip(b, cv[1]);
        for (int i = 0; i < 2; ++i)
            if (cv[i].c[2] < 0 || cv[i].c[3] <= 0)
                return;  // lines crossing the near plane are dropped
        vp.project(cv[0], s[0]);
        vp.project(cv[1], s[1]);
    }
    raster_line(p, s[0], s[1]);
}

void draw_batch(Pipeline& p, const VertexProcessor& vp, D3DPRIMITIVETYPE type, UINT count,
                const uint8_t* data, UINT stride) {
    RasterState& st = p.st;
    auto at = [&](uint64_t i) { return data + i * stride; };
    switch (type) {
    case D3DPT_POINTLIST:
        for (UINT i = 0; i < count; ++i)
            draw_line(p, vp, at(i), at(i));
        break;
    case D3DPT_LINELIST:
        for (UINT i = 0; i < count; ++i)
            draw_line(p, vp, at(2ull * i), at(2ull * i + 1));
        break;
    case D3DPT_LINESTRIP:
        for (UINT i = 0; i < count; ++i)
            draw_line(p, vp, at(i), at(i + 1ull));
        break;
    case D3DPT_TRIANGLELIST:
        for (UINT i = 0; i < count; ++i)
            draw_triangle(p, vp, at(3ull * i), at(3ull * i + 1), at(3ull * i + 2));
        break;
    case D3DPT_TRIANGLESTRIP:
        if (count == 2 && !vp.f.transformed && st.render[D3DRS_FILLMODE] != D3DFILL_WIREFRAME) {
            SVtx q[4];
            for (int i = 0; i < 4; ++i)
                vp.screen(at(i), q[i]);
            if (try_fast_quad(p, q))
                break;
        }
        for (UINT i = 0; i < count; ++i) {
            // Every second triangle of a strip is reversed to keep the winding.
            if (i % 2 == 0)
                draw_triangle(p, vp, at(i), at(i + 1ull), at(i + 2ull));
            else
                draw_triangle(p, vp, at(i + 1ull), at(i), at(i + 2ull));
        }
        break;
    case D3DPT_TRIANGLEFAN:
        for (UINT i = 0; i < count; ++i)
            draw_triangle(p, vp, at(0), at(i + 1ull), at(i + 2ull));
        break;
    default:
        break;
    }
}

// About how many pixels a batch covers: the sum of its primitives' screen bounding
// boxes inside the clip rectangle. Transformed batches are not projected twice; they
// count a fixed share of the target per triangle.
int64_t estimate_pixels(const Pipeline& p, const VertexProcessor& vp, D3DPRIMITIVETYPE type, UINT count,
                        const uint8_t* data, UINT stride) {
    const int64_t clip_w = p.clip.right - p.clip.left, clip_h = p.clip.bottom - p.clip.top;
    if (vp.f.transformed)
        return type >= D3DPT_TRIANGLELIST ? int64_t(count) * clip_w * clip_h / 64 : 0;
    if (type < D3DPT_TRIANGLELIST)
        return 0;  // points and lines are never worth splitting
    auto vertex = [&](uint64_t i) { return data + i * stride; };
    int64_t total = 0;
    for (UINT i = 0; i < count; ++i) {
        uint64_t idx[3];
        if (type == D3DPT_TRIANGLELIST)
            idx[0] = 3ull * i, idx[1] = 3ull * i + 1, idx[2] = 3ull * i + 2;
        else if (type == D3DPT_TRIANGLESTRIP)
            idx[0] = i, idx[1] = i + 1ull, idx[2] = i + 2ull;
        else
            idx[0] = 0, idx[1] = i + 1ull, idx[2] = i + 2ull;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (uint64_t k : idx) {
            float x = read_float(vertex(k)), y = read_float(vertex(k) + 4);
            if (!(x == x) || !(y == y))
                continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        float w = std::min(x1, float(p.clip.right)) - std::max(x0, float(p.clip.left));
        float h = std::min(y1, float(p.clip.bottom)) - std::max(y0, float(p.clip.top));
        if (w > 0 && h > 0)
            total += int64_t(w) * int64_t(h) / (type == D3DPT_TRIANGLELIST ? 2 : 1) + 1;
    }
    return total;
}

}  // namespace

int band_count(int workers, int64_t rows, int64_t pixels) {
    // Below these a draw is done before the threads would have started on it.
    constexpr int64_t kMinPixels = 48 * 1024, kMinRows = 16;
    if (workers <= 1 || pixels < kMinPixels || rows < 2 * kMinRows)
        return 1;
    return int(std::min<int64_t>(workers, rows / kMinRows));
}

RasterState::RasterState() {
    world = view = projection = identity();
    for (auto& m : texture_transform)
        m = identity();
    set_defaults(false);
}

void RasterState::set_defaults(bool depth_buffer) {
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
        DWORD* ts = stage[i];
        std::fill(ts, ts + 33, 0u);
        ts[D3DTSS_COLOROP] = i == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAOP] = i == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ts[D3DTSS_COLORARG0] = ts[D3DTSS_ALPHAARG0] = ts[D3DTSS_RESULTARG] = D3DTA_CURRENT;
        ts[D3DTSS_TEXCOORDINDEX] = DWORD(i);
        DWORD* ss = sampler[i];
        std::fill(ss, ss + 14, 0u);
        ss[D3DSAMP_ADDRESSU] = ss[D3DSAMP_ADDRESSV] = ss[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_MAGFILTER] = ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        ss[D3DSAMP_MAXANISOTROPY] = 1;
        texture[i] = nullptr;
    }
    world = view = projection = identity();
    for (auto& m : texture_transform)
        m = identity();
    fvf = 0;
}

void draw_primitives(RasterState& st, D3DPRIMITIVETYPE type, UINT count, const uint8_t* data,
                     UINT stride, UINT vertex_count) {
    if (!st.target || !data || count == 0 || stride == 0)
        return;
    uint64_t needed = 0;
    switch (type) {
    case D3DPT_POINTLIST:
        needed = count;
        break;
    case D3DPT_LINELIST:
        needed = 2ull * count;
        break;
    case D3DPT_LINESTRIP:
        needed = count + 1ull;
        break;
    case D3DPT_TRIANGLELIST:
        needed = 3ull * count;
        break;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        needed = count + 2ull;
        break;
    default:
        return;
    }
    if (needed > vertex_count)
        return;
    VertexProcessor vp(st);
    Pipeline p = make_pipeline(st, vp.f.transformed);
    if (p.clip.left >= p.clip.right || p.clip.top >= p.clip.bottom)
        return;
    const int64_t rows = p.clip.bottom - p.clip.top;
    const int bands = band_count(st.workers, rows, estimate_pixels(p, vp, type, count, data, stride));
    if (bands <= 1) {
        draw_batch(p, vp, type, count, data, stride);
    } else {
        // Every band draws the whole batch clipped to its rows; each pixel still sees
        // the primitives in order, so the bands give the single-thread picture.
        const int32_t top = p.clip.top;
        run_bands(bands, st.workers, [&](int band) {
            Pipeline part = p;
            part.clip.top = top + int32_t(rows * band / bands);
            part.clip.bottom = top + int32_t(rows * (band + 1) / bands);
            draw_batch(part, vp, type, count, data, stride);
        });
    }
    st.target->touch();
}

void clear_target(RasterState& st, DWORD count, const D3DRECT* rects, D3DCOLOR color) {
    SoftSurface* t = st.target;
    if (!t)
        return;
    RECT bound{int32_t(st.viewport.X), int32_t(st.viewport.Y),
               int32_t(st.viewport.X + st.viewport.Width),
               int32_t(st.viewport.Y + st.viewport.Height)};
    bound.left = std::max(bound.left, 0);
    bound.top = std::max(bound.top, 0);
    bound.right = std::min(bound.right, t->width());
    bound.bottom = std::min(bound.bottom, t->height());
    if (st.render[D3DRS_SCISSORTESTENABLE]) {
        bound.left = std::max(bound.left, st.scissor.left);
        bound.top = std::max(bound.top, st.scissor.top);
        bound.right = std::min(bound.right, st.scissor.right);
        bound.bottom = std::min(bound.bottom, st.scissor.bottom);
    }
    D3DRECT whole{bound.left, bound.top, bound.right, bound.bottom};
    if (count == 0 || !rects) {
        count = 1;
        rects = &whole;
    }
    const int size = stored_pixel_size(t->format());
    uint8_t encoded[4];
    encode_pixel(t->format(), color, encoded);
    uint32_t word;
    std::memcpy(&word, encoded, 4);
    for (DWORD i = 0; i < count; ++i) {
        const int x1 = std::max(rects[i].x1, bound.left), y1 = std::max(rects[i].y1, bound.top);
        const int x2 = std::min(rects[i].x2, bound.right), y2 = std::min(rects[i].y2, bound.bottom);
        if (x1 >= x2 || y1 >= y2)
            continue;
        auto fill_rows = [&](int from, int to) {
            for (int y = from; y < to; ++y) {
                uint8_t* row = t->row(y) + x1 * size;
                if (size == 4) {
                    std::fill_n(reinterpret_cast<uint32_t*>(row), x2 - x1, word);
                    continue;
                }
                for (int x = x1; x < x2; ++x, row += size)
                    std::memcpy(row, encoded, size_t(size));
            }
        };
        const int64_t rows = y2 - y1;
        const int bands = band_count(st.workers, rows, rows * (x2 - x1));
        run_bands(bands, st.workers, [&](int band) {
            fill_rows(y1 + int(rows * band / bands), y1 + int(rows * (band + 1) / bands));
        });
    }
    t->touch();
}

namespace {
void stretch_rows(SoftSurface& src, const RECT& sr, SoftSurface& dst, const RECT& dr, bool linear,
                  int first_row, int end_row);
}

void stretch_copy(SoftSurface& src, const RECT& sr, SoftSurface& dst, const RECT& dr, bool linear,
                  int workers) {
    const int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    const int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    const int bands = band_count(workers, dh, int64_t(dw) * dh);
    run_bands(bands, workers, [&](int band) {
        stretch_rows(src, sr, dst, dr, linear, int(int64_t(dh) * band / bands),
                     int(int64_t(dh) * (band + 1) / bands));
    });
    dst.touch();
}

namespace {

void stretch_rows(SoftSurface& src, const RECT& sr, SoftSurface& dst, const RECT& dr, bool linear,
                  int first_row, int end_row) {
    const int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    const int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    const float kx = float(sw) / float(dw), ky = float(sh) / float(dh);
    for (int y = first_row; y < end_row; ++y) {
        float fy = (float(y) + 0.5f) * ky - 0.5f;
        for (int x = 0; x < dw; ++x) {
            float fx = (float(x) + 0.5f) * kx - 0.5f;
            uint32_t c;
            if (!linear || (sw == dw && sh == dh)) {
                int ix = std::clamp(int(std::floor(fx + 0.5f)), 0, sw - 1);
                int iy = std::clamp(int(std::floor(fy + 0.5f)), 0, sh - 1);
                c = src.get(sr.left + ix, sr.top + iy);
            } else {
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                uint32_t wx = uint32_t((fx - float(x0)) * 256.0f + 0.5f);
                uint32_t wy = uint32_t((fy - float(y0)) * 256.0f + 0.5f);
                int xa = std::clamp(x0, 0, sw - 1), xb = std::clamp(x0 + 1, 0, sw - 1);
                int ya = std::clamp(y0, 0, sh - 1), yb = std::clamp(y0 + 1, 0, sh - 1);
                uint32_t c00 = src.get(sr.left + xa, sr.top + ya), c10 = src.get(sr.left + xb, sr.top + ya);
                uint32_t c01 = src.get(sr.left + xa, sr.top + yb), c11 = src.get(sr.left + xb, sr.top + yb);
                c = 0;
                for (int s = 0; s < 32; s += 8) {
                    uint32_t top = ch(c00, s) * (256 - wx) + ch(c10, s) * wx;
                    uint32_t bottom = ch(c01, s) * (256 - wx) + ch(c11, s) * wx;
                    c |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << s;
                }
            }
            dst.put(dr.left + x, dr.top + y, c);
        }
    }
}

}  // namespace

}  // namespace kolta::g::d3d::soft

#pragma once
// Span kernels of the software device: rows of primitives that map each pixel to exactly
// one texel of the first stage. Internal to the software device.
#include "d3d/soft/soft_shading.h"

namespace kolta::g::d3d::soft {

// A run of pixels of one row whose colours need no interpolation: the texels of the
// first stage one to one (texel = pixel + offset), or one solid colour.
struct Span {
    const Pipeline* p = nullptr;
    bool solid = false;
    uint32_t color = 0;  // a solid span's colour, after the stages
    int ou = 0, ov = 0;
    uint32_t diffuse = 0, fog8 = 255;
    uint32_t alpha_or = 0;  // X8R8G8B8 targets read and write opaque alpha
    // When the stage gives every channel as the texel's, a constant, or their product:
    // colour = (mul255(texel, k) & keep) | set per channel.
    bool constant_stage = false;
    bool texel_only = false;  // k, keep all ones and set 0: the colour is the texel
    uint32_t k = 0, keep = 0, set = 0;
    const uint32_t* premultiplied = nullptr;  // the texture's blend copy, when texel_only and blending
    SpanBlend blend = SpanBlend::generic;
};

// Chooses how texel spans of a primitive of one diffuse colour are drawn; false when the
// target or the stages do not allow spans.
bool make_span(const Pipeline& p, uint32_t diffuse, uint32_t fog8, int ou, int ov, Span& span);
// The same for a primitive of one colour that reads no texture.
bool make_solid_span(const Pipeline& p, uint32_t diffuse, Span& span);

// Blends n (at most kSpanChunk) colours into out with the span's blend (copy, alpha or
// additive) by the row kernels; pm: their blend copy (the texture's premultiplied_texels), or
// null.
constexpr int kSpanChunk = 256;
void blend_run(const Span& span, uint32_t* out, const uint32_t* color, const uint32_t* pm, int n);
// blend_run under the pipeline's alpha test when it drops only pixels of alpha 0
// (test_drops_clear_only) or there is none.
void blend_run_tested(const Span& span, uint32_t* out, const uint32_t* color, const uint32_t* pm, int n);
// Whether the span's pixels may go through blend_run_tested.
inline bool kernels_take_test(const Pipeline& p) { return !p.alpha_test || p.test_drops_clear_only; }

// Off: spans whose stage fades or tints the texels go through the modulation and the blend
// one after the other, not their fused kernels (tests compare the two).
void allow_fused_span_kernels(bool allowed);
bool fused_span_kernels_allowed();

// Draws pixels [x0, x1) of row y; the same bits as shade and write_pixel give them.
void draw_span(const Span& span, int y, int x0, int x1);

// Asks for the target's words of pixels [x0, x1) two rows below row y, within the clip, ready
// for writing: the rows of a primitive lie a target's row apart, too far for the processor's
// own fetching of what comes next to follow them, and the row below a row spans about the
// same pixels.
void fetch_target_ahead(const Pipeline& p, int y, int x0, int x1);

// Draws pixels [x0, x1) of rows [y0, y1); the same bits as draw_span row by row.
void draw_span_rows(const Span& span, int y0, int y1, int x0, int x1);

// Draws an axis-aligned, unscaled, screen-space textured quad of one colour (strip order)
// row by row; false when the quad is not one.
bool try_fast_quad(Pipeline& p, const SVtx* v);

// Whether a screen-space quad (strip order) is an axis-aligned rectangle of one opaque
// colour copied into a 32-bit target: then its pixels within the clip are rect, each the
// stored word, which a rectangle fill gives exactly as its two triangles would.
bool solid_quad_fill(const Pipeline& p, const SVtx* v, RECT& rect, uint32_t& word);

// Whether a screen-space axis-aligned quad (strip order) of one colour and its texels gives
// every pixel within the clip a value whatever the target held (texels copied, or blended by
// alpha from a texture all opaque): then rect holds those pixels, and what was drawn there
// before it is never seen.
bool textured_quad_covers(const Pipeline& p, const SVtx* v, SoftTexture* texture, RECT& rect);

// Whether a screen-space quad (strip order) is axis-aligned and covers pixels within the
// clip: then rect holds them, the pixels its two triangles draw.
bool quad_rect(const Pipeline& p, const SVtx* v, RECT& rect);

// Whether a screen-space quad (strip order), drawn without culling, is axis-aligned, of one
// colour and reads no texture, and covers pixels within the clip: then its two triangles
// draw each pixel of rect as draw_span of span does, and no other.
bool solid_quad_span(const Pipeline& p, const SVtx* v, Span& span, RECT& rect);

// Whether draw_span of a solid span blends one colour by its alpha over every pixel: then
// it is the row kernels' fill_alpha of premultiplied colour pm and alpha a.
bool solid_span_fill(const Span& span, uint32_t& pm, uint32_t& a);

// Whether a triangle of one colour maps pixels one to one onto texels; then span holds
// its kernels.
bool unscaled_single_color(const Pipeline& p, const SVtx& a, const SVtx& b, const SVtx& c, Span& span);

}  // namespace kolta::g::d3d::soft

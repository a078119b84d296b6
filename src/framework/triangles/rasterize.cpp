#include "framework/triangles/rasterize.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/triangles/polygon_clip.h"
#include "framework/triangles/weighed_texels.h"
#include "framework/triangles/wide_runs.h"

namespace Fw {
namespace {

// A value already scaled to 16.16, truncated toward zero. Values past the 16.16 range
// saturate and NaN becomes 0: a plain conversion of such a value is undefined.
int32_t ToFixed(double scaled) {
    if (std::isnan(scaled)) return 0;
    if (scaled >= 2147483647.0) return INT32_MAX;
    if (scaled <= -2147483648.0) return INT32_MIN;
    return int32_t(scaled);
}

int BlockOf(int32_t dest_format) {
    switch (dest_format) {
        case kFormatRgb888: return 0x20;
        case kFormatRgb565: return 0x40;
        case kFormatRgb555: return 0x60;
        default: return 0x00;
    }
}

// Float rounding in the clipper can leave a vertex of a huge triangle far outside the bound it
// was cut at. Such a vertex is pulled back onto the bound so that no pixel outside the clip
// rectangle is ever written; rounding in the last bits of sane coordinates is left alone.
float KeepNear(float value, float low, float high) {
    constexpr float kSlack = 0.25f;
    if (value < low - kSlack) return low;
    if (value > high + kSlack) return high;
    return value;
}

// ToFixed of two scaled values at once. Values inside the 16.16 range, the usual case, convert
// by truncation in one instruction; anything else goes through ToFixed.
void ToFixedPair(double first, double second, int32_t& first_fixed, int32_t& second_fixed) {
#if defined(__SSE2__)
    const __m128d values = _mm_setr_pd(first, second);
    const __m128d inside = _mm_and_pd(_mm_cmpgt_pd(values, _mm_set1_pd(-2147483648.0)),
                                      _mm_cmplt_pd(values, _mm_set1_pd(2147483647.0)));
    if (_mm_movemask_pd(inside) == 3) {
        const __m128i fixed = _mm_cvttpd_epi32(values);
        first_fixed = _mm_cvtsi128_si32(fixed);
        second_fixed = _mm_cvtsi128_si32(_mm_shuffle_epi32(fixed, 1));
        return;
    }
#endif
    first_fixed = ToFixed(first);
    second_fixed = ToFixed(second);
}

bool IsOpaqueWhite(const DrawColor& color) { return !(color != DrawColor{255, 255, 255, 255}); }

// The fillers read width texels a row with no pitch of their own.
bool IsUsableTexture(const ImageView& texture) {
    if (BytesPerPixel(texture.format) != 4) return false;
    if (texture.bits == nullptr || texture.width <= 0 || texture.height <= 0) return true;
    return int64_t(texture.pitch) == int64_t(texture.width) * 4;
}

// What every triangle of one call shares.
struct Strip {
    TriangleFiller filler;
    void* dest_bits;
    int32_t dest_pitch;
    const FillerTexture* texture;
    const FillerColor* color;
    float left;
    float top;
    float right;
    float bottom;
    // The texture's width and height as floats, times 65536: a texel coordinate times these is
    // exact in double, as (coordinate x size) x 65536 is.
    double u_scale;
    double v_scale;
    bool textured;
    bool colored;
    // No position inside the clip rectangle lies past 32767: times 65536 it is exact in float
    // and below 2^31. A product below -2^31 converts to INT32_MIN, as saturating gives it.
    bool small_positions;
};

// The channels of an ARGB colour in 16.16, as the fillers take them.
inline void PutColor(uint32_t color, FillerVertex& target) {
    target.a = int32_t((color >> 24) << 16);
    target.r = int32_t(((color >> 16) & 0xFF) << 16);
    target.g = int32_t(((color >> 8) & 0xFF) << 16);
    target.b = int32_t((color & 0xFF) << 16);
}

// x and y already kept to the clip rectangle; a NaN texel coordinate counts as 0.
void Convert(const Strip& strip, const TriangleVertex& source, float x, float y, FillerVertex& target) {
    ToFixedPair(double(x) * 65536.0, double(y) * 65536.0, target.x, target.y);
    PutColor(strip.colored ? source.color : 0, target);
    if (strip.textured) {
        // NaN times the scale is NaN, which ToFixed takes to 0.
        ToFixedPair(double(source.u) * strip.u_scale, double(source.v) * strip.v_scale, target.u, target.v);
    } else {
        target.u = 0;
        target.v = 0;
    }
}

// The three corners of a triangle inside the clip rectangle, the usual case: their records go
// straight to the filler, which nothing reads after.
inline void DrawInside(const Strip& strip, const TriangleVertex& first, const TriangleVertex& second,
                       const TriangleVertex& third) {
    FillerVertex records[3];
#if defined(__SSE2__)
    if (strip.small_positions) {
        const TriangleVertex* const corners[3] = {&first, &second, &third};
        const __m128 scale = _mm_set1_ps(65536.0f);
        const __m128d uv_scale = _mm_setr_pd(strip.u_scale, strip.v_scale);
        __m128d uv[3];
        __m128d inside = _mm_castsi128_pd(_mm_set1_epi32(-1));
        for (int i = 0; i < 3; ++i) {
            const TriangleVertex& corner = *corners[i];
            const __m128i position = _mm_cvttps_epi32(_mm_mul_ps(
                _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&corner.x))), scale));
            records[i].x = _mm_cvtsi128_si32(position);
            records[i].y = _mm_cvtsi128_si32(_mm_shuffle_epi32(position, 1));
            PutColor(strip.colored ? corner.color : 0, records[i]);
            uv[i] = _mm_mul_pd(_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&corner.u)))),
                               uv_scale);
            inside = _mm_and_pd(inside, _mm_and_pd(_mm_cmpgt_pd(uv[i], _mm_set1_pd(-2147483648.0)),
                                                   _mm_cmplt_pd(uv[i], _mm_set1_pd(2147483647.0))));
        }
        if (!strip.textured) {
            for (FillerVertex& record : records) record.u = record.v = 0;
        } else if (_mm_movemask_pd(inside) == 3) {
            for (int i = 0; i < 3; ++i) {
                const __m128i fixed = _mm_cvttpd_epi32(uv[i]);
                records[i].u = _mm_cvtsi128_si32(fixed);
                records[i].v = _mm_cvtsi128_si32(_mm_shuffle_epi32(fixed, 1));
            }
        } else {
            for (int i = 0; i < 3; ++i) {
                records[i].u = ToFixed(_mm_cvtsd_f64(uv[i]));
                records[i].v = ToFixed(_mm_cvtsd_f64(_mm_unpackhi_pd(uv[i], uv[i])));
            }
        }
        strip.filler(records, strip.dest_bits, strip.dest_pitch, strip.texture, strip.color);
        return;
    }
#endif
    Convert(strip, first, first.x, first.y, records[0]);
    Convert(strip, second, second.x, second.y, records[1]);
    Convert(strip, third, third.x, third.y, records[2]);
    strip.filler(records, strip.dest_bits, strip.dest_pitch, strip.texture, strip.color);
}

// A triangle that some side of the clip rectangle may cut, drawn as the fan of what is left.
// Kept out of line: its lists would otherwise weigh on every call's frame.
[[gnu::noinline]] void DrawClipped(const Strip& strip, const TriangleVertex& first, const TriangleVertex& second,
                                   const TriangleVertex& third) {
    TriangleVertex corners[3] = {first, second, third};
    for (TriangleVertex& corner : corners) {
        // A non-finite position has no place in 16.16: drop the triangle before clipping.
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return;
        if (std::isnan(corner.u)) corner.u = 0.0f;
        if (std::isnan(corner.v)) corner.v = 0.0f;
    }

    const TriangleVertex* const corner_list[3] = {&corners[0], &corners[1], &corners[2]};
    const TriangleVertex* polygon[kClipListSize];
    const int count = ClipPolygonToRect(corner_list, polygon, strip.left, strip.right, strip.top, strip.bottom);
    if (count < 3) return;

    FillerVertex converted[kClipListSize];
    for (int i = 0; i < count; ++i) {
        const TriangleVertex& source = *polygon[i];
        Convert(strip, source, KeepNear(source.x, strip.left, strip.right), KeepNear(source.y, strip.top, strip.bottom),
                converted[i]);
    }
    // Three corners are one triangle: its records, which nothing reads after the filler.
    if (count == 3) {
        strip.filler(converted, strip.dest_bits, strip.dest_pitch, strip.texture, strip.color);
        return;
    }
    // Every fan triangle gets records of its own: a tinting filler changes them in place.
    for (int i = 1; i + 1 < count; ++i) {
        FillerVertex triangle[3] = {converted[0], converted[i], converted[i + 1]};
        strip.filler(triangle, strip.dest_bits, strip.dest_pitch, strip.texture, strip.color);
    }
}

}  // namespace

void RasterizeTriangles(const TriangleVertex* vertices, int32_t vertex_count, ImageView* texture,
                        const DrawColor& color, int32_t draw_mode, const TriangleClipRect* clip_rect,
                        void* dest_bits, int32_t dest_pitch, int32_t dest_format, int32_t filter,
                        int32_t vertex_colors) {
    if (draw_mode != 0) return;
    if (texture != nullptr && !IsUsableTexture(*texture)) return;
    // An empty clip rectangle has no inside: its edges would cross and let pixels through.
    if (clip_rect == nullptr || clip_rect->width <= 0 || clip_rect->height <= 0) return;

    const FillerColor filler_color{color.alpha, color.red, color.green, color.blue};
    const bool filtered = (filter & 0xFF) != 0;
    bool blended = filtered;
    if (texture != nullptr) {
        // Unchanged pixels keep their flags: the call is made only for a scan.
        if (texture->pixels_changed) UpdateAlphaFlags(*texture);
        blended |= texture->has_alpha | texture->has_trans;
    }
    // Summed from the flags rather than branched on, so that the choice stays one small sum.
    const int features = int(texture != nullptr) * kFeatureTextured + int(texture != nullptr && blended) * kFeatureBlended +
                         int((vertex_colors & 0xFF) != 0) * kFeatureVertexColored +
                         int(!IsOpaqueWhite(color)) * kFeatureTinted + int(filtered) * kFeatureFiltered;

    if (vertex_count < 3 || vertices == nullptr || dest_bits == nullptr) return;
    const int block = BlockOf(dest_format);
    const TriangleFiller filler = TriangleFillerTable[block | features];
    if (filler == nullptr) return;

    FillerTexture filler_texture{nullptr, 0, 0};
    Strip strip;
    strip.filler = filler;
    strip.dest_bits = dest_bits;
    strip.dest_pitch = dest_pitch;
    strip.texture = &filler_texture;
    strip.color = &filler_color;
    strip.left = float(clip_rect->x);
    strip.top = float(clip_rect->y);
    strip.right = float(int64_t(clip_rect->x) + clip_rect->width - 1);
    strip.bottom = float(int64_t(clip_rect->y) + clip_rect->height - 1);
    strip.u_scale = 0.0;
    strip.v_scale = 0.0;
    strip.textured = texture != nullptr;
    strip.colored = (features & kFeatureVertexColored) != 0;
    strip.small_positions = strip.right <= 32767.0f && strip.bottom <= 32767.0f;
    if (texture != nullptr) {
        const bool has_pixels = texture->bits != nullptr && texture->width > 0 && texture->height > 0;
        // An image without pixels reads as all-transparent texels, as a zero-filled one would.
        filler_texture.bits = static_cast<const uint32_t*>(texture->bits);
        filler_texture.width = has_pixels ? texture->width : 0;
        filler_texture.pixel_count = has_pixels ? uint32_t(texture->width) * uint32_t(texture->height) : 0;
        strip.u_scale = double(float(texture->width)) * 65536.0;
        strip.v_scale = double(float(texture->height)) * 65536.0;
        // Plain blended texels over ARGB pixels: the kernels may take them weighed.
        if (features == (kFeatureTextured | kFeatureBlended) && block == 0x00 && has_pixels &&
            triangles::wide_kernels.point != nullptr && triangles::wide_kernels.point->takes_weighed)
            filler_texture.weighed = triangles::WeighedTexels(*texture, vertices, vertex_count);
    }

    auto inside = [&](const TriangleVertex& corner) {
        return (corner.x >= strip.left) & (corner.x <= strip.right) & (corner.y >= strip.top) &
               (corner.y <= strip.bottom);
    };
    for (int32_t k = 0; k + 2 < vertex_count; ++k) {
        // Odd triangles swap their last two corners, so the whole strip keeps one orientation.
        const TriangleVertex& first = vertices[k];
        const TriangleVertex& second = vertices[k + 1 + (k & 1)];
        const TriangleVertex& third = vertices[k + 2 - (k & 1)];
        // Corners inside the clip rectangle are finite and no side cuts their triangle.
        if (inside(first) & inside(second) & inside(third)) {
            DrawInside(strip, first, second, third);
        } else {
            DrawClipped(strip, first, second, third);
        }
    }
}

void RasterizeTriangles(const TriangleVertex* vertices, int32_t vertex_count, ImageView* texture,
                        const DrawColor& color, int32_t draw_mode, const TriangleClipRect& clip_rect,
                        const ImageView& dest, int32_t filter, int32_t vertex_colors) {
    constexpr int64_t kMaxExtent = 32767;
    if (dest.bits == nullptr || dest.width <= 0 || dest.height <= 0) return;
    if (int64_t(dest.pitch) < int64_t(dest.width) * BytesPerPixel(dest.format)) return;
    const int64_t x0 = std::max<int64_t>(clip_rect.x, 0);
    const int64_t y0 = std::max<int64_t>(clip_rect.y, 0);
    const int64_t x1 = std::min<int64_t>({int64_t(clip_rect.x) + clip_rect.width, dest.width, kMaxExtent});
    const int64_t y1 = std::min<int64_t>({int64_t(clip_rect.y) + clip_rect.height, dest.height, kMaxExtent});
    TriangleClipRect inside{int32_t(x0), int32_t(y0), int32_t(std::max<int64_t>(x1 - x0, 0)),
                            int32_t(std::max<int64_t>(y1 - y0, 0))};
    RasterizeTriangles(vertices, vertex_count, texture, color, draw_mode, &inside, dest.bits, dest.pitch,
                       dest.format, filter, vertex_colors);
}

}  // namespace Fw

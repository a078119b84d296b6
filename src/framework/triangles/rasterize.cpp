#include "framework/triangles/rasterize.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/triangles/polygon_clip.h"
#include "framework/triangles/weighed_texels.h"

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

}  // namespace

void RasterizeTriangles(const TriangleVertex* vertices, int32_t vertex_count, ImageView* texture,
                        const DrawColor& color, int32_t draw_mode, const TriangleClipRect* clip_rect,
                        void* dest_bits, int32_t dest_pitch, int32_t dest_format, int32_t filter,
                        int32_t vertex_colors) {
    if (draw_mode != 0) return;
    if (texture != nullptr && !IsUsableTexture(*texture)) return;
    // An empty clip rectangle has no inside: its edges would cross and let pixels through.
    if (clip_rect == nullptr || clip_rect->width <= 0 || clip_rect->height <= 0) return;
    const float left = float(clip_rect->x);
    const float top = float(clip_rect->y);
    const float right = float(int64_t(clip_rect->x) + clip_rect->width - 1);
    const float bottom = float(int64_t(clip_rect->y) + clip_rect->height - 1);

    const FillerColor filler_color{color.alpha, color.red, color.green, color.blue};
    const bool filtered = (filter & 0xFF) != 0;
    int features = 0;
    if (texture != nullptr) {
        UpdateAlphaFlags(*texture);
        features |= kFeatureTextured;
        if (texture->has_alpha || texture->has_trans || filtered) features |= kFeatureBlended;
    }
    if ((vertex_colors & 0xFF) != 0) features |= kFeatureVertexColored;
    if (!IsOpaqueWhite(color)) features |= kFeatureTinted;
    if (filtered) features |= kFeatureFiltered;

    if (vertex_count < 3 || vertices == nullptr || dest_bits == nullptr) return;
    const TriangleFiller filler = TriangleFillerTable[BlockOf(dest_format) | features];
    if (filler == nullptr) return;

    FillerTexture filler_texture{nullptr, 0, 0};
    double texture_width = 0.0;
    double texture_height = 0.0;
    if (texture != nullptr) {
        const bool has_pixels = texture->bits != nullptr && texture->width > 0 && texture->height > 0;
        // An image without pixels reads as all-transparent texels, as a zero-filled one would.
        filler_texture.bits = static_cast<const uint32_t*>(texture->bits);
        filler_texture.width = has_pixels ? texture->width : 0;
        filler_texture.pixel_count = has_pixels ? uint32_t(texture->width) * uint32_t(texture->height) : 0;
        texture_width = double(float(texture->width));
        texture_height = double(float(texture->height));
        // Plain blended texels over ARGB pixels: the kernels may take them weighed.
        if (features == (kFeatureTextured | kFeatureBlended) && BlockOf(dest_format) == 0x00 && has_pixels)
            filler_texture.weighed = triangles::WeighedTexels(*texture, vertices, vertex_count);
    }
    const bool textured = texture != nullptr;
    const bool colored = (features & kFeatureVertexColored) != 0;

    // x and y already kept to the clip rectangle; a NaN texel coordinate counts as 0.
    auto convert = [&](const TriangleVertex& source, float x, float y, FillerVertex& target) {
        ToFixedPair(double(x) * 65536.0, double(y) * 65536.0, target.x, target.y);
        target.a = colored ? int32_t((source.color >> 24) << 16) : 0;
        target.r = colored ? int32_t(((source.color >> 16) & 0xFF) << 16) : 0;
        target.g = colored ? int32_t(((source.color >> 8) & 0xFF) << 16) : 0;
        target.b = colored ? int32_t((source.color & 0xFF) << 16) : 0;
        if (textured) {
            const double u = std::isnan(source.u) ? 0.0 : double(source.u);
            const double v = std::isnan(source.v) ? 0.0 : double(source.v);
            ToFixedPair(u * texture_width * 65536.0, v * texture_height * 65536.0, target.u, target.v);
        } else {
            target.u = 0;
            target.v = 0;
        }
    };
    auto inside = [&](const TriangleVertex& corner) {
        return (corner.x >= left) & (corner.x <= right) & (corner.y >= top) & (corner.y <= bottom);
    };

    for (int32_t k = 0; k + 2 < vertex_count; ++k) {
        // Odd triangles swap their last two corners, so the whole strip keeps one orientation.
        const TriangleVertex& first = vertices[k];
        const TriangleVertex& second = vertices[k + 1 + (k & 1)];
        const TriangleVertex& third = vertices[k + 2 - (k & 1)];
        // A triangle inside the clip rectangle, the usual case, has finite corners that no side
        // cuts: its records go straight to the filler, which nothing reads after.
        if (inside(first) & inside(second) & inside(third)) {
            FillerVertex records[3];
            convert(first, first.x, first.y, records[0]);
            convert(second, second.x, second.y, records[1]);
            convert(third, third.x, third.y, records[2]);
            filler(records, dest_bits, dest_pitch, &filler_texture, &filler_color);
            continue;
        }

        TriangleVertex corners[3] = {first, second, third};
        bool finite = true;
        for (TriangleVertex& corner : corners) {
            // A non-finite position has no place in 16.16: drop the triangle before clipping.
            if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) finite = false;
            if (std::isnan(corner.u)) corner.u = 0.0f;
            if (std::isnan(corner.v)) corner.v = 0.0f;
        }
        if (!finite) continue;

        const TriangleVertex* const corner_list[3] = {&corners[0], &corners[1], &corners[2]};
        const TriangleVertex* polygon[kClipListSize];
        const int count = ClipPolygonToRect(corner_list, polygon, left, right, top, bottom);
        if (count < 3) continue;

        FillerVertex converted[kClipListSize];
        for (int i = 0; i < count; ++i) {
            const TriangleVertex& source = *polygon[i];
            convert(source, KeepNear(source.x, left, right), KeepNear(source.y, top, bottom), converted[i]);
        }
        // Three corners are one triangle: its records, which nothing reads after the filler.
        if (count == 3) {
            filler(converted, dest_bits, dest_pitch, &filler_texture, &filler_color);
            continue;
        }
        // Every fan triangle gets records of its own: a tinting filler changes them in place.
        for (int i = 1; i + 1 < count; ++i) {
            FillerVertex triangle[3] = {converted[0], converted[i], converted[i + 1]};
            filler(triangle, dest_bits, dest_pitch, &filler_texture, &filler_color);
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

#pragma once
// Texels weighed once for the blend over opaque ARGB pixels, so that the kernels that take
// them add each texel's own share instead of computing it pixel by pixel, and the copies the
// rasterizer keeps of them. Internal to the fillers.
#include <cstddef>
#include <cstdint>

#include "framework/triangles/image_view.h"
#include "framework/triangles/triangle_fillers.h"

namespace Fw::triangles {

// The per-pixel rule over an opaque pixel gives, per colour channel, (kept x (256 - w)) >> 8 +
// (c x w) >> 8, kept being the pixel's channel less one (none below 0) and w the texel's weight
// on its own colour: 0 for alpha 8 or less (the pixel is left), 256 for 240 or more (the texel
// is stored), else its alpha. A weighed texel holds (c x w) >> 8 in each colour channel and the
// pixel's weight 256 - w in place of its alpha, 255 for a texel that leaves the pixel (whose
// colour channels are 0): 0xFF000000 exactly.
constexpr uint32_t WeighTexel(uint32_t texel) {
    const uint32_t alpha = texel >> 24;
    if (alpha <= 8) return 0xFF000000u;
    const uint32_t weight = alpha >= 240 ? 256 : alpha;
    uint32_t weighed = (256 - weight) << 24;
    for (int shift = 0; shift <= 16; shift += 8) weighed |= ((((texel >> shift) & 0xFF) * weight) >> 8) << shift;
    return weighed;
}

void WeighTexels(const uint32_t* texels, uint32_t* weighed, std::size_t count);

// The weighed copy of the texture's texels the thread keeps for its pixels serial, or null:
// a texture gets one once the triangles drawn with the same pixels cover about as many pixels as
// it has texels, where the wide kernels take weighed texels. vertices: the strip about to be
// drawn, whose area counts.
const uint32_t* WeighedTexels(const ImageView& texture, const TriangleVertex* vertices, int32_t vertex_count);

}  // namespace Fw::triangles

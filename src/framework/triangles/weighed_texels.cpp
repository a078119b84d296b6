#include "framework/triangles/weighed_texels.h"

#include <cmath>
#include <memory>

#include "framework/triangles/wide_runs.h"

namespace Fw::triangles {
namespace {

// Copies of more texels are not kept: a copy costs a pass over the texels and their bytes.
constexpr uint64_t kMaxTexels = uint64_t(1) << 21;
constexpr int kCopies = 4;

struct WeighedCopy {
    uint64_t serial = 0;
    const void* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    // Pixels covered by the triangles drawn with these pixels so far, while there is no copy.
    double area = 0;
    uint64_t last_use = 0;
    std::unique_ptr<uint32_t[]> texels;
};

// The triangles' area in pixels, before clipping; NaN and infinite corners count nothing.
double StripArea(const TriangleVertex* vertices, int32_t vertex_count) {
    double area = 0;
    for (int32_t k = 0; k + 2 < vertex_count; ++k) {
        const TriangleVertex& a = vertices[k];
        const TriangleVertex& b = vertices[k + 1];
        const TriangleVertex& c = vertices[k + 2];
        const double twice = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
        if (std::isfinite(twice)) area += std::fabs(twice) * 0.5;
    }
    return area;
}

}  // namespace

void WeighTexels(const uint32_t* texels, uint32_t* weighed, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) weighed[i] = WeighTexel(texels[i]);
}

const uint32_t* WeighedTexels(const ImageView& texture, const TriangleVertex* vertices, int32_t vertex_count) {
    const WidePointRuns* const kernels = wide_kernels.point;
    if (kernels == nullptr || !kernels->takes_weighed || texture.pixels_serial == 0 || texture.bits == nullptr ||
        texture.width <= 0 || texture.height <= 0 || int64_t(texture.pitch) != int64_t(texture.width) * 4 ||
        BytesPerPixel(texture.format) != 4)
        return nullptr;
    const uint64_t texel_count = uint64_t(texture.width) * uint64_t(texture.height);
    if (texel_count > kMaxTexels) return nullptr;
    thread_local WeighedCopy copies[kCopies];
    thread_local uint64_t uses = 0;
    ++uses;
    WeighedCopy* found = nullptr;
    WeighedCopy* oldest = &copies[0];
    for (WeighedCopy& copy : copies) {
        if (copy.serial == texture.pixels_serial && copy.bits == texture.bits && copy.width == texture.width &&
            copy.height == texture.height) {
            found = &copy;
            break;
        }
        if (copy.last_use < oldest->last_use) oldest = &copy;
    }
    if (found == nullptr) {
        found = oldest;
        found->serial = texture.pixels_serial;
        found->bits = texture.bits;
        found->width = texture.width;
        found->height = texture.height;
        found->area = 0;
        found->texels.reset();
    }
    found->last_use = uses;
    if (!found->texels) {
        found->area += StripArea(vertices, vertex_count);
        if (found->area < double(texel_count)) return nullptr;
        found->texels = std::make_unique_for_overwrite<uint32_t[]>(std::size_t(texel_count));
        WeighTexels(static_cast<const uint32_t*>(texture.bits), found->texels.get(), std::size_t(texel_count));
    }
    return found->texels.get();
}

}  // namespace Fw::triangles

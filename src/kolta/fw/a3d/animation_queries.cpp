// What an animation covers at a time, the colour it draws at a point (drawn into a 2x2
// probe image) and which object a 3-D segment hits on a texel that is not transparent.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_image.h"
#include "g/projection.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/ray.h"
#include "kolta/profiler.h"

namespace kolta::fw::a3d {

using math::Matrix4;
using math::Vector3;

namespace {

std::unique_ptr<Fw::RTImage>& probe_slot() {
    static std::unique_ptr<Fw::RTImage> probe;
    return probe;
}

std::uint32_t pack(const Fw::Color& c) {
    return (std::uint32_t(c.mAlpha) << 24) | (std::uint32_t(c.mRed & 0xFF) << 16) |
           (std::uint32_t(c.mGreen & 0xFF) << 8) | std::uint32_t(c.mBlue & 0xFF);
}

bool power_of_two(std::int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

float wrap(float x) {
    if (x >= 0 && x <= 1) return x;
    if (x > 1) return x - std::trunc(x);
    if (x < 0) return x - std::trunc(x) + 1;
    return x;
}

float clamp_unit(float x) { return x > 1 ? 1 : x < 0 ? 0 : x; }

float sort_key(float v) { return std::isnan(v) ? std::numeric_limits<float>::infinity() : v; }

}  // namespace

void release_pixel_probe() { probe_slot().reset(); }

Fw::Color sample_texel(const Matrix4<float>& matrix, Fw::Image* image, float u, float v, bool wrap_u, bool wrap_v) {
    if (!image) return Fw::Color(0, 0, 0, 0);
    const math::Vector4<float> p = matrix.transform_vector4({u, v, 1, 1});
    float su = p.x, sv = p.y;
    const std::int32_t w = image->GetWidth(), h = image->GetHeight();
    if (power_of_two(w) && power_of_two(h)) {
        su = wrap_u ? wrap(su) : clamp_unit(su);
        sv = wrap_v ? wrap(sv) : clamp_unit(sv);
    } else {
        su = clamp_unit(su);
        sv = clamp_unit(sv);
    }
    const std::int32_t x = std::clamp(trunc_to_int(double(float(w - 1) * su + 0.5f)), 0, std::max(w - 1, 0));
    const std::int32_t y = std::clamp(trunc_to_int(double(float(h - 1) * sv + 0.5f)), 0, std::max(h - 1, 0));
    return image->get_pixel(x, y);
}

math::Box2<float> Animation::dimensions(float t) {
    ProfileBlock scope("a3d::Animation::dimensions");
    get_render_chunks(t);
    if (chunks.empty()) return {0, 0, 0, 0};
    math::Box2<float> box(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::min());
    for (const auto& chunk : chunks) {
        if (!chunk) continue;
        for (const ChunkVertex& v : chunk->vertices) {
            box.left = std::min(box.left, v.x);
            box.top = std::min(box.top, v.y);
            box.right = std::max(box.right, v.x);
            box.bottom = std::max(box.bottom, v.y);
        }
    }
    return box;
}

std::uint32_t Animation::get_pixel(float x, float y, float t, bool small_image, float scale) {
    ProfileBlock scope("a3d::Animation::get_pixel()");
    ProfileBlock global("Animation::get_pixel() [global]", true);
    const math::Box2<float> d = dimensions(t);
    if (!(d.right >= d.left && d.bottom >= d.top && d.left <= x && x < d.right && d.top <= y && y < d.bottom))
        return 0;
    if (small_image) {
        Fw::MemoryImage probe;
        probe.Create(2, 2);
        probe.ClearBits();
        {
            Fw::Graphics g(&probe);
            render_at(g, -x, -y, t, scale, 255, 255, 255, 255, -1);
        }
        return probe.GetBits()[0];
    }
    std::unique_ptr<Fw::RTImage>& probe = probe_slot();
    if (!probe) {
        probe = std::make_unique<Fw::RTImage>();
        probe->Create(2, 2);
    }
    // A probe over a transparent texel must not report the previous probe's colour.
    probe->ClearBits();
    {
        Fw::Graphics g(probe.get());
        g.begin_draw();
        render_at(g, -x, -y, t, scale, 255, 255, 255, 255, -1);
        g.end_draw();
    }
    return pack(probe->get_pixel(0, 0));
}

Object* Animation::hit_test(float t, const Vector3<float>& start, const Vector3<float>& end,
                            const HitCallback& callback) {
    const Vector3<float> a{start.x, -start.y, start.z}, b{end.x, -end.y, end.z};
    get_render_chunks_ut(t, g::look_at_matrix(a, b, {0, -1, 0}));
    std::sort(chunks_ut.begin(), chunks_ut.end(),
              [](const auto& p, const auto& q) { return sort_key(p->depth) < sort_key(q->depth); });
    for (const auto& chunk : chunks_ut) {
        if (!chunk) continue;
        const Map& diffuse = chunk->material->diffuse_map;
        const Map& opacity = chunk->material->opacity_map;
        if (trunc_to_int(double(chunk->alpha * 255 + 0.5f)) <= 0 || !diffuse.image || chunk->vertices.size() < 3)
            continue;
        const Matrix4<float> inverse = chunk->world.inverse();
        const Vector3<float> la = inverse.transform_point(a), lb = inverse.transform_point(b);
        for (std::size_t i = 0; i + 2 < chunk->vertices.size(); i += 3) {
            const ChunkVertex& p0 = chunk->vertices[i];
            const ChunkVertex& p1 = chunk->vertices[i + 1];
            const ChunkVertex& p2 = chunk->vertices[i + 2];
            SegmentHit hit;
            if (!intersect_segment_triangle(la, lb, {p0.x, p0.y, p0.z}, {p1.x, p1.y, p1.z}, {p2.x, p2.y, p2.z}, hit))
                continue;
            const float w0 = 1 - hit.u - hit.v;
            const float s = w0 * p0.u + hit.u * p1.u + hit.v * p2.u;
            const float r = w0 * p0.v + hit.u * p1.v + hit.v * p2.v;
            const Fw::Color mask = opacity.image ? sample_texel(opacity.texture_matrix, opacity.image.get(), s, r,
                                                                opacity.wrap_u, opacity.wrap_v)
                                                 : Fw::Color(255, 255, 255, 255);
            const Fw::Color texel =
                sample_texel(diffuse.texture_matrix, diffuse.image.get(), s, r, diffuse.wrap_u, diffuse.wrap_v);
            if (callback) {
                if (callback(chunk->object, texel)) return chunk->object;
                continue;
            }
            if (texel.mAlpha * mask.mAlpha / 255 > 0) return chunk->object;
        }
    }
    return nullptr;
}

}  // namespace kolta::fw::a3d

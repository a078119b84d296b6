// The animation hot paths beside their anchors; the counter x_anchor is the time of the
// measured operation divided by the time of its anchor, both taken in turn on every
// iteration:
// - evaluating and drawing a turning 2,000-triangle textured mesh at a new time each
//   frame (transformed path, 1024x768 image), against DrawTrianglesTex of the same
//   triangles already in screen space;
// - one update of 500 live particles, against a plain loop of the same arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw_helpers/rand.h"

namespace {

using kolta::fw::a3d::Animation;
using kolta::fw::a3d::MeshVertex;
using kolta::fw::a3d::Object;

std::shared_ptr<Fw::MemoryImage> image(int w, int h, std::uint32_t argb) {
    auto out = std::make_shared<Fw::MemoryImage>();
    std::vector<std::uint32_t> bits(std::size_t(w) * std::size_t(h), argb);
    for (std::size_t i = 0; i < bits.size(); i += 3) bits[i] ^= 0x00404040u;
    out->SetBits(bits.data(), w, h, true);
    return out;
}

// 50 x 20 quads over 400 x 300 scene units, turning about its centre once a second.
std::unique_ptr<Animation> grid_animation(std::shared_ptr<Fw::Image> texture) {
    constexpr int columns = 50, rows = 20;
    auto object = std::make_shared<Object>();
    object->set_name("grid");
    object->set_kind(Object::static_mesh);
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            vertices.push_back({float(x) * 8 - 200, float(y) * 15 - 150, 0, float(x) / columns, float(y) / rows, 0});
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const auto at = std::uint16_t(y * (columns + 1) + x);
            const auto below = std::uint16_t(at + columns + 1);
            indices.insert(indices.end(), {at, std::uint16_t(at + 1), below, below, std::uint16_t(at + 1),
                                           std::uint16_t(below + 1)});
        }
    object->mesh.set_vertices(std::move(vertices));
    object->mesh.set_indices(std::move(indices));
    object->material.set_alpha(1);
    object->material.diffuse_color = Fw::Color(255, 255, 255, 255);
    object->material.set_two_sided(true);
    object->material.diffuse_map.image = std::move(texture);
    object->transformation.rotation = kolta::Ptr<kolta::g::QuaternionTrack>(new kolta::g::QuaternionTrack());
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const float half = float(quarter) * 3.14159265f / 4;
        object->transformation.rotation->insert({{0, 0, std::sin(half), std::cos(half)}, float(quarter) * 0.25f});
    }
    object->transformation.begin_key_time = 0;
    object->transformation.end_key_time = 1;
    auto animation = std::make_unique<Animation>();
    animation->objects.push_back(object);
    return animation;
}

void BM_EvaluateAndDrawMesh2000(benchmark::State& state) {
    auto texture = image(64, 64, 0xFFC08040u);
    auto dest = image(1024, 768, 0xFF000000u);
    auto animation = grid_animation(texture);
    Fw::Graphics g(dest.get());

    // The anchor's triangles: the chunk at one time, placed as the draw places it.
    constexpr float x = 512, y = 384;
    animation->get_render_chunks(0.1f);
    std::vector<Fw::TriVertex> placed = animation->chunks.front()->vertices;
    for (Fw::TriVertex& v : placed) {
        v.x += x;
        v.y += y;
    }
    const auto* triangles = reinterpret_cast<const Fw::TriVertex(*)[3]>(placed.data());
    const auto count = std::int32_t(placed.size() / 3);
    state.counters["triangles"] = double(count);

    float t = 0;
    bench::run_against_anchor(
        state,
        [&] {
            t += 0.013f;
            animation->render_at(g, x, y, t, 1, 255, 255, 255, 255, -1);
        },
        [&] {
            g.SetColorizeImages(true);
            g.SetColor(Fw::Color(255, 255, 255, 255));
            g.DrawTrianglesTex(texture.get(), triangles, count);
            g.SetColorizeImages(false);
        });
}
BENCHMARK(BM_EvaluateAndDrawMesh2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Update500Particles(benchmark::State& state) {
    using kolta::fw::hgeParticleSystem;
    Fw::SeedRand(11);
    hgeParticleSystem::Info info;
    info.emission = 100000;
    info.lifetime = -1;
    info.particle_life_min = info.particle_life_max = 1e9f;
    info.speed_min = 0.1f;
    info.speed_max = 0.5f;
    info.spread = 6.28f;
    info.gravity_max = 0.3f;
    info.radial_accel_min = -0.5f;
    info.radial_accel_max = 0.5f;
    info.tangential_accel_max = 0.4f;
    info.size_start = 1;
    info.size_end = 0.5f;
    info.spin_end = 2;
    info.color_start = {1, 1, 1, 1};
    hgeParticleSystem emitter(info);
    emitter.start_at(100, 100);
    emitter.update(0.01f);
    emitter.stop();

    // The same arithmetic on a plain array, with a true square root.
    std::vector<hgeParticleSystem::Particle> plain(hgeParticleSystem::max_particles);
    for (int i = 0; i < hgeParticleSystem::max_particles; ++i) plain[std::size_t(i)] = emitter.particle(i);
    const float h = 0.001f;
    bench::run_against_anchor(
        state, [&] { emitter.update(h); },
        [&] {
            for (auto& p : plain) {
                p.age += h;
                float nx = p.x - 100, ny = p.y - 100;
                const float s = nx * nx + ny * ny;
                if (s != 0) {
                    const float inv = 1 / std::sqrt(s);
                    nx *= inv;
                    ny *= inv;
                }
                p.vx += (nx * p.radial_accel - ny * p.tangential_accel) * h;
                p.vy += (ny * p.radial_accel + nx * p.tangential_accel) * h + p.gravity * h;
                p.x += p.vx;
                p.y += p.vy;
                p.spin += p.spin_delta * h;
                p.size += p.size_delta * h;
                p.color.r += p.color_delta.r * h;
                p.color.g += p.color_delta.g * h;
                p.color.b += p.color_delta.b * h;
                p.color.a += p.color_delta.a * h;
            }
            benchmark::DoNotOptimize(plain.data());
        });
    state.counters["particles"] = double(emitter.alive());
}
BENCHMARK(BM_Update500Particles)->UseManualTime();

}  // namespace

// Scene objects beside their anchors; the counter x_anchor is the time of the measured
// operation divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "software_screen.h"

namespace {

using namespace kolta::fw_game::lw_engine;

std::shared_ptr<Fw::MemoryImage> picture(int side, uint32_t argb) {
    std::vector<uint32_t> bits(size_t(side) * size_t(side), argb);
    for (int i = 0; i < side; ++i) bits[size_t(i) * size_t(side) + size_t(i)] = 0;
    return bench::picture_of(bits, side, side);
}

// 300 objects of 64 x 64 pixels updated, moved and drawn by depth at 1024 x 768 on the
// software device, beside a copy of one frame.
void BM_SceneObjects300UpdateAndDraw(benchmark::State& state) {
    bench::SoftwareScreen screen(state, "SceneObjectsBench");
    Fw::D3DInterface* d3d = screen.device();
    if (!d3d) return;
    std::vector<std::shared_ptr<RenderableSceneObject>> objects;
    const std::shared_ptr<Fw::MemoryImage> images[] = {picture(64, 0xFF3080C0u), picture(64, 0x80C04020u)};
    for (int i = 0; i < 300; ++i) {
        auto object = std::make_shared<RenderableSceneObject>("object", i % 17);
        object->set_renderable(std::make_shared<SceneObjectRenderable>(images[i % 2], i % 17));
        object->set_position(kolta::math::Point2<float>{float((i * 37) % 960), float((i * 53) % 704)});
        if (i % 5 == 0) object->set_angle(0.3f, {32, 32});
        objects.push_back(object);
    }
    std::vector<std::shared_ptr<RenderableSceneObject>> by_depth = objects;
    std::stable_sort(by_depth.begin(), by_depth.end(),
                     [](const auto& a, const auto& b) { return a->deep_level() < b->deep_level(); });
    std::vector<uint32_t> frame(1024 * 768, 0x12345678u), copy(frame.size());
    float t = 0;
    auto draw = [&] {
        t += 0.016f;
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i]->update(0.016f);
            auto at = objects[i]->float_position();
            objects[i]->set_position(kolta::math::Point2<float>{at.x + ((i + size_t(t * 60)) % 2 ? 0.5f : -0.5f), at.y});
        }
        Fw::Graphics graphics(d3d->GetScreenImage());
        for (const auto& object : by_depth) object->renderable()->render(graphics);
        d3d->PresentWithCursor();
    };
    for (int i = 0; i < 3; ++i) draw();  // textures made, buffers grown
    bench::run_against_anchor(state, draw, [&] {
        std::memcpy(copy.data(), frame.data(), frame.size() * 4);
        benchmark::ClobberMemory();
    });
    state.SetItemsProcessed(state.iterations() * int64_t(objects.size()));
    objects.clear();
    by_depth.clear();
}
BENCHMARK(BM_SceneObjects300UpdateAndDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

// One million hit tests of a material object's click mask, beside the same bit tests on a
// plain bit array.
void BM_MaskHitTests1M(benchmark::State& state) {
    constexpr int kSide = 256;
    constexpr int kTests = 1000000;
    auto mask = std::make_shared<InputMaskImage>();
    mask->init(*picture(kSide, 0xFF000000u));
    MaterialSceneObject object("door");
    object.set_position(kolta::math::Point2<int>{100, 100});
    object.set_input_mask(mask, {5, 5});
    std::vector<uint64_t> bits(kSide * kSide / 64);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (mask->bit(x, y)) bits[size_t(y * kSide + x) >> 6] |= uint64_t(1) << ((y * kSide + x) & 63);
    std::vector<kolta::math::Point2<int>> points(4096);
    uint32_t seed = 12345;
    for (auto& point : points) {
        seed = seed * 214013u + 2531011u;
        point = {int((seed >> 8) % 300), int((seed >> 20) % 300)};
    }
    int hits = 0;
    bench::run_against_anchor(
        state,
        [&] {
            for (int i = 0; i < kTests; ++i) {
                const auto& p = points[size_t(i) & 4095];
                hits += object.inside({p.x + 105, p.y + 105}) ? 1 : 0;
            }
            benchmark::DoNotOptimize(hits);
        },
        [&] {
            for (int i = 0; i < kTests; ++i) {
                const auto& p = points[size_t(i) & 4095];
                if (unsigned(p.x) < unsigned(kSide) && unsigned(p.y) < unsigned(kSide)) {
                    const size_t index = size_t(p.y * kSide + p.x);
                    hits += int((bits[index >> 6] >> (index & 63)) & 1u);
                }
            }
            benchmark::DoNotOptimize(hits);
        });
    state.SetItemsProcessed(state.iterations() * kTests);
}
BENCHMARK(BM_MaskHitTests1M)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

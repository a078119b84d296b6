// The scene engine's hot paths beside their anchors; the counter x_anchor is the time of
// the measured operation divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/game/picture_helpers.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/object_pictures.h"

namespace {

using namespace kolta::fw_game::lw_engine;

std::shared_ptr<Fw::MemoryImage> image_of(int size, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(size, size);
    std::fill(image->GetBits(), image->GetBits() + size * size, argb);
    return image;
}

// Inserting 1,000 material objects by deep level and moving each to a new level, beside
// std::stable_sort of the same levels before and after.
void BM_DeepLevelInsertAndResort1000(benchmark::State& state) {
    constexpr int kCount = 1000;
    std::vector<std::shared_ptr<MaterialSceneObject>> objects;
    std::vector<int32_t> levels, new_levels;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(std::make_shared<MaterialSceneObject>("o"));
        levels.push_back((i * 7919) % 97);
        new_levels.push_back((i * 104729) % 89);
    }
    bench::run_against_anchor(
        state,
        [&] {
            BrevinorScene scene("bench");
            for (int i = 0; i < kCount; ++i) {
                objects[i]->set_deep_level(levels[i]);
                scene.add_object(objects[i]);
            }
            for (int i = 0; i < kCount; ++i) objects[i]->set_deep_level(new_levels[i]);
            benchmark::DoNotOptimize(scene.ordered_objects_size());
            for (const auto& object : objects) scene.remove_object(object.get());
        },
        [&] {
            std::vector<std::pair<int32_t, int>> sorted;
            for (int i = 0; i < kCount; ++i) sorted.emplace_back(levels[i], i);
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (int i = 0; i < kCount; ++i) sorted[i].first = new_levels[sorted[i].second];
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            benchmark::DoNotOptimize(sorted.data());
        });
}
BENCHMARK(BM_DeepLevelInsertAndResort1000)->UseManualTime();

// The precise overlap test of two 512x512 pictures whose only common solid pixel is the
// last one, beside a plain loop over the same pixels.
void BM_ObjectsOverlap512(benchmark::State& state) {
    constexpr int kSize = 512;
    auto first = image_of(kSize, 0x00000000u);
    auto second = image_of(kSize, 0xFF000000u);
    first->GetBits()[kSize * kSize - 1] = 0xFF000000u;
    auto a = std::make_shared<MaterialSceneObject>("a");
    auto b = std::make_shared<MaterialSceneObject>("b");
    a->set_renderable(std::make_shared<SceneObjectRenderable>(first));
    b->set_renderable(std::make_shared<SceneObjectRenderable>(second));
    bench::run_against_anchor(
        state, [&] { benchmark::DoNotOptimize(objects_overlap(*a, *b, true)); },
        [&] {
            const uint32_t* p = first->GetBits();
            const uint32_t* q = second->GetBits();
            bool hit = false;
            for (int i = 0; i < kSize * kSize && !hit; ++i) hit = (p[i] >> 24) != 0 && (q[i] >> 24) != 0;
            benchmark::DoNotOptimize(hit);
        });
}
BENCHMARK(BM_ObjectsOverlap512)->UseManualTime();

// Cutting a 512x512 picture's alpha by a mask of the same size, beside a plain loop of
// the same formula in floating point.
void BM_CutAlphaByMask512(benchmark::State& state) {
    constexpr int kSize = 512;
    auto image = image_of(kSize, 0xC0112233u);
    auto mask = image_of(kSize, 0x40000000u);
    std::vector<uint32_t> plain(kSize * kSize, 0xC0112233u);
    bench::run_against_anchor(
        state, [&] { cut_alpha_by_mask(*image, {0, 0}, *mask); },
        [&] {
            const uint32_t* m = mask->GetBits();
            for (int i = 0; i < kSize * kSize; ++i) {
                const double a = plain[i] >> 24;
                const double cut = std::floor(a * (255.0 - (m[i] >> 24)) / 255.0 + 0.5);
                plain[i] = (plain[i] & 0xFFFFFFu) | (static_cast<uint32_t>(cut) << 24);
            }
            benchmark::DoNotOptimize(plain.data());
        });
}
BENCHMARK(BM_CutAlphaByMask512)->UseManualTime();

}  // namespace

// The game layer's hot paths beside their anchors; the counter x_anchor is the time of
// the measured operation divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/base_renderable.h"
#include "fw_game/image_effects.h"
#include "fw_game/render_layers.h"

namespace {

class CountingRenderable final : public kolta::fw_game::BaseRenderable {
public:
    void update(float elapsed_seconds) override { time_ += elapsed_seconds; }
    void draw(Fw::Graphics&) override { ++draws_; }

private:
    float time_ = 0;
    int draws_ = 0;
};

void BM_RenderLayersUpdateAndDraw10000(benchmark::State& state) {
    constexpr int kCount = 10000;
    kolta::fw_game::RenderLayers layers;
    std::vector<std::shared_ptr<kolta::fw_game::BaseRenderable>> plain;
    for (int i = 0; i < kCount; ++i) {
        auto renderable = std::make_shared<CountingRenderable>();
        renderable->set_deep_level(i % 7);
        layers.add(renderable, i % 3);
        plain.push_back(std::make_shared<CountingRenderable>());
    }
    Fw::Graphics graphics;
    layers.update(0);
    bench::run_against_anchor(
        state,
        [&] {
            layers.update(0.01f);
            layers.draw(graphics);
        },
        [&] {
            for (const auto& renderable : plain) renderable->update(0.01f);
            for (const auto& renderable : plain) renderable->draw(graphics);
            benchmark::ClobberMemory();
        });
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RenderLayersUpdateAndDraw10000)->UseManualTime();

void BM_ImagesOverlap256Step8(benchmark::State& state) {
    // Overlapping wholly and never solid in both: every sample is taken.
    constexpr int kSide = 256;
    std::vector<uint32_t> solid(kSide * kSide, 0xFF000000u), clear(kSide * kSide, 0u);
    Fw::MemoryImage first, second;
    first.SetBits(solid.data(), kSide, kSide, true);
    second.SetBits(clear.data(), kSide, kSide, true);
    bench::run_against_anchor(
        state, [&] { benchmark::DoNotOptimize(kolta::fw_game::images_overlap(first, {0, 0}, second, {0, 0}, 1, 8)); },
        [&] {
            const uint32_t* a = first.GetBits();
            const uint32_t* b = second.GetBits();
            bool hit = false;
            for (int i = 0; i < kSide * kSide && !hit; ++i) hit = (a[i] >> 24) >= 1 && (b[i] >> 24) >= 1;
            benchmark::DoNotOptimize(hit);
        });
}
BENCHMARK(BM_ImagesOverlap256Step8)->UseManualTime();

}  // namespace

// Delayed-load pictures once their scene's resources have loaded, beside plain image
// renderables; the counter x_anchor is the time of the measured operation divided by the
// time of its anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "framework/images/memory_image.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"

namespace {

using namespace kolta::fw_game::lw_engine;

// One frame's update of 500 delayed-load renderables whose pictures have arrived, beside
// the same update of 500 plain image renderables.
void BM_DelayLoadUpdate500(benchmark::State& state) {
    constexpr int kCount = 500;
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(16, 16);
    // An empty resource set counts as loaded.
    auto resources = std::make_shared<SceneResourcesObject>();
    std::vector<std::shared_ptr<kolta::fw_game::ImageRenderable>> delayed, plain;
    for (int i = 0; i < kCount; ++i) {
        auto made = std::make_shared<DelayLoadSimpleImageRenderable>("star", resources, 0);
        made->set_image(picture);
        delayed.push_back(made);
        plain.push_back(std::make_shared<kolta::fw_game::ImageRenderable>(picture, 0));
    }
    bench::run_against_anchor_cpu(
        state,
        [&] {
            for (const auto& renderable : delayed) renderable->update(0.016f);
            benchmark::ClobberMemory();
        },
        [&] {
            for (const auto& renderable : plain) renderable->update(0.016f);
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_DelayLoadUpdate500)->UseManualTime();

}  // namespace

// The engine's game screen over the sample scene beside its anchor; the counter x_anchor
// is the time of the measured frame divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "anchor.h"
#include "engine_scene_frame.h"

namespace {

// One frame of the sample hall on the engine's game screen at 1024 x 768: the session's
// update (the game, the scene and its objects), the screen's calculation and its three
// render layers drawn into the frame; beside one copy of the frame.
void BM_SampleSceneFrame1024x768(benchmark::State& state) {
    bench::EngineSceneFolder folder("vd_screen_bench");
    if (!folder.ok()) {
        state.SkipWithError(folder.error.c_str());
        return;
    }
    bench::PlayedEngineScreen hall(bench::sample_hall_game());
    Fw::MemoryImage frame;
    frame.Create(1024, 768);
    std::vector<uint32_t> copy(1024 * 768);
    if (!hall.screen()) {
        state.SkipWithError("no game screen");
        return;
    }
    bench::run_against_anchor_cpu(state, [&] { hall.frame(frame); }, [&] {
        std::memcpy(copy.data(), frame.GetBits(), copy.size() * 4);
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_SampleSceneFrame1024x768)->UseManualTime();

}  // namespace

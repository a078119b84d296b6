#include <benchmark/benchmark.h>

#include <chrono>

#include "anchor.h"
#include "kolta/fps_counter.h"

// The counter's per-frame work (frame_end and frame_start, as the application's tick
// calls them) beside one read of the steady clock (counter x_anchor: the counter's time
// over the clock reads'), in runs of 1000 frames.
static void BM_FpsCounterFrame(benchmark::State& state) {
    kolta::FpsCounter counter;
    constexpr int kFrames = 1000;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            for (int i = 0; i < kFrames; ++i) {
                counter.frame_end();
                counter.frame_start();
            }
            benchmark::DoNotOptimize(counter.fps);
        },
        [&] {
            for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(std::chrono::steady_clock::now());
        });
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FpsCounterFrame)->UseManualTime();

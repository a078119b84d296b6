// A whole 1024 x 768 frame scaled into its place on a full-screen picture of 1920 x 1080,
// 1280 x 1024 or 1366 x 768 (the bars already drawn), as a frame that changed everywhere is
// shown in full screen, beside the frame copied into a window's surface of its own size
// (x_anchor), as the same frame is shown in a window. On the thread's processor time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "anchor.h"
#include "platform/scaling/frame_scaler.h"

namespace {

void BM_WholeFrameScaledToTheDesktop(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> frame(1024 * 768);
    std::uint32_t seed = 7;
    for (auto& p : frame) p = seed = seed * 1664525u + 1013904223u;
    std::vector<std::uint32_t> picture(std::size_t(width) * height), window(frame.size());
    platform::FrameScaler scaler;
    scaler.set_sizes(1024, 768, width, height);
    const platform::Rect changed = scaler.picture_rect(platform::Rect{0, 0, 1024, 768});
    bench::run_against_anchor_cpu(
        state,
        [&] {
            scaler.draw(frame.data(), picture.data(), width * 4, changed);
            benchmark::DoNotOptimize(picture.data());
        },
        [&] {
            std::memcpy(window.data(), frame.data(), frame.size() * sizeof(std::uint32_t));
            benchmark::DoNotOptimize(window.data());
        });
}
BENCHMARK(BM_WholeFrameScaledToTheDesktop)
    ->Args({1920, 1080})
    ->Args({1280, 1024})
    ->Args({1366, 768})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// A whole 1024 x 768 frame scaled into its place on a full-screen picture of 1920 x 1080,
// 1280 x 1024 or 1366 x 768 (the bars already drawn), as a frame that changed everywhere is
// shown in full screen, beside the frame copied into a window's surface of its own size
// (x_anchor), as the same frame is shown in a window. On the thread's processor time. A frame
// of noise, where no two texels are alike, and one of flat colours as the game's pictures
// mostly are (the first screen's sky, sun and hills).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "anchor.h"
#include "platform/scaling/frame_scaler.h"

namespace {

void scaled_against_window(benchmark::State& state, const std::vector<std::uint32_t>& frame) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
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

void BM_WholeFrameScaledToTheDesktop(benchmark::State& state) {
    std::vector<std::uint32_t> frame(1024 * 768);
    std::uint32_t seed = 7;
    for (auto& p : frame) p = seed = seed * 1664525u + 1013904223u;
    scaled_against_window(state, frame);
}

void BM_WholeFlatFrameScaledToTheDesktop(benchmark::State& state) {
    std::vector<std::uint32_t> frame(1024 * 768);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const int dx = x - 512, dy = y - 300;
            const double hill = 480 + 40 * std::sin(x / 90.0), field = 560 + 30 * std::sin(x / 130.0 + 1);
            std::uint32_t colour = 0xFF101E44u;  // the sky
            if (dx * dx + dy * dy < 150 * 150) colour = 0xFFB03A2Au;
            if (y > hill) colour = 0xFF287A32u;
            if (y > field) colour = 0xFF5EB030u;
            frame[std::size_t(y) * 1024 + x] = colour;
        }
    }
    scaled_against_window(state, frame);
}

// The desktops the game is shown on.
void desktops(benchmark::internal::Benchmark* bench) {
    bench->Args({1920, 1080})->Args({1280, 1024})->Args({1366, 768})->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_WholeFrameScaledToTheDesktop)->Apply(desktops);
BENCHMARK(BM_WholeFlatFrameScaledToTheDesktop)->Apply(desktops);

}  // namespace

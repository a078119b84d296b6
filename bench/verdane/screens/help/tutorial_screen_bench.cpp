// The tutorial screen's veil (1024 x 768, alpha 0.5, a 128 x 128 hole punched into it)
// drawn over a 1024 x 768 frame, as every frame of a tutorial step does, beside copying
// the frame's pixels with memcpy (x_anchor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "verdane/screens/help/tutorial_screen.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void BM_TutorialVeilDrawnOverAFrameBesideCopyingTheFrame(benchmark::State& state) {
    std::vector<std::uint32_t> hole(128 * 128);
    // A soft round hole: clear in the middle, thinning the veil towards its rim.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int dx = x - 64, dy = y - 64;
            const int d2 = dx * dx + dy * dy;
            const std::uint32_t alpha = d2 >= 64 * 64 ? 0u : std::uint32_t(255 - d2 * 255 / (64 * 64));
            hole[std::size_t(y) * 128 + std::size_t(x)] = alpha << 24;
        }
    Fw::MemoryImage veil;
    kolta::verdane::build_tutorial_veil(veil, kWidth, kHeight, 0.5f, hole.data(), 128, 128, {448, 320});
    veil.OnBitsChanged();
    Fw::MemoryImage frame;
    frame.Create(kWidth, kHeight);
    std::fill_n(frame.GetBits(), std::size_t(kWidth) * kHeight, 0xFF4A7A3Au);
    std::vector<std::uint32_t> copy(std::size_t(kWidth) * kHeight);
    bench::run_against_anchor_cpu(
        state,
        [&] {
            Fw::Graphics g(&frame);
            g.DrawImage(&veil, 0, 0);
            benchmark::DoNotOptimize(frame.GetBits());
        },
        [&] {
            std::memcpy(copy.data(), frame.GetBits(), copy.size() * sizeof(std::uint32_t));
            benchmark::DoNotOptimize(copy.data());
        });
}
BENCHMARK(BM_TutorialVeilDrawnOverAFrameBesideCopyingTheFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

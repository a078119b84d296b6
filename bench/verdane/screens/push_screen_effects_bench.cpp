// The grow effect's frame over the whole 1024 x 768 window: the half-black veil and the
// screen's picture stretched to the progress's size and faded, drawn into a memory image,
// at progress 0.5 and 1 (args 50 and 100), beside the software device's own half-alpha
// fill of the frame (x_anchor).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "anchor.h"
#include "device_fill.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "verdane/screens/push_screen_effects.h"
#include "verdane/screens/screen_host.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The window's size; nothing else is asked while drawing.
class WindowHost : public kolta::verdane::ScreenHost {
public:
    kolta::screens::ScreenSystem* screen_system() override { return nullptr; }
    int width() const override { return kWidth; }
    int height() const override { return kHeight; }
    bool focus_lost() const override { return false; }
    void set_focus_lost(bool) override {}
    int add_shutdown_callback(std::function<void()>) override { return -1; }
    void remove_shutdown_callback(int) override {}
    kolta::verdane::Game* game() override { return nullptr; }
};

void BM_GrowEffectFrame(benchmark::State& state) {
    Fw::InitTriangleFillers();
    WindowHost host;
    kolta::verdane::FromPointPushScreenEffect grow(nullptr, host, {kWidth / 2, kHeight / 2}, {0, 0},
                                                   {kWidth, kHeight}, 0.25f);
    // A screen's picture: a light field with darker stripes.
    auto picture = std::make_unique<Fw::MemoryImage>();
    picture->Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture->GetBits()[y * kWidth + x] = ((x / 32 + y / 32) % 2) ? 0xFFE8D8B0u : 0xFF907050u;
    grow.set_snapshot(std::move(picture));
    grow.set_progress(static_cast<float>(state.range(0)) / 100.0f);

    Fw::MemoryImage window;
    window.Create(kWidth, kHeight);
    Fw::Graphics g(&window);
    bench::DeviceHalfAlphaFill fill(kWidth, kHeight);
    bench::run_against_anchor_cpu(state, [&] { grow.draw(&g); }, fill);
    benchmark::DoNotOptimize(window.GetBits());
}
BENCHMARK(BM_GrowEffectFrame)->Arg(50)->Arg(100)->UseManualTime();

}  // namespace

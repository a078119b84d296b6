// The grow effect's frame over the whole 1024 x 768 window: the half-black veil and the
// screen's picture stretched to the progress's size and faded, drawn as the game draws it,
// into the software device's screen, at progress 0.5 and 1 (args 50 and 100), beside the
// device's own half-alpha fill of the frame (x_anchor) and a frame of that fill drawn the
// same way (x_fill_frame).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "anchor.h"
#include "device_fill.h"
#include "device_screen_frames.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/screen_host.h"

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
    // Two effects over two screens' pictures (a light field with darker squares, the
    // squares shifted in the second), drawn in turn: every frame differs from the last.
    using Effect = kolta::verdane::FromPointPushScreenEffect;
    std::unique_ptr<Effect> grows[2];
    for (int k = 0; k < 2; ++k) {
        grows[k] = std::make_unique<Effect>(
            nullptr, host, Effect::Point{kWidth / 2, kHeight / 2}, Effect::Point{0, 0}, Effect::Size{kWidth, kHeight}, 0.25f);
        auto picture = std::make_unique<Fw::MemoryImage>();
        picture->Create(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                picture->GetBits()[y * kWidth + x] = ((x / 32 + y / 32 + k) % 2) ? 0xFFE8D8B0u : 0xFF907050u;
        grows[k]->set_snapshot(std::move(picture));
        grows[k]->set_progress(static_cast<float>(state.range(0)) / 100.0f);
    }

    bench::DeviceScreenFrames screen(state, "GrowEffectBench", kWidth, kHeight);
    bench::DeviceHalfAlphaFill fill(kWidth, kHeight);
    int turn = 0;
    const auto frame = [&] {
        screen([&](Fw::Graphics& g) { grows[turn]->draw(&g); });
        turn ^= 1;
    };
    for (int i = 0; i < 3; ++i) frame();  // the picture's texture made
    bench::run_frames_against_fills(state, screen, frame, fill);
}
BENCHMARK(BM_GrowEffectFrame)->Arg(50)->Arg(100)->UseManualTime();

// The fader effect's veil at half its way, drawn into the software device's screen, beside
// the device's own half-alpha fill of the frame (x_anchor, x_fill_frame as above).
void BM_FaderEffectVeilFrame(benchmark::State& state) {
    WindowHost host;
    kolta::verdane::FaderPushScreenEffect fader(nullptr, host, 0.25f);
    fader.start();
    fader.update(0.125f);
    bench::DeviceScreenFrames screen(state, "FaderEffectBench", kWidth, kHeight);
    bench::DeviceHalfAlphaFill fill(kWidth, kHeight);
    // Half its way and a step further in turn: every frame differs from the last.
    float step = 0.0025f;
    const auto frame = [&] {
        fader.update(step);
        step = -step;
        screen([&](Fw::Graphics& g) { fader.draw(&g); });
    };
    bench::run_frames_against_fills(state, screen, frame, fill);
}
BENCHMARK(BM_FaderEffectVeilFrame)->UseManualTime();

}  // namespace

// The game's test screen drawn and presented frame after frame through the software
// device, headless (the platform's fakes stand in for the window): the CPU a frame takes,
// every thread of the process counted, beside the 60 Hz frame period. x_frame_period is
// the share of one core the screen costs at 60 frames a second. The Direct3D layer makes
// its default system object, the software device.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_screen_image.h"
#include "framework/widgets/widget_manager.h"
#include "software_screen.h"
#include "verdane/samples/pictures/sample_images.h"
#include "verdane/samples/test_screen/test_screen.h"

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;

double process_cpu_seconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::shared_ptr<Fw::Image> sample(const char* path) {
    auto drawn = kolta::verdane::make_sample_image(path);
    if (!drawn)
        return nullptr;
    return bench::picture_of(drawn->bits, drawn->width, drawn->height);
}

void BM_TestScreenFrame(benchmark::State& state) {
    bench::SoftwareScreen software(state, "TestScreenBench", kolta::verdane::TestScreen::kWidth,
                                   kolta::verdane::TestScreen::kHeight);
    Fw::D3DInterface* d3d = software.device();
    if (!d3d) return;
    auto screen = kolta::verdane::MakeTestScreen(
        {sample("images/test/checker.png"), sample("images/test/sun.png"), sample("images/test/arrow.png")});
    Fw::WidgetManager manager(nullptr);
    manager.SetScreenImage(d3d->GetScreenImage());
    manager.AddWidget(screen.get());
    auto frame = [&] {
        manager.DrawScreen();
        d3d->PresentWithCursor();
    };
    for (int i = 0; i < 3; ++i)
        frame();  // textures made, buffers grown
    std::vector<double> cpu;
    for (auto _ : state) {
        const double start = process_cpu_seconds();
        frame();
        cpu.push_back(process_cpu_seconds() - start);
    }
    std::sort(cpu.begin(), cpu.end());
    const double per_frame = cpu.empty() ? 0.0 : cpu[cpu.size() / 2];
    state.counters["cpu_ms"] = per_frame * 1e3;
    state.counters["period_ms"] = kFramePeriod * 1e3;
    state.counters["x_frame_period"] = per_frame / kFramePeriod;
    manager.RemoveWidget(screen.get());
}
BENCHMARK(BM_TestScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

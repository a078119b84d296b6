// The tutorial fader made over the whole 1024 x 768 screen with a 128 x 128 hole cut into
// it (its keys read, the veil filled, the hole's pixels taken and cut), beside the software
// device's own half-alpha fill of the frame (x_anchor); and the fader made once, drawn as
// the game draws it over every frame, into the software device's screen, beside the same
// fill (x_anchor) and a frame of that fill drawn the same way (x_fill_frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "anchor.h"
#include "device_fill.h"
#include "device_screen_frames.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "properties/property_manager_selecter.h"
#include "verdane/dialogs/fill_rect_spots.h"

namespace {

void databases(kolta::fw::PropertyManagerSelecter& selecter) {
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const std::pair<const char*, const char*> files[] = {
        {"tutorial", R"(<root><t><page_1><fader dimensions="1024; 768" color="0; 0; 0; 150">
                        <fader_image img_name="hole" position="448; 320"/></fader></page_1></t></root>)"},
        {kolta::fw::common_property_manager_id, "<root/>"},
        {kolta::fw::lang_property_manager_id, "<root/>"}};
    for (const auto& [id, text] : files) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("tutorial_fader_bench_" + std::to_string(::getpid()) + "_" + id + ".xml"))
                                     .string();
        std::ofstream(path, std::ios::trunc) << text;
        selecter.register_property_manager(id, path);
        std::filesystem::remove(path);
    }
}

void BM_FaderWithA128HoleBesideTheDevicesHalfAlphaFill(benchmark::State& state) {
    kolta::fw::PropertyManagerSelecter selecter;
    databases(selecter);
    auto hole = std::make_shared<Fw::MemoryImage>();
    hole->Create(128, 128);
    std::fill_n(hole->GetBits(), 128 * 128, 0xFFFFFFFFu);
    const auto images = [hole](const std::string&) -> std::shared_ptr<Fw::Image> { return hole; };
    bench::DeviceHalfAlphaFill fill(1024, 768);
    bench::run_against_anchor(
        state,
        [&] {
            kolta::verdane::VDDialogFillRectSpotWhitsHole fader(nullptr, "root/t/page_1/fader", "tutorial", nullptr,
                                                                "root/t", images);
            benchmark::DoNotOptimize(fader.picture()->GetBits());
        },
        fill);
    // The selecter dies with this function: later benchmarks must not find it.
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_FaderWithA128HoleBesideTheDevicesHalfAlphaFill)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FaderWithA128HoleDrawnBesideTheDevicesHalfAlphaFill(benchmark::State& state) {
    kolta::fw::PropertyManagerSelecter selecter;
    databases(selecter);
    auto hole = std::make_shared<Fw::MemoryImage>();
    hole->Create(128, 128);
    std::fill_n(hole->GetBits(), 128 * 128, 0xFFFFFFFFu);
    const auto images = [hole](const std::string&) -> std::shared_ptr<Fw::Image> { return hole; };
    {
        kolta::verdane::VDDialogFillRectSpotWhitsHole fader(nullptr, "root/t/page_1/fader", "tutorial", nullptr,
                                                            "root/t", images);
        bench::DeviceScreenFrames screen(state, "TutorialFaderBench", 1024, 768);
        bench::DeviceHalfAlphaFill fill(1024, 768);
        // Whole and a shade lighter in turn: every frame differs from the last.
        bool lighter = false;
        const auto frame = [&] {
            fader.set_alpha(lighter ? 0.98f : 1.0f);
            lighter = !lighter;
            screen([&](Fw::Graphics& g) { fader.on_draw(&g); });
        };
        for (int i = 0; i < 3; ++i) frame();  // the picture's texture made
        bench::run_frames_against_fills(state, screen, frame, fill);
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_FaderWithA128HoleDrawnBesideTheDevicesHalfAlphaFill)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of the main menu drawn at 1024 x 768 (the dark field and the title, the
// background control and the nine buttons with their labels), beside copying a frame of
// that size with memcpy (x_anchor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "properties/property_manager_selecter.h"
#include "verdane/screens/menus/main_menu_screen.h"

namespace {

// The layout: the nine buttons at their places and sizes, without pictures.
void databases(kolta::fw::PropertyManagerSelecter& selecter) {
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    std::string common = "<root><main_menu>";
    int y = 300;
    for (const char* name : {"adventure", "champing", "options", "highscores", "how_to_play", "trophy_room", "exit",
                             "logoff", "version"}) {
        common += std::string("<") + name + " position=\"448; " + std::to_string(y) + "\" dimensions=\"128; 40\"/>";
        y += 52;
    }
    common += "</main_menu></root>";
    const std::pair<const char*, std::string> files[] = {{kolta::fw::common_property_manager_id, common},
                                                         {kolta::fw::lang_property_manager_id, "<root/>"}};
    for (const auto& [id, text] : files) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("main_menu_bench_" + std::to_string(::getpid()) + "_" + id + ".xml"))
                                     .string();
        std::ofstream(path, std::ios::trunc) << text;
        selecter.register_property_manager(id, path);
        std::filesystem::remove(path);
    }
}

void BM_MainMenuFrameBesideAMemcpyOfTheFrame(benchmark::State& state) {
    Fw::InitTriangleFillers();
    kolta::fw::PropertyManagerSelecter selecter;
    databases(selecter);
    {
        kolta::verdane::MainMenuScreen menu(nullptr, 1024, 768);
        Fw::WidgetManager manager(nullptr);
        manager.AddWidget(menu.control().get_widget());
        menu.control().activate();
        menu.control().set_visible(true);
        Fw::MemoryImage screen;
        screen.Create(1024, 768);
        Fw::Graphics g(&screen);
        std::vector<std::uint32_t> copy(std::size_t(1024) * 768);
        manager.DrawWidgetsTo(&g);
        bench::run_against_anchor_cpu(
            state, [&] { manager.DrawWidgetsTo(&g); },
            [&] {
                std::memcpy(copy.data(), screen.GetBits(), copy.size() * sizeof(std::uint32_t));
                benchmark::DoNotOptimize(copy.data());
            });
        manager.RemoveWidget(menu.control().get_widget());
    }
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_MainMenuFrameBesideAMemcpyOfTheFrame)->UseManualTime();

}  // namespace

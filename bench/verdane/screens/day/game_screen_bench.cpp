// One frame of the farm day screen on the sample farm location_1 with 20 plants and 30,
// 100, 200 or 400 bugs: the screens' update (the game screen's per-frame logic advancing the farm) and
// the whole window drawn into a 1024 x 768 memory image, beside a memcpy of that frame's
// pixels (x_anchor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "anchor.h"
#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/crt_rand.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/sample_location.h"
#include "verdane/sample_data_dir.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/base/screen_host.h"

namespace {

using namespace farm_fakes;

// The sample farm starts with three ridges; the frame measured holds 20 plants, so the
// farm's keys get 20 ridges at the start, in four rows of five over the field.
bool give_twenty_ridges(const std::string& path) {
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) return false;
    pugi::xml_node at_start = document.select_node("/root/locations/location_1/farm/ridges/at_start").node();
    if (!at_start) return false;
    while (at_start.first_child()) at_start.remove_child(at_start.first_child());
    at_start.remove_attribute("ridges_count");
    at_start.append_attribute("ridges_count") = 20;
    for (int i = 0; i < 20; ++i) {
        pugi::xml_node ridge = at_start.append_child(("ridge_" + std::to_string(i + 1)).c_str());
        const std::string position = std::to_string(60 + (i % 5) * 180) + ";" + std::to_string(200 + (i / 5) * 110);
        ridge.append_attribute("position") = position.c_str();
        ridge.append_attribute("dimensions") = "96;60";
    }
    return document.save_file(path.c_str());
}

class BenchApp : public Fw::FwAppBase {
public:
    BenchApp() {
        width_ = 1024;
        height_ = 768;
        frame_period_ = 10;
        current_frame_length_ = 10;
    }
};

struct NoCursors : kolta::verdane::CursorHost {
    int number = 0;
    int framework_cursor() const override { return number; }
    void set_framework_cursor(int n) override { number = n; }
    bool left_button_down() const override { return false; }
    void push_group(const std::string&) override {}
    void pop_group() override {}
    void unload_group(const std::string&) override {}
};

class BenchHost : public kolta::verdane::ScreenHost {
public:
    kolta::screens::ScreenSystem* screen_system() override { return system; }
    int width() const override { return 1024; }
    int height() const override { return 768; }
    bool focus_lost() const override { return false; }
    void set_focus_lost(bool) override {}
    int add_shutdown_callback(std::function<void()>) override { return 0; }
    void remove_shutdown_callback(int) override {}
    kolta::verdane::Game* game() override { return running; }
    std::shared_ptr<kolta::verdane::VDResourceManager> resources() override { return manager; }

    kolta::screens::ScreenSystem* system = nullptr;
    kolta::verdane::Game* running = nullptr;
    std::shared_ptr<kolta::verdane::VDResourceManager> manager;
};

void BM_GameScreenFrame(benchmark::State& state) {
    Fw::InitTriangleFillers();
    kolta::crt_srand(5);
    const auto folder = std::filesystem::temp_directory_path() / "verdane_game_screen_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::string error;
    if (!kolta::verdane::write_sample_location(".", KOLTA_SAMPLE_DATA_DIR, error) || !give_twenty_ridges("xml/farm_properties.xml")) {
        if (error.empty()) error = "the sample farm's ridges could not be rewritten";
        state.SkipWithError(error.c_str());
        std::filesystem::current_path(previous);
        return;
    }
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "xml/farm_properties.xml");
    registry.register_property_manager("bugs", "xml/bugs.xml");
    registry.register_property_manager(kolta::verdane::sample_location, "xml/locations/location_1.xml");
    // The screen's texts and their layouts: none, each falls back to its default.
    std::ofstream("xml/lang_bench.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root/>\n";
    registry.register_property_manager(kolta::fw::lang_property_manager_id, "xml/lang_bench.xml");
    {
        BenchApp app;
        kolta::verdane::VDResourceManager::Backend backend;
        backend.image = [](const std::string&) { return std::shared_ptr<Fw::Image>(); };
        backend.animation = [](const std::string&) { return std::shared_ptr<kolta::fw::a3d::Animation>(); };
        backend.font = [](const std::string&) { return std::shared_ptr<Fw::Font>(); };
        backend.find_files = [](const std::string&) { return std::vector<std::string>(); };
        backend.loading_anim_count = [] { return 0; };
        backend.queue_loading_animation = [](const std::string&) {};
        auto manager = std::make_shared<kolta::verdane::VDResourceManager>(backend);
        NoCursors cursor_host;
        kolta::verdane::CursorManager cursors(cursor_host, *manager);
        kolta::verdane::SystemCursorPort port;
        port.mouse_position = [](int& x, int& y) { return x = y = 0, false; };
        port.client_size = [](int& w, int& h) { return w = 1024, h = 768, true; };
        port.show_cursor = [](bool) {};
        port.property_window_active = [] { return false; };
        kolta::verdane::FarmScreenSystem system(nullptr, cursors, port, app.GetWidgetManager());

        FakeGame game;
        Farm farm(&game, kolta::verdane::sample_location);
        game.farm = &farm;
        farm.bug_arriver().set_no_bugs(1);
        farm.set_time_left(1.0e9f);
        for (int i = 0; i < 20; ++i) farm.plant_vegetation(std::make_shared<FakePlant>());
        // Rows of ten over the field, four rows deep; each further forty a little lower.
        for (int i = 0; i < state.range(0); ++i)
            farm.add_bug("beetle", {100 + (i % 10) * 80, 200 + (i / 10) % 4 * 120 + (i / 40) * 11});

        auto host = std::make_shared<BenchHost>();
        host->system = &system;
        host->running = &game;
        host->manager = manager;
        system.push(std::make_shared<kolta::verdane::GameScreen>(host));
        for (int i = 0; i < 5; ++i) {
            system.calculate();
            app.GetWidgetManager()->UpdateFrame();
        }

        Fw::MemoryImage target;
        target.Create(1024, 768);
        Fw::Graphics g(&target);
        std::vector<std::uint32_t> copy(1024 * 768);
        bench::run_against_anchor(
            state,
            [&] {
                system.calculate();
                app.GetWidgetManager()->UpdateFrame();
                app.GetWidgetManager()->DrawWidgetsTo(&g);
                benchmark::DoNotOptimize(target.GetBits());
            },
            [&] {
                std::memcpy(copy.data(), target.GetBits(), copy.size() * sizeof(std::uint32_t));
                benchmark::DoNotOptimize(copy.data());
            });
        state.counters["plants"] = farm.planted_ridges_count();
        state.counters["bugs"] = static_cast<double>(farm.bugs().size());
        system.clear();
        game.farm = nullptr;
    }
    registry.unregister_property_manager(kolta::verdane::sample_location);
    registry.unregister_property_manager("bugs");
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameScreenFrame)->Arg(30)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

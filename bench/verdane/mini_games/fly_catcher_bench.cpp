// One frame of the fly-catcher with 30 caught bugs on their long flight to the plant and
// ten walking ones (the update of every bug, the plant, the wanted bugs and the progress,
// then the drawing of the meadow and everything on it at 1024 x 768, with the generated
// pictures), beside drawing the meadow alone (x_anchor).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "anchor.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/fakes.h"
#include "verdane/mini_games/fly_catcher_control.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/samples/fakes.h"
#include "verdane/samples/pictures/sample_panels.h"
#include "verdane/widgets/fakes.h"

namespace {

using Fly = kolta::verdane::FlyCathcerMiniGameControl;

constexpr int kFlying = 30;
constexpr int kWalking = 10;
constexpr const char* kFolder = "data/mini_games/flycatcherminigame/";

// One way across the meadow with ten bugs; a flight to the plant so long that no caught bug
// arrives while the benchmark runs; one level whose display ends at once.
std::string settings() {
    const std::string f = kFolder;
    return "<root><mini_games><flycathcer skip_time=\"0\" play_list=\"\" bugs_folder=\"" + f +
           "bugs\" a3d_back_name=\"" + f +
           "back.a3d\" click_delay=\"0\" lenght_to_ridge=\"100000000\" delay_flycathcer_anim=\"0\" count_ways=\"1\" "
           "postition_bug_to_eated=\"512; 250\" decorations=\"\">"
           "<bug_way_1 bug_names=\"fly; bee; beetle\" delay=\"0\" count_bugs=\"" +
           std::to_string(kWalking) +
           "\" start_point_name=\"point_1\" end_point_name=\"point_3\">"
           "<point_1 position=\"60; 520\" dimensions=\"0; 0\" linked_points=\"point_2\"/>"
           "<point_2 position=\"500; 600\" dimensions=\"0; 0\" linked_points=\"point_3\"/>"
           "<point_3 position=\"960; 540\" dimensions=\"0; 0\"/></bug_way_1>"
           "<ridge_control position=\"412; 200\" a3d_ridge_animation=\"" + f + "ridge.a3d\" a3d_vegetation_animation=\"" +
           f + "plant.a3d\"/>"
           "<want_control position=\"40; 140\" count_levels=\"1\" show_time=\"0.01\" want_anim_name=\"" + f +
           "want.a3d\"><level_1 count=\"3\" speed_reduce_per=\"0\"/></want_control>"
           "<mini_game_progress position=\"312; 40\" progress_anim=\"" + f +
           "progress.a3d\"/></flycathcer></mini_games></root>";
}

void register_database(kolta::fw::PropertyManagerSelecter& selecter, const std::string& id, const std::string& text) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("fly_catcher_bench_" + std::to_string(::getpid()) + "_" + id + ".xml"))
            .string();
    std::ofstream(path, std::ios::trunc) << text;
    selecter.register_property_manager(id, path);
    std::filesystem::remove(path);
}

void BM_FlyCatcherFrameWith30FlyingBugsBesideTheMeadowAlone(benchmark::State& state) {
    Fw::InitTriangleFillers();
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    register_database(selecter, kolta::fw::common_property_manager_id, "<root/>");
    register_database(selecter, kolta::fw::lang_property_manager_id, "<root/>");
    register_database(selecter, "mini_games", settings());
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("fly_catcher_bench_" + std::to_string(::getpid()))).string();
    std::string error;
    if (!kolta::verdane::write_sample_panels(folder, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    widgets_test::Resources resources;
    samples_fakes::PngTextures textures;
    for (const std::string& path : kolta::verdane::panel_sample_paths()) {
        if (path.find("flycatcherminigame") != std::string::npos && path.ends_with(".a3d"))
            resources.animations[path] = kolta::fw::a3d::load_animation_shared(folder + "/" + path, 0, textures);
    }
    {
        farm_fakes::FakeGame game;
        kolta::fw::FwPropertyHolder config("root/mini_games/flycathcer", "mini_games");
        auto callback = std::make_shared<kolta::verdane::MiniGameCallback>(
            &game, &config, "flycathcer",
            std::make_shared<kolta::verdane::MiniGameResources>("flycathcer", resources.manager()));
        Fly fly("flycathcer");
        fly.set_callback(callback);
        fly.set_dimensions({1024, 768});
        Fw::WidgetManager manager(nullptr);
        manager.AddWidget(fly.get_widget());
        fly.activate();
        fly.set_visible(true);
        // The walkers spawn one a frame; the wanted bugs' display ends and catching is on.
        for (int i = 0; i < kWalking + 20; ++i) manager.UpdateFrame();
        int caught = 0;
        for (int before = -1; caught < kFlying && caught != before;) {
            before = caught;
            for (const auto& bug : std::vector<std::shared_ptr<Fly::Bug>>(fly.bugs().begin(), fly.bugs().end())) {
                if (bug->kind() != Fly::Bug::walking || caught >= kFlying) continue;
                fly.catch_bug(*bug);
                ++caught;
            }
        }
        manager.UpdateFrame();
        Fw::MemoryImage screen;
        screen.Create(1024, 768);
        Fw::Graphics g(&screen);
        kolta::fw::a3d::AnimationRender meadow;
        meadow.set_animation(resources.animations[std::string(kFolder) + "back.a3d"]);
        if (fly.flying_count() != kFlying || fly.catch_state() != Fly::catching || !meadow.has_animation())
            state.SkipWithError("the fly-catcher is not catching with 30 bugs in flight");
        bench::run_against_anchor_cpu(
            state,
            [&] {
                manager.UpdateFrame();
                manager.DrawWidgetsTo(&g);
            },
            [&] { meadow.render(g); });
        state.counters["flying"] = double(fly.flying_count());
        state.counters["bugs"] = double(fly.bugs().size());
        manager.RemoveWidget(fly.get_widget());
    }
    kolta::fw::a3d::TextureCache::instance().clear();
    resources.animations.clear();
    std::filesystem::remove_all(folder);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_FlyCatcherFrameWith30FlyingBugsBesideTheMeadowAlone)->UseManualTime();

}  // namespace

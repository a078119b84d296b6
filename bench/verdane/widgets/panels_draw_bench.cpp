// Two farm panels drawn into a 1024 x 768 screen in memory:
// - the night overlay at half its darkness (the whole screen blended with the night
//   picture), drawn as the game draws it, into the software device's screen, beside the
//   device's own half-alpha fill of the frame (x_anchor) and a frame of that fill drawn
//   the same way (x_fill_frame);
// - the high-score table of 100 records while two lines are exchanged (the list without
//   the moving lines, then the moving lines through the overlay), beside drawing the same
//   line panels directly (x_anchor).
#include <benchmark/benchmark.h>

#include <cstring>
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
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/dialogs/spots_panel.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/fakes.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/high_scores_control.h"
#include "verdane/widgets/night_control.h"

namespace {

// The common and language databases on temporary files holding these texts.
void databases(kolta::fw::PropertyManagerSelecter& selecter, const std::string& common) {
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const std::pair<const char*, std::string> files[] = {{kolta::fw::common_property_manager_id, common},
                                                         {kolta::fw::lang_property_manager_id, "<root/>"}};
    for (const auto& [id, text] : files) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("panels_draw_bench_" + std::to_string(::getpid()) + "_" + id + ".xml"))
                                     .string();
        std::ofstream(path, std::ios::trunc) << text;
        selecter.register_property_manager(id, path);
        std::filesystem::remove(path);
    }
}

void BM_NightOverlayBesideTheDevicesHalfAlphaFill(benchmark::State& state) {
    Fw::InitTriangleFillers();
    kolta::fw::PropertyManagerSelecter selecter;
    databases(selecter, "<root><common><night_control max_alpha='100' start_time='10'/></common></root>");
    widgets_test::Resources resources;
    resources.images["data/game/farms/night/location_1"] = a3d_test::solid_image(1024, 768, 0xFF101040u);
    farm_fakes::FakeGame game;
    auto farm = std::make_unique<farm_fakes::Farm>(&game, "location_1");
    kolta::verdane::NightControl night(farm.get(), resources.manager());
    night.set_sound_player([](const std::string&) {});
    night.set_time_left(5.0f);
    bench::DeviceScreenFrames screen(state, "NightOverlayBench", 1024, 768);
    bench::DeviceHalfAlphaFill fill(1024, 768);
    if (night.alpha() != 50) state.SkipWithError("the night is not at half its darkness");
    // At half its darkness and a step darker in turn: every frame differs from the last.
    bool darker = false;
    const auto frame = [&] {
        night.set_time_left(darker ? 4.9f : 5.0f);
        darker = !darker;
        screen([&](Fw::Graphics& g) { night.on_draw(&g); });
    };
    for (int i = 0; i < 3; ++i) frame();  // the night's texture made
    bench::run_frames_against_fills(state, screen, frame, fill);
    farm.reset();
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_NightOverlayBesideTheDevicesHalfAlphaFill)->UseManualTime();

void BM_HighScoresDuringASwapBesideTheLinesDrawnDirectly(benchmark::State& state) {
    Fw::InitTriangleFillers();
    kolta::fw::PropertyManagerSelecter selecter;
    databases(selecter,
              "<root><gui><highscores dimensions='1024; 768' first_pos='0; 0' next_line_y_offset='40'>"
              "<panel position='50; 100' dimensions='800; 600'/><spot_skin><line dimensions='800; 36'/>"
              "<place_image position='4; 4'/><place_text position='8; 8'/><name position='80; 8'/>"
              "<days position='500; 8'/><score position='650; 8'/></spot_skin></highscores></gui></root>");
    widgets_test::Resources resources;
    resources.font = std::make_shared<gui_test::BoxFont>(8, 16, 12);
    resources.images["data/highscores/player_passive"] = a3d_test::solid_image(800, 36, 0xFF404040u);
    resources.images["data/highscores/player_active"] = a3d_test::solid_image(800, 36, 0xFF40A040u);
    for (int i = 1; i <= 3; ++i)
        resources.images["data/highscores/medal_" + std::to_string(i)] = a3d_test::solid_image(28, 28, 0xFFFFD700u);
    std::vector<kolta::verdane::HighScoreRecord> records(100);
    for (int i = 0; i < 100; ++i) {
        records[i].player_name = L"Player " + std::to_wstring(i + 1);
        records[i].days = 20 + i;
        records[i].money = 100000 - 700 * i;
    }
    kolta::verdane::HighScoresScreenControl table(L"Player 40", records, "adventure_casual", "root/gui/highscores",
                                                  resources.manager());
    table.swap_records(10, 12);
    table.on_update(0.0f);
    auto& list = table.records();
    list.on_update(1.0f);
    Fw::MemoryImage screen;
    screen.Create(1024, 768);
    Fw::Graphics g(&screen);
    kolta::verdane::HighScoresScreenControl::ChangingRecordsDrawerControl drawer(table);
    if (list.moving_a() != 10) state.SkipWithError("the swap does not run");
    bench::run_against_anchor_cpu(
        state,
        [&] {
            list.on_draw(&g);
            drawer.on_draw(&g);
        },
        [&] {
            for (const auto& line : list.lines()) line->draw(g);
        });
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_HighScoresDuringASwapBesideTheLinesDrawnDirectly)->UseManualTime();

}  // namespace

// One frame of the farm's first hidden-object mini game on its own screen at 1024 x 768
// (the session's update with the farm's hint, skip, task and interface controls, the
// screen's calculation and its three render layers drawn), beside one frame of the scene
// engine's sample hall on the engine's plain game screen (x_anchor).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "anchor.h"
#include "engine_scene_frame.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_screens.h"
#include "verdane/samples/pictures/sample_hidden_mini_game.h"

namespace {

using kolta::fw_game::lw_engine::BrevinorGameScenario;

void BM_HiddenMiniGameFrameBesideThePlainSceneFrame(benchmark::State& state) {
    bench::EngineSceneFolder folder("vd_mini_game_bench");
    std::string error;
    if (!folder.ok() || !kolta::verdane::write_sample_hidden_mini_game(".", error)) {
        state.SkipWithError((folder.error + error).c_str());
        return;
    }
    kolta::verdane::register_farm_factories();
    bench::PlayedEngineScreen plain(bench::sample_hall_game());
    auto game = std::make_shared<kolta::verdane::HiddenMiniGameGame>();
    game->set_name("hidden_object_1");
    bool started = game->start_scenario(kolta::verdane::HiddenMiniGameGame::scenario_folder);
    const uint32_t index = started ? game->scenario()->find_scene_index("hidden_object_1") : BrevinorGameScenario::npos;
    started = started && index != BrevinorGameScenario::npos && game->make_next_scene(int32_t(index));
    bench::PlayedEngineScreen mini(game, [](kolta::fw_game::gui::GameScreenSystem& system) {
        return std::make_shared<kolta::verdane::HiddenMiniGameScreen>(system);
    });
    Fw::MemoryImage frame;
    frame.Create(1024, 768);
    if (!started || !plain.screen() || !mini.screen() || !game->current_scene() ||
        game->current_scene()->name() != "hidden_object_1") {
        state.SkipWithError("the mini game or the sample hall is not on its screen");
        return;
    }
    bench::run_against_anchor_cpu(state, [&] { mini.frame(frame); }, [&] { plain.frame(frame); });
}
BENCHMARK(BM_HiddenMiniGameFrameBesideThePlainSceneFrame)->UseManualTime();

}  // namespace

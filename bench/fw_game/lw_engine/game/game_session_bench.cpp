// Saving and loading the engine's saved-game file beside a copy of its bytes; the counter
// x_anchor is the save and load time over the copy's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "platform/named_blocks.h"

namespace {

using namespace kolta::fw_game::lw_engine;

// A game of a three-scene scenario holding three scenes of 300 picture objects each.
std::shared_ptr<BrevinorGame> three_scene_game() {
    std::filesystem::create_directories("xml");
    std::ofstream("xml/scenario.xml") << "<root><lw_engine><scenario><scenes>"
                                         "<s0 type=\"hidden_objects\"/><s1 type=\"hidden_objects\"/>"
                                         "<s2 type=\"hidden_objects\"/></scenes></scenario></lw_engine></root>";
    auto game = std::make_shared<BrevinorGame>();
    game->start_scenario("root/lw_engine/scenario");
    for (int s = 0; s < 3; ++s) {
        auto scene = std::make_shared<BrevinorScene>("s" + std::to_string(s));
        for (int i = 0; i < 300; ++i) {
            auto object = std::make_shared<MaterialSceneObject>("object_" + std::to_string(i));
            object->set_deep_level((i * 7919) % 97);
            object->set_position(kolta::math::Point2<int>{i, 2 * i});
            scene->add_object(object);
        }
        game->add_object(scene);
    }
    return game;
}

void BM_SaveAndLoadThreeScenes(benchmark::State& state) {
    register_engine_classes();
    const auto folder = std::filesystem::temp_directory_path() / ("vd_game_bench_" + std::to_string(platform::current_process_id()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const auto game = three_scene_game();
    const std::string file = (folder / "profiles" / "1" / "game.sav").string();
    save_game_file(game, file);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<char> copy(bytes.size());
    bench::run_against_anchor(
        state,
        [&] {
            save_game_file(game, file);
            benchmark::DoNotOptimize(load_game_file(file));
        },
        [&] {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["bytes"] = static_cast<double>(bytes.size());
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAndLoadThreeScenes)->UseManualTime();

}  // namespace

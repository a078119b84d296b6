// The engine's game screen over the sample scene beside its anchor; the counter x_anchor
// is the time of the measured frame divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/gui/render_layer_control.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/engine_screen_system.h"
#include "fw_game/lw_engine/game/game_screen.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/objects/input_mask_image.h"
#include "fw_game/lw_engine/objects/renderable_scene_object.h"
#include "fw_game/lw_engine/samples/sample_scene.h"
#include "platform/named_blocks.h"
#include "properties/property_manager_selecter.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::fw_game::lw_engine;

// The source tree's data folder: the first of the working folder and its parents that
// holds the sample scenario.
fs::path source_data() {
    for (fs::path at = fs::current_path(); !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / "data" / "xml" / "scenario.xml")) return at / "data";
        if (at == at.parent_path()) break;
    }
    return {};
}

class ScratchSystem : public Quillmere3ScreenSystem {
public:
    explicit ScratchSystem(Fw::WidgetManager* widgets) : Quillmere3ScreenSystem(nullptr, widgets) {}
    std::shared_ptr<kolta::fw_game::logic::BaseGameSession> create_session() override {
        return std::make_shared<Quillmere3GameSession>("profiles");
    }
};

// One frame of the sample hall on the engine's game screen at 1024 x 768: the session's
// update (the game, the scene and its objects), the screen's calculation and its three
// render layers drawn into the frame; beside one copy of the frame.
void BM_SampleSceneFrame1024x768(benchmark::State& state) {
    const fs::path data = source_data();
    if (data.empty()) {
        state.SkipWithError("the sample data is not above the working folder");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("vd_screen_bench_" + std::to_string(platform::current_process_id()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    fs::copy(data / "xml", "xml", fs::copy_options::recursive);
    std::string error;
    write_sample_scene(".", error);
    std::ofstream("common.xml") << "<root/>";
    std::ofstream("lang.xml") << "<root/>";
    register_engine_classes();
    fw_test::TestApp app("GameScreenBench");
    app.width_ = 1024;
    app.height_ = 768;
    kolta::resources::GroupResourceManager manager;
    Fw::RegisterMediaLoaders(manager);
    register_input_mask_loader(manager);
    Fw::SetMediaResourceManager(&manager);
    kolta::fw::PropertyManagerSelecter registry;
    kolta::fw::PropertyManagerSelecter::set_instance(&registry);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    registry.register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
    set_engine_group_manager(&manager);
    {
        Fw::WidgetManager widgets{nullptr};
        ScratchSystem system(&widgets);
        system.init();
        auto game = std::make_shared<BrevinorGame>();
        game->start_scenario("root/lw_engine/scenario");
        game->make_next_scene(0);
        system.session()->attach_game(game, true);
        system.calculate();
        auto* screen = dynamic_cast<BrevinorGameScreen*>(system.game_screen().get());
        for (int i = 0; i < 200 && screen; ++i) system.session()->update(0.01f);
        Fw::MemoryImage frame;
        frame.Create(1024, 768);
        std::vector<uint32_t> copy(1024 * 768);
        auto draw = [&] {
            system.session()->update(0.01f);
            screen->on_calculate();
            Fw::Graphics g(&frame);
            for (int layer = 0; layer < 3; ++layer) screen->render_layer(layer)->on_draw(&g);
            benchmark::ClobberMemory();
        };
        if (!screen) {
            state.SkipWithError("no game screen");
        } else {
            bench::run_against_anchor_cpu(state, draw, [&] {
                std::memcpy(copy.data(), frame.GetBits(), copy.size() * 4);
                benchmark::ClobberMemory();
            });
        }
        system.session()->detach_game();
        system.calculate();
    }
    set_engine_group_manager(nullptr);
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    Fw::SetMediaResourceManager(nullptr);
    fs::current_path(previous);
    fs::remove_all(folder);
}
BENCHMARK(BM_SampleSceneFrame1024x768)->UseManualTime();

}  // namespace

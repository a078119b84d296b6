#pragma once
// Frames of the scene engine's game screen at 1024 x 768 for the benchmarks that play
// scenes: a scratch folder with a copy of the game's XML and the engine's sample scene,
// the two standard databases and the media managers the engine reads, and games attached
// to a screen system of their own and drawn through its three render layers. A benchmark
// may choose the game screen its system makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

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
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/samples/sample_scene.h"
#include "platform/named_blocks.h"
#include "properties/property_manager_selecter.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

namespace bench {

// The source tree's data folder: the first of the working folder and its parents that
// holds the game's scenario.
inline std::filesystem::path source_data() {
    namespace fs = std::filesystem;
    for (fs::path at = fs::current_path(); !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / "data" / "xml" / "scenario.xml")) return at / "data";
        if (at == at.parent_path()) break;
    }
    return {};
}

// The engine's hidden-object screen system; its game screen is the engine's own unless a
// maker is given.
class EngineScreenSystem : public kolta::fw_game::lw_engine::Quillmere3ScreenSystem {
public:
    using ScreenMaker =
        std::function<std::shared_ptr<kolta::fw_game::gui::BaseGameScreen>(kolta::fw_game::gui::GameScreenSystem&)>;

    explicit EngineScreenSystem(Fw::WidgetManager* widgets, ScreenMaker maker = {})
        : Quillmere3ScreenSystem(nullptr, widgets), maker_(std::move(maker)) {}
    std::shared_ptr<kolta::fw_game::logic::BaseGameSession> create_session() override {
        return std::make_shared<kolta::fw_game::lw_engine::Quillmere3GameSession>("profiles");
    }
    std::shared_ptr<kolta::fw_game::gui::BaseGameScreen> create_game_screen() override {
        return maker_ ? maker_(*this) : Quillmere3ScreenSystem::create_game_screen();
    }

private:
    ScreenMaker maker_;
};

// The scratch folder, made the working folder, and the engine's managers, for the
// benchmark's life; ok() is false (with the reason in error) when the data is missing.
class EngineSceneFolder {
public:
    explicit EngineSceneFolder(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(platform::current_process_id()))),
          app_(name.c_str()) {
        namespace fs = std::filesystem;
        const fs::path data = source_data();
        previous_ = fs::current_path();
        if (data.empty()) {
            error = "the game's data is not above the working folder";
            return;
        }
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        fs::copy(data / "xml", "xml", fs::copy_options::recursive);
        if (!kolta::fw_game::lw_engine::write_sample_scene(".", error)) return;
        std::ofstream("common.xml") << "<root/>";
        std::ofstream("lang.xml") << "<root/>";
        kolta::fw_game::lw_engine::register_engine_classes();
        app_.width_ = 1024;
        app_.height_ = 768;
        Fw::RegisterMediaLoaders(manager_);
        kolta::fw_game::lw_engine::register_input_mask_loader(manager_);
        Fw::SetMediaResourceManager(&manager_);
        kolta::fw::PropertyManagerSelecter::set_instance(registry_.get());
        registry_->register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        registry_->register_property_manager(kolta::fw::lang_property_manager_id, "lang.xml");
        kolta::fw_game::lw_engine::set_engine_group_manager(&manager_);
        ready_ = true;
    }
    ~EngineSceneFolder() {
        if (ready_) {
            kolta::fw_game::lw_engine::set_engine_group_manager(nullptr);
            kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
            Fw::SetMediaResourceManager(nullptr);
        }
        // The databases write themselves back as they go: into the scratch folder.
        registry_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    EngineSceneFolder(const EngineSceneFolder&) = delete;
    EngineSceneFolder& operator=(const EngineSceneFolder&) = delete;

    bool ok() const { return ready_ && error.empty(); }
    std::string error;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    fw_test::TestApp app_;
    kolta::resources::GroupResourceManager manager_;
    std::unique_ptr<kolta::fw::PropertyManagerSelecter> registry_ = std::make_unique<kolta::fw::PropertyManagerSelecter>();
    bool ready_ = false;
};

// A game attached to a screen system of its own and played for two seconds, so that its
// scene is in; frame() is one frame of it drawn into the target.
class PlayedEngineScreen {
public:
    PlayedEngineScreen(std::shared_ptr<kolta::fw_game::lw_engine::BrevinorGame> game,
                       EngineScreenSystem::ScreenMaker maker = {})
        : widgets_(nullptr), system_(&widgets_, std::move(maker)) {
        system_.init();
        system_.session()->attach_game(std::move(game), true);
        system_.calculate();
        screen_ = dynamic_cast<kolta::fw_game::lw_engine::BrevinorGameScreen*>(system_.game_screen().get());
        for (int i = 0; i < 200 && screen_; ++i) system_.session()->update(0.01f);
    }
    ~PlayedEngineScreen() {
        system_.session()->detach_game();
        system_.calculate();
    }
    PlayedEngineScreen(const PlayedEngineScreen&) = delete;
    PlayedEngineScreen& operator=(const PlayedEngineScreen&) = delete;

    kolta::fw_game::lw_engine::BrevinorGameScreen* screen() const { return screen_; }
    void frame(Fw::MemoryImage& target) {
        system_.session()->update(0.01f);
        screen_->on_calculate();
        Fw::Graphics g(&target);
        for (int layer = 0; layer < 3; ++layer) screen_->render_layer(layer)->on_draw(&g);
        benchmark::ClobberMemory();
    }

private:
    Fw::WidgetManager widgets_;
    EngineScreenSystem system_;
    kolta::fw_game::lw_engine::BrevinorGameScreen* screen_ = nullptr;
};

// The sample hall of the engine's own scenario, ready to be attached.
inline std::shared_ptr<kolta::fw_game::lw_engine::BrevinorGame> sample_hall_game() {
    auto game = std::make_shared<kolta::fw_game::lw_engine::BrevinorGame>();
    game->start_scenario("root/lw_engine/scenario");
    game->make_next_scene(0);
    return game;
}

}  // namespace bench

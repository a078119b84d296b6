#include "verdane/mini_games/hidden_mini_game_screens.h"

#include <chrono>
#include <exception>
#include <mutex>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "kolta/screens/screen_system.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_controls.h"
#include "verdane/mini_games/mini_game_screen.h"
#include "verdane/quests/read_actions.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/base/screen_host.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayoutPath = "root/screens/loading_hidden_mini_game_screen";

LoadingHiddenMiniGameScreen::Loader& test_loader() {
    static LoadingHiddenMiniGameScreen::Loader loader;
    return loader;
}

bool has_manager(const char* id) {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    return selecter && selecter->manager(id);
}

resources::GroupResourceManager* group_manager() {
    auto* app = fw::studio_app();
    return app ? app->group_resource_manager() : nullptr;
}

}  // namespace

void register_hidden_mini_game_actions() {
    static std::once_flag once;
    std::call_once(once, [] {
        (void)fw_game::lw_engine::add_custom_actions_loader(set_mark_to_vd_loader);
        list_farm_scene_action_types_once();
    });
}

void LoadingHiddenMiniGameScreen::set_loader_for_tests(Loader loader) { test_loader() = std::move(loader); }

LoadingHiddenMiniGameScreen::LoadingHiddenMiniGameScreen(GameSession& session, const std::string& name,
                                                         std::shared_ptr<CompletionActions>& completion_actions,
                                                         std::shared_ptr<fw_game::logic::BaseGame> stored_game)
    : VDBasicScreen(session.screen_system(), kLayoutPath, kLoadingHiddenMiniGameScreenName), session_(session),
      completion_actions_(completion_actions), name_(name) {
    const std::string path = "root/mini_games/" + name_;
    if (has_manager(fw::common_property_manager_id)) {
        settings_ = std::make_unique<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
        start_scene_ = settings_->value("start_scene", std::string());
        deny_skip_anim_ = settings_->float_value("deny_skip_anim", 0.0f);
        const std::string play_list = settings_->value("play_list", std::string());
        if (!play_list.empty()) SessionScreenHost(session_).play_music_list(play_list);
        const std::string animation_path = settings_->value("a3d_anim_path", std::string());
        if (!animation_path.empty()) {
            auto manager = VDResourceManager::instance();
            if (auto animation = manager ? manager->animation("loading", animation_path) : nullptr) {
                animation_ = std::make_unique<fw::a3d::AnimationRender>();
                animation_->set_animation(std::move(animation));
            }
        }
    }

    // The list is there even when the mini game names no action: its completion is still
    // recorded.
    completion_actions_ = std::make_shared<CompletionActions>();
    if (has_manager(kMiniGamesManagerId)) {
        actions_ = std::make_unique<fw::FwPropertyHolder>(path + "/actions", kMiniGamesManagerId);
        actions_->value("compleat_actions", std::string(),
                        std::make_shared<properties::PropertyValueUpdater<const std::string&>>(
                            [this](const std::string& value) { set_compleat_actions(value); }));
    }

    if (stored_game) {
        game_ = std::move(stored_game);
        restored_ = true;
    } else {
        auto fresh = std::make_shared<HiddenMiniGameGame>();
        fresh->set_name(name_);
        game_ = std::move(fresh);
    }

    // New resources stay the worker's until it has been joined; the session gets them then.
    if (!session_.game_resources) {
        resources_ = std::make_shared<fw_game::GameResources>("data", "data_en", "fonts", "gui", "hidden_sounds");
        install_resources_ = true;
    }

    if (has_control()) {
        control().set_dimensions(fw::screen_dimensions());
    }

    // Before the scenario is read: its scenes may use the farm's actions.
    register_hidden_mini_game_actions();

    worker_ = std::thread([this] {
        bool ok = false;
        try {
            const Loader loader = test_loader();
            ok = loader ? loader(*this) : load_game();
        } catch (const std::exception& error) {
            channels::error().stream() << "Hidden-object game " << name_ << ": " << error.what() << '\n';
        }
        if (!ok) load_failed_ = true;
        worker_done_ = true;
    });
}

LoadingHiddenMiniGameScreen::~LoadingHiddenMiniGameScreen() {
    if (worker_.joinable()) worker_.join();
    animation_.reset();
    game_.reset();
    actions_.reset();
    settings_.reset();
}

bool LoadingHiddenMiniGameScreen::load_game() {
    if (resources_) resources_->fill();
    if (restored_) return true;
    auto* game = dynamic_cast<fw_game::lw_engine::BrevinorGame*>(game_.get());
    if (!game || !game->start_scenario(HiddenMiniGameGame::scenario_folder)) {
        channels::error().stream() << "Hidden-object game " << name_ << ": no scenario at "
                                   << HiddenMiniGameGame::scenario_folder << '\n';
        return false;
    }
    uint32_t index = start_scene_.empty() ? fw_game::lw_engine::BrevinorGameScenario::npos
                                          : game->scenario()->find_scene_index(start_scene_);
    if (index == fw_game::lw_engine::BrevinorGameScenario::npos) index = 0;
    if (!game->make_next_scene(static_cast<int32_t>(index))) {
        channels::error().stream() << "Hidden-object game " << name_ << ": the start scene "
                                   << (start_scene_.empty() ? std::string("(first)") : start_scene_)
                                   << " cannot be prepared\n";
        return false;
    }
    return true;
}

void LoadingHiddenMiniGameScreen::set_compleat_actions(const std::string& value) {
    auto list = std::make_shared<CompletionActions>();
    if (actions_) {
        fw::ActionList read;
        utils::read_actions(value, actions_->path(), kMiniGamesManagerId, read);
        for (const auto& record : read)
            if (record) list->push_back(*record);
    }
    completion_actions_ = std::move(list);
}

void LoadingHiddenMiniGameScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    const float dt = fw::app_frame_seconds();
    elapsed_ += dt;
    if (!closing_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (worker_.joinable() && worker_done_.load()) worker_.join();
        if (!worker_.joinable() && elapsed_ > deny_skip_anim_) {
            closing_ = true;
            if (load_failed_.load()) {
                channels::error().stream() << "Hidden-object game " << name_
                                           << " could not be loaded: back to the farm\n";
                // Nothing runs for a game that never started.
                completion_actions_.reset();
            }
            close(true);
        }
    }
    if (animation_) animation_->update(dt);
}

void LoadingHiddenMiniGameScreen::on_popped() {
    VDBasicScreen::on_popped();
    if (closing_ && !load_failed_.load()) hand_over();
}

void LoadingHiddenMiniGameScreen::hand_over() {
    if (handed_over_ || worker_.joinable()) return;
    handed_over_ = true;
    if (install_resources_ && !session_.game_resources) session_.game_resources = resources_;
    if (Game* farm = session_.game(); farm && !farm->attached_to_engine()) farm->attach_to_engine();
    session_.attach_game(game_, true);
    if (auto* groups = group_manager()) groups->unload_group("loading");
}

void LoadingHiddenMiniGameScreen::draw(Fw::Graphics* g) {
    if (g && animation_) animation_->render(*g);
}

HiddenMiniGameScreen::HiddenMiniGameScreen(fw_game::gui::GameScreenSystem& system)
    : Quillmere3GameScreen(system) {
    set_name(kHiddenMiniGameScreenName);
}

HiddenMiniGameScreen::~HiddenMiniGameScreen() = default;

std::string HiddenMiniGameScreen::scene_group() const {
    auto* session = this->session();
    auto* game = session ? dynamic_cast<fw_game::lw_engine::BrevinorGame*>(session->game().get()) : nullptr;
    const auto& scene = game ? game->current_scene() : nullptr;
    return std::string("hidden_mg_") + (scene ? scene->name() : std::string());
}

void HiddenMiniGameScreen::on_load() {
    if (auto* groups = group_manager(); groups && !group_pushed_) {
        groups->push_current_group(scene_group());
        group_pushed_ = true;
    }
    Quillmere3GameScreen::on_load();
}

void HiddenMiniGameScreen::on_unload() {
    Quillmere3GameScreen::on_unload();
    if (auto* groups = group_manager(); groups && group_pushed_) {
        groups->pop_current_group();
        group_pushed_ = false;
    }
}

std::shared_ptr<fw_game::lw_engine::BaseInterfaceControl> HiddenMiniGameScreen::create_interface_control(
    fw_game::logic::BaseGame& game) {
    auto made = std::make_shared<HiddenMiniGameInterfaceControl>();
    made->set_game(&game);
    return made;
}

void HiddenMiniGameScreen::open_game_menu() {
    auto* session = dynamic_cast<GameSession*>(this->session());
    auto* system = game_screen_system();
    if (!session || !system) {
        Quillmere3GameScreen::open_game_menu();
        return;
    }
    system->push_over(std::make_shared<GameMenuScreen>(std::make_shared<SessionScreenHost>(*session), system));
}

}  // namespace kolta::verdane

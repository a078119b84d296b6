#include "fw_game/lw_engine/game/game_screen.h"

#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "fw_game/gui/game_gui_screens.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/actions/debug_flags.h"
#include "fw_game/lw_engine/actions/debug_report.h"
#include "fw_game/lw_engine/actions/input_mask_tools.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/come_up_from_point_image_renderable.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_menu_screen.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/loading_progress_renderable.h"
#include "fw_game/lw_engine/game/options_screen.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/game_objects/interface_control.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_helpers.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "platform/virtual_keys.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr int kEscape = 27;
constexpr float kCameraSpeed = 500.0f;
constexpr float kCameraAcceleration = 5000.0f;

const logic::ActionType& take_camera_action() {
    static const logic::ActionType type("take_camera");
    return type;
}
const logic::ActionType& start_resources_loading_action() {
    static const logic::ActionType type("start_resources_loading");
    return type;
}
const logic::ActionType& resources_loaded_action() {
    static const logic::ActionType type("resources_loaded");
    return type;
}

bool group_manager_idle() {
    fw::GroupLoading* loading = fw::group_loading();
    return !loading || loading->is_idle();
}

float group_manager_progress() {
    fw::GroupLoading* loading = fw::group_loading();
    return loading ? loading->progress() : 1.0f;
}

}  // namespace

const logic::ActionType& want_game_menu_action() {
    static const logic::ActionType type("want_game_menu");
    return type;
}

fw::VotingResult BrevinorGameScreen::InputHandler::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::KeyPressEvent*>(&event) != nullptr;
}

fw::HandlingResult BrevinorGameScreen::InputHandler::process_event(const fw::events::Event& event) {
    const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event);
    if (!key || event.processed_by()) return false;
    return screen_->press_key(key->key(), key->is_key_down(platform::VK_CONTROL), key->is_key_down(platform::VK_MENU));
}

BrevinorGameScreen::BrevinorGameScreen(gui::GameScreenSystem& system)
    : gui::BaseGameScreen(system, skin_path), input_handler_(std::make_shared<InputHandler>(*this)) {}

BrevinorGameScreen::~BrevinorGameScreen() {
    finish_loading();
    subscriptions_.reset();
    renderables_.reset();
}

logic::BaseGameSession* BrevinorGameScreen::session() const {
    gui::GameScreenSystem* system = game_screen_system();
    return system ? system->session().get() : nullptr;
}

void BrevinorGameScreen::dispatch(const logic::BaseAction& action) {
    if (logic::BaseGameSession* owner = session()) owner->action_dispatcher().dispatch(action);
}

void BrevinorGameScreen::attach(gui::GameScreenSystem& system) {
    gui::BaseGameScreen::attach(system);
    control().add_child(*input_handler_);
    subscriptions_.reset();
    renderables_.reset();
    logic::BaseGameSession* owner = session();
    if (!owner) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(owner->action_dispatcher());
    for (const char* type : {"attach_game", "detach_game", "attach_scene", "detach_scene", "restart_current_scene",
                             "make_app_window", "show_control_layer", "freeze_control_layer",
                             "set_sub_layer_min_priority", "want_game_menu", "app_lost_focus", "take_camera",
                             "create_input_mask"})
        subscriptions_->subscribe(logic::ActionType(type),
                                  [this](const logic::BaseAction& action) { on_action(action); });
    renderables_ = std::make_unique<RenderablesHolder>(&owner->action_dispatcher());
    // The game was attached before the screen existed: its heads-up control comes now.
    if (owner->game() && !interface_control_) add_interface_control(*owner->game());
}

void BrevinorGameScreen::detach() {
    gui::BaseGameScreen::detach();
    if (input_mask_editor_) input_mask_editor_->detach();
    input_mask_editor_.reset();
    input_handler_->detach();
    // The interface panel follows the session's actions; it goes while the session lives.
    drop_interface_control();
    renderables_.reset();
    subscriptions_.reset();
}

std::shared_ptr<fw::GrmLoadingScreen> BrevinorGameScreen::make_loading_screen() {
    return std::make_shared<gui::LoadingScreen>(std::make_shared<LoadingProgressRenderable>());
}

std::shared_ptr<BaseInterfaceControl> BrevinorGameScreen::create_interface_control(logic::BaseGame&) { return nullptr; }

void BrevinorGameScreen::add_interface_control(logic::BaseGame& game) {
    interface_control_ = create_interface_control(game);
    if (!interface_control_) return;
    interface_control_->set_dimensions(control().get_dimensions());
    attach_control(*interface_control_, 1, 0);
}

void BrevinorGameScreen::drop_interface_control() {
    if (interface_control_) interface_control_->detach();
    interface_control_.reset();
}

fw::Control* BrevinorGameScreen::layer_control(int layer) {
    switch (layer) {
        case 0:
            return render_layer(0);
        case 1:
            return &controls_layer();
        case 2:
            return render_layer(2);
        default:
            return nullptr;
    }
}

int BrevinorGameScreen::layer_show_count(int layer) const {
    auto found = layer_show_counts_.find(layer);
    return found == layer_show_counts_.end() ? 0 : found->second;
}

int BrevinorGameScreen::layer_freeze_count(int layer) const {
    auto found = layer_freeze_counts_.find(layer);
    return found == layer_freeze_counts_.end() ? 0 : found->second;
}

void BrevinorGameScreen::change_layer_count(std::map<int, int>& counts, int layer, int step, bool freeze) {
    const int count = (counts[layer] += step);
    fw::Control* target = layer_control(layer);
    if (!target) return;
    if (freeze) {
        target->set_enabled(count >= 0);
    } else {
        target->set_visible(count >= 0);
    }
}

void BrevinorGameScreen::on_action(const logic::BaseAction& action) {
    logic::BaseGameSession* owner = session();
    if (action.type == logic::attach_game_action()) {
        layer_show_counts_.clear();
        layer_freeze_counts_.clear();
        drop_interface_control();
        if (const auto& game = static_cast<const logic::AttachGameAction&>(action).game) add_interface_control(*game);
    } else if (action.type == logic::detach_game_action()) {
        if (renderables_) renderables_->finish_all();
        drop_interface_control();
        finish_loading();
    } else if (action.type == attach_scene_action()) {
        const auto& scene = static_cast<const SceneAction&>(action).scene;
        if (!scene) return;
        start_loading(scene);
        post_usage_statistics("location&name=" + scene->name());
    } else if (action.type == detach_scene_action()) {
        finish_loading();
    } else if (action.type == restart_current_scene_action()) {
        layer_show_counts_[1] = 0;
        if (fw::Control* layer = layer_control(1)) layer->set_visible(true);
    } else if (action.type == logic::make_app_window_action()) {
        if (interface_control_ && owner && owner->game()) {
            drop_interface_control();
            add_interface_control(*owner->game());
        }
    } else if (action.type == show_control_layer_action()) {
        const auto& layer = static_cast<const ControlLayerAction&>(action);
        change_layer_count(layer_show_counts_, layer.layer, layer.value ? 1 : -1, false);
    } else if (action.type == freeze_control_layer_action()) {
        const auto& layer = static_cast<const ControlLayerAction&>(action);
        change_layer_count(layer_freeze_counts_, layer.layer, layer.value ? -1 : 1, true);
    } else if (action.type == set_sub_layer_min_priority_action()) {
        const auto& priority = static_cast<const SubLayerMinPriorityAction&>(action);
        set_layer_min_deep_level(priority.layer, priority.first, priority.second);
    } else if (action.type == want_game_menu_action()) {
        open_game_menu();
    } else if (action.type == logic::app_lost_focus_action()) {
        if (!game_menu_ && is_pause_on_lost_focus()) menu_requested_ = true;
    } else if (action.type == take_camera_action()) {
        take_camera(static_cast<const ObjectAction&>(action).object);
    } else if (action.type == create_input_mask_action() && is_design_mode()) {
        auto object = std::dynamic_pointer_cast<MaterialSceneObject>(static_cast<const ObjectAction&>(action).object);
        if (!object) return;
        if (input_mask_editor_) input_mask_editor_->detach();
        input_mask_editor_ = std::make_shared<CreateInputMaskControl>(object);
        dispatch(logic::AttachControlAction(input_mask_editor_.get(), 2, 0));
    }
}

void BrevinorGameScreen::start_loading(const std::shared_ptr<logic::BaseScene>& scene) {
    auto* engine_scene = dynamic_cast<BrevinorScene*>(scene.get());
    std::shared_ptr<SceneResourcesObject> resources = engine_scene ? scene_resources(*engine_scene) : nullptr;
    if (!resources || group_manager_idle()) return;
    // A pause still running for an earlier scene ends first: one loader at a time.
    finish_loading();
    if (Fw::FwAppBase* app = fw::fw_app()) app->set_loading_mode(true);
    loading_resources_ = resources;
    loading_renderable_ = std::make_shared<LoadingProgressRenderable>();
    loading_renderable_->set_progress(group_manager_progress());
    // The thread shares the resources object and the flag, never the screen: both outlive
    // the screen if they must.
    loader_ = std::make_shared<Loader>();
    loader_->resources = resources;
    loader_thread_ = std::thread([loader = loader_] {
        while (!loader->stop.load() && loader->resources->load_step()) {
        }
    });
    dispatch(logic::AddRenderableAction(loading_renderable_, 2, 0));
    dispatch(ControlLayerAction(show_control_layer_action(), 1, false));
    dispatch(logic::BaseAction(start_resources_loading_action()));
}

void BrevinorGameScreen::finish_loading() {
    if (loader_thread_.joinable()) {
        loader_->stop.store(true);
        loader_thread_.join();
    }
    loader_.reset();
    if (loading_renderable_) {
        logic::BaseGameSession* owner = session();
        auto* game = owner ? dynamic_cast<BrevinorGame*>(owner->game().get()) : nullptr;
        if (!game || !game->is_changing_scene())
            if (Fw::FwAppBase* app = fw::fw_app()) app->set_loading_mode(false);
        loading_renderable_->finish();
        loading_renderable_.reset();
        dispatch(ControlLayerAction(show_control_layer_action(), 1, true));
    }
    if (loading_resources_ && loading_resources_->loaded_count() == loading_resources_->total_count())
        dispatch(logic::BaseAction(resources_loaded_action()));
    loading_resources_.reset();
}

void BrevinorGameScreen::take_camera(const std::shared_ptr<logic::BaseSceneObject>& object) {
    auto* taken = dynamic_cast<RenderableSceneObject*>(object.get());
    // Without a heads-up control there is nothing to picture: its layer shows at once.
    std::shared_ptr<Fw::MemoryImage> picture =
        interface_control_ ? fw::capture_control_memory_image(*interface_control_) : nullptr;
    if (!taken || !picture || !renderables_) {
        dispatch(ControlLayerAction(show_control_layer_action(), 1, true));
        return;
    }
    const math::Point2<int> at = taken->position();
    const math::Dimensions2<int> size = taken->dimensions();
    const math::Point2<int> start{at.x + size.width / 2, at.y + size.height / 2};
    auto camera = std::make_shared<ComeUpFromPointImageRenderable>(picture, start,
                                                                   interface_control_->get_position(), kCameraSpeed);
    camera->set_acceleration(kCameraAcceleration);
    camera->set_on_arrived([this] { dispatch(ControlLayerAction(show_control_layer_action(), 1, true)); });
    renderables_->add(camera, 1, 0, std::string());
}

void BrevinorGameScreen::on_calculate() {
    gui::BaseGameScreen::on_calculate();
    if (is_loading()) {
        if (group_manager_idle()) {
            finish_loading();
        } else {
            loading_renderable_->set_progress(group_manager_progress());
        }
    }
    if (menu_requested_ && !is_loading()) {
        menu_requested_ = false;
        push_menu();
    }
    if (renderables_) renderables_->remove_finished();
    if (input_mask_editor_ && input_mask_editor_->is_done()) {
        input_mask_editor_->detach();
        input_mask_editor_.reset();
    }
}

void BrevinorGameScreen::push_menu() {
    gui::GameScreenSystem* system = game_screen_system();
    if (!system) return;
    game_menu_ = std::make_shared<GameMenuScreen>(*system);
    system->push_over(game_menu_);
}

void BrevinorGameScreen::open_game_menu() { push_menu(); }

void BrevinorGameScreen::on_focus() {
    gui::BaseGameScreen::on_focus();
    options_screen_.reset();
    const std::shared_ptr<GameMenuScreen> menu = std::move(game_menu_);
    game_menu_.reset();
    if (!menu) return;
    gui::GameScreenSystem* system = game_screen_system();
    if (menu->result() == GameMenuScreen::options && system) {
        options_screen_ = std::make_shared<OptionsScreen>(*system);
        system->push_over(options_screen_);
    } else if (menu->result() == GameMenuScreen::save_and_exit) {
        logic::BaseGameSession* owner = session();
        if (!owner) return;
        if (save_session_game(*owner))
            channels::information().stream() << "Game menu: the game is saved and left\n";
        else
            channels::warning().stream() << "Game menu: the game is left, but it could not be saved\n";
        owner->detach_game();
    }
}

bool BrevinorGameScreen::press_key(int key, bool ctrl, bool alt) {
    if (is_loading()) return false;
    if (key == kEscape) {
        dispatch(logic::BaseAction(want_game_menu_action()));
        return true;
    }
    Fw::FwAppBase* app = fw::fw_app();
    // The link is asked for only in design mode: a player's F10 never looks for a library.
    const bool debugger = is_design_mode() && actions_debugger_link() != nullptr;
    const DesignerKey command =
        designer_key_action(key, ctrl, alt, current_designer_key_state(app && app->IsActuallyWindowed(), debugger));
    switch (command.command) {
        case DesignerKey::Command::post_action:
            if (command.action == "restart_current_scene") {
                dispatch(RestartCurrentSceneAction(command.flag));
            } else if (command.has_flag) {
                dispatch(FlagAction(logic::ActionType(command.action), command.flag));
            } else {
                dispatch(logic::BaseAction(logic::ActionType(command.action)));
            }
            return true;
        case DesignerKey::Command::write_profile:
            profile_report(0.1f);
            profile_reset();
            return true;
        case DesignerKey::Command::toggle_actions_debugger:
            toggle_actions_debugger();
            return true;
        case DesignerKey::Command::mail_debug_save:
            if (logic::BaseGameSession* owner = session()) mail_debug_save(owner->game());
            return true;
        case DesignerKey::Command::lua_full_gc:
            // The script state is not linked into the screen: the key is taken and does nothing.
            return true;
        case DesignerKey::Command::none:
            return false;
    }
    return false;
}

std::shared_ptr<BaseInterfaceControl> Quillmere3GameScreen::create_interface_control(logic::BaseGame& game) {
    auto made = std::make_shared<InterfaceControl>();
    made->set_game(&game);
    return made;
}

void Quillmere3GameScreen::on_calculate() {
    BrevinorGameScreen::on_calculate();
    if (!music_pending_) return;
    if (!wants_music()) {
        music_pending_ = false;
    } else if (may_start_music()) {
        music_pending_ = false;
        if (auto* engine_session = dynamic_cast<BrevinorGameSession*>(session())) engine_session->music().set_list("game");
    }
}

}  // namespace kolta::fw_game::lw_engine

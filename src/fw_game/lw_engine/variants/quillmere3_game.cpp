#include "fw_game/lw_engine/variants/quillmere3_game.h"

#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game_objects/diary_game_object.h"
#include "fw_game/lw_engine/game_objects/info_game_object.h"
#include "fw_game/lw_engine/game_objects/scene_exits_shine.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/variants/quillmere3_hint_control.h"
#include "fw_game/lw_engine/variants/quillmere3_inventory.h"
#include "fw_game/lw_engine/variants/quillmere3_scenario.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr float kDefaultFadeTime = 0.25f;

// The screen as drawn now, at the application's size; an empty picture without an
// application (tools, tests).
std::shared_ptr<Fw::MemoryImage> capture_game_screen() {
    auto capture = std::make_shared<Fw::MemoryImage>();
    if (Fw::GetApp()) {
        capture->Create(application_width(), application_height());
        kolta::fw::capture_screen(*capture);
    }
    return capture;
}

}  // namespace

Quillmere3Game::Quillmere3Game() {
    params_ = make_scene_holder(common_params_path(), fw::common_property_manager_id);
    if (params_)
        ambients_fade_out_time_value_ =
            params_->float_value("changing_scene_ambients_fade_out_time", 1.0f,
                                 properties::make_value_updater(&ambients_fade_out_time_value_));
}

Quillmere3Game::~Quillmere3Game() { params_.reset(); }

void Quillmere3Game::save(io::OStream& s) const {
    s << version;
    BrevinorGame::save(s);
    s << static_cast<uint32_t>(hide_interface_count_);
}

void Quillmere3Game::load(io::IStream& s) {
    uint32_t v = 0;
    if (!read_block_version(s, version, &v)) return;
    BrevinorGame::load(s);
    hide_interface_count_ = 0;
    if (v >= 1 && s.ok()) {
        uint32_t count = 0;
        s >> count;
        hide_interface_count_ = static_cast<int32_t>(count);
    }
}

std::shared_ptr<logic::BaseGameObject> Quillmere3Game::create_inventory_object() {
    return std::make_shared<Quillmere3InventoryGameObject>();
}

void Quillmere3Game::add_interface_objects() {
    BrevinorGame::add_interface_objects();
    add_object(std::make_shared<SceneExitsShineGameObject>());
    add_object(std::make_shared<DiaryGameObject>());
    add_object(std::make_shared<InfoGameObject>());
}

namespace {

template <class T>
void remove_first(logic::BaseGame& game) {
    for (const auto& object : game.objects()) {
        if (std::dynamic_pointer_cast<T>(object)) {
            game.remove_object(object.get());
            return;
        }
    }
}

}  // namespace

void Quillmere3Game::remove_interface_objects() {
    BrevinorGame::remove_interface_objects();
    remove_first<SceneExitsShineGameObject>(*this);
    remove_first<DiaryGameObject>(*this);
    remove_first<InfoGameObject>(*this);
}

std::shared_ptr<logic::BaseGameObject> Quillmere3Game::create_hint_object() {
    return std::make_shared<Quillmere3HintGameObject>();
}

std::shared_ptr<BrevinorGameScenario> Quillmere3Game::create_scenario() {
    return std::make_shared<Quillmere3GameScenario>();
}

std::shared_ptr<BaseChangeSceneRenderable> Quillmere3Game::create_change_scene_renderable(
    const std::shared_ptr<logic::BaseScene>&, const std::shared_ptr<logic::BaseScene>&, int&, int&) {
    if (change_scene_effect() != "default") return nullptr;
    return std::make_shared<FadeOutCurrentSceneRenderable>(kDefaultFadeTime);
}

std::shared_ptr<BaseChangeSceneRenderable> Quillmere3Game::create_show_scene_renderable(
    const std::shared_ptr<logic::BaseScene>&, const std::shared_ptr<logic::BaseScene>&) {
    const std::string& effect = change_scene_effect();
    if (effect == "default") return std::make_shared<FadeInCurrentSceneRenderable>(kDefaultFadeTime);
    if (effect == "fade") {
        auto renderable = std::make_shared<ShowSceneRenderable>(capture_game_screen(), this, 0.5f, 0.25f);
        renderable->set_position(kolta::fw::get_game_area_offset());
        return renderable;
    }
    if (effect == "zoom") return create_zoom_in_renderable();
    return nullptr;
}

ZoomInSettings Quillmere3Game::zoom_in_settings() const {
    ZoomInSettings settings;
    if (!params_) return settings;
    fw::FwPropertyHolder zoom(params_->path() + "/change_scene_zoom_in", fw::common_property_manager_id);
    settings.width = static_cast<uint32_t>(zoom.int_value("width", int(settings.width)));
    settings.time = zoom.float_value("time", settings.time);
    settings.fade_time = zoom.float_value("fade_time", settings.fade_time);
    return settings;
}

// The scene alone, then control layer 1 alone over it, captured between layer actions.
std::shared_ptr<BaseChangeSceneRenderable> Quillmere3Game::create_zoom_in_renderable() {
    const ZoomInSettings settings = zoom_in_settings();
    math::Point2<int> point{0, 0};
    if (auto* scene = dynamic_cast<BrevinorScene*>(current_scene().get()))
        if (const auto& handler = scene->input_handler()) point = {handler->cursor_x(), handler->cursor_y()};
    auto& dispatcher = action_dispatcher();
    const auto show_layer = [&dispatcher](int layer, bool shown) {
        dispatcher.dispatch(ControlLayerAction(show_control_layer_action(), layer, shown));
    };
    show_layer(1, false);
    auto scene_image = capture_game_screen();
    show_layer(1, true);
    show_layer(0, false);
    show_layer(2, false);
    auto overlay_image = capture_game_screen();
    show_layer(0, true);
    show_layer(2, true);
    return std::make_shared<ShowSceneZoomInRenderable>(this, std::move(scene_image), std::move(overlay_image), point,
                                                       settings.width, settings.time, settings.fade_time);
}

}  // namespace kolta::fw_game::lw_engine

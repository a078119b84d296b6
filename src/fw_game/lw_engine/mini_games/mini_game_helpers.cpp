#include "fw_game/lw_engine/mini_games/mini_game_helpers.h"

#include "framework/fw_app_base.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_input_handler.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw_game::lw_engine {

math::Dimensions2<int> window_area() {
    Fw::FwAppBase* app = fw::fw_app();
    return app ? math::Dimensions2<int>{app->GetWidth(), app->GetHeight()} : math::Dimensions2<int>{1024, 768};
}

BrevinorSceneInputHandler* scene_input_handler(BrevinorScene* scene) {
    return scene ? dynamic_cast<BrevinorSceneInputHandler*>(scene->input_handler().get()) : nullptr;
}

BrevinorScene* owning_scene(const logic::BaseSceneObject& object) {
    return dynamic_cast<BrevinorScene*>(object.scene());
}

std::string mini_game_config_path(const BrevinorScene* scene, const std::string& game) {
    return scene ? scene_mini_games_key(scene->name()) + "/" + game : std::string();
}

std::string scene_manager_id(const BrevinorScene* scene) { return scene ? scene->name() : std::string(); }

void hold_scene_input(BrevinorScene* scene, bool& held) {
    if (auto* handler = scene_input_handler(scene); handler && !held) {
        handler->enable_input(false, false);
        held = true;
    }
}

void release_scene_input(BrevinorScene* scene, bool& held) {
    if (auto* handler = scene_input_handler(scene); handler && held) handler->enable_input(true, false);
    held = false;
}

void lend_hints(BrevinorScene* scene, MiniGameHint hint, float* price) {
    if (auto hints = find_hint_object(scene ? scene->game() : nullptr)) {
        hints->set_want_hint_function(std::move(hint));
        if (price) *price = hints->direct_hint_price();
    }
}

void take_back_hints(BrevinorScene* scene) {
    if (auto hints = find_hint_object(scene ? scene->game() : nullptr)) hints->set_want_hint_function({});
}

}  // namespace kolta::fw_game::lw_engine

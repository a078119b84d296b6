#include "fw_game/logic/game_objects.h"

#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_scene.h"

namespace kolta::fw_game::logic {

ActionDispatcher& BaseSceneObject::action_dispatcher() const { return scene_->action_dispatcher(); }

void BaseInputHandler::activate() {
    action_dispatcher().dispatch(InputHandlerAction(attach_input_handler_action(), this));
}

void BaseInputHandler::deactivate() {
    action_dispatcher().dispatch(InputHandlerAction(detach_input_handler_action(), this));
}

void BaseInputHandler::move_cursor(int x, int y, bool processed) {
    cursor_x_ = x;
    cursor_y_ = y;
    on_cursor_move(processed);
}

}  // namespace kolta::fw_game::logic

#include "fw_game/logic/base_game_session.h"

namespace kolta::fw_game::logic {

AttachGameAction::AttachGameAction(std::shared_ptr<BaseGame> game, bool show_game_screen)
    : BaseAction(ActionType("attach_game")), game(std::move(game)), show_game_screen(show_game_screen) {}

DetachGameAction::DetachGameAction(std::shared_ptr<BaseGame> game)
    : BaseAction(ActionType("detach_game")), game(std::move(game)) {}

SetCursorAction::SetCursorAction(std::string cursor) : BaseAction(ActionType("set_cursor")), cursor(std::move(cursor)) {}

AttachControlAction::AttachControlAction(Fw::Widget* control, int layer, int priority)
    : BaseAction(ActionType("attach_control")), control(control), layer(layer), priority(priority) {}

void BaseGameSession::attach_game(std::shared_ptr<BaseGame> game, bool show_game_screen) {
    game_ = std::move(game);
    dispatcher_.dispatch(AttachGameAction(game_, show_game_screen));
}

void BaseGameSession::end_game() {
    if (!game_) return;
    end();
    game_->end();
    dispatcher_.dispatch(DetachGameAction(game_));
    game_.reset();
}

}  // namespace kolta::fw_game::logic

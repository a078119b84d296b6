#pragma once
// The actions that the game layer itself sends and answers, with their payloads. Each
// type's name is interned once, by the accessor beside it.
#include <memory>
#include <string>

#include "fw_game/logic/action_dispatcher.h"

namespace kolta::fw {
class Control;
}

namespace kolta::fw_game {
class BaseRenderable;
}

namespace kolta::fw_game::logic {

class BaseGame;
class BaseInputHandler;

const ActionType& attach_game_action();
const ActionType& detach_game_action();
const ActionType& attach_input_handler_action();
const ActionType& detach_input_handler_action();
const ActionType& add_renderable_action();
const ActionType& attach_control_action();
const ActionType& set_cursor_action();
const ActionType& pause_action();
const ActionType& resume_action();
const ActionType& make_app_window_action();
const ActionType& app_got_focus_action();
const ActionType& app_lost_focus_action();

// "attach_game": the session attached a game; show_game_screen asks the screen system to
// push the game screen at once.
struct AttachGameAction : BaseAction {
    AttachGameAction(std::shared_ptr<BaseGame> game, bool show_game_screen)
        : BaseAction(attach_game_action()), game(std::move(game)), show_game_screen(show_game_screen) {}
    std::shared_ptr<BaseGame> game;
    bool show_game_screen;
};

// "detach_game": the game is being detached.
struct DetachGameAction : BaseAction {
    explicit DetachGameAction(std::shared_ptr<BaseGame> game)
        : BaseAction(detach_game_action()), game(std::move(game)) {}
    std::shared_ptr<BaseGame> game;
};

// "attach_input_handler" and "detach_input_handler".
struct InputHandlerAction : BaseAction {
    InputHandlerAction(ActionType type, BaseInputHandler* handler) : BaseAction(type), handler(handler) {}
    BaseInputHandler* handler;
};

// "add_renderable": into render control 0, 1 or 2 of the game screen, at a layer number.
struct AddRenderableAction : BaseAction {
    AddRenderableAction(std::shared_ptr<BaseRenderable> renderable, int render_control, int layer)
        : BaseAction(add_renderable_action()),
          renderable(std::move(renderable)),
          render_control(render_control),
          layer(layer) {}
    std::shared_ptr<BaseRenderable> renderable;
    int render_control;
    int layer;
};

// "attach_control": onto the game screen's layer 0 (below), 1 (the controls layer) or
// any other value (above), ordered by ascending order value.
struct AttachControlAction : BaseAction {
    AttachControlAction(fw::Control* control, int layer, int order)
        : BaseAction(attach_control_action()), control(control), layer(layer), order(order) {}
    fw::Control* control;
    int layer;
    int order;
};

// "set_cursor": the mouse cursor by name ("normal", "hand", "none" or a custom one).
struct SetCursorAction : BaseAction {
    explicit SetCursorAction(std::string cursor) : BaseAction(set_cursor_action()), cursor(std::move(cursor)) {}
    std::string cursor;
};

}  // namespace kolta::fw_game::logic

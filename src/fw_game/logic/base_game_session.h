#pragma once
// The running game's session as the game screen system uses it: its action dispatcher,
// its per-frame update, the game it runs and the shared game resources. The actions
// below are the ones the screen system answers.
#include <memory>
#include <string>

#include "fw_game/logic/action_dispatcher.h"

namespace Fw {
class Widget;
}
namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::logic {

class BaseGame {
public:
    virtual ~BaseGame() = default;
    virtual void end() {}
};

// "attach_game": the session runs a game; show_game_screen asks the screen system to push its game screen.
struct AttachGameAction : BaseAction {
    AttachGameAction(std::shared_ptr<BaseGame> game, bool show_game_screen);
    std::shared_ptr<BaseGame> game;
    bool show_game_screen;
};

// "detach_game": the game stops running.
struct DetachGameAction : BaseAction {
    explicit DetachGameAction(std::shared_ptr<BaseGame> game);
    std::shared_ptr<BaseGame> game;
};

// "set_cursor": the mouse cursor by name ("normal", "hand", "none" or a custom one).
struct SetCursorAction : BaseAction {
    explicit SetCursorAction(std::string cursor);
    std::string cursor;
};

// "attach_control": the control goes onto the game screen's control layer (0 below the
// interface, 1 the interface, any other value above it).
struct AttachControlAction : BaseAction {
    AttachControlAction(Fw::Widget* control, int layer, int priority);
    Fw::Widget* control;
    int layer;
    int priority;
};

class BaseGameSession {
public:
    BaseGameSession() = default;
    virtual ~BaseGameSession() = default;
    BaseGameSession(const BaseGameSession&) = delete;
    BaseGameSession& operator=(const BaseGameSession&) = delete;

    ActionDispatcher& dispatcher() { return dispatcher_; }
    virtual void update(float elapsed_seconds) {}
    virtual void end() {}

    // Runs the game and tells the subscribers ("attach_game").
    void attach_game(std::shared_ptr<BaseGame> game, bool show_game_screen);
    // Ends the running game, if any: the session's end, the game's end, "detach_game"
    // at once, then the game is dropped.
    void end_game();
    const std::shared_ptr<BaseGame>& game() const { return game_; }

    std::shared_ptr<GameResources> game_resources;

private:
    ActionDispatcher dispatcher_;
    std::shared_ptr<BaseGame> game_;
};

}  // namespace kolta::fw_game::logic

#pragma once
// The running context of one game: the action dispatcher everything in the game talks
// through, the current user profile, the game resources and the attached game. The game
// screen system creates one session and updates it after every step of its screen stack.
// Main thread only; another thread posts its actions on the dispatcher, and update
// dispatches them first.
#include <memory>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"

namespace kolta::fw_game {
class GameResources;
}

namespace kolta::fw_game::logic {

class BaseGame;
class User;

class BaseGameSession {
public:
    BaseGameSession();
    // Releases the game, the user, the resources, then the dispatcher; runs no hook.
    virtual ~BaseGameSession();
    BaseGameSession(const BaseGameSession&) = delete;
    BaseGameSession& operator=(const BaseGameSession&) = delete;

    virtual void on_user_changed() {}
    // The session's own part of an update, run last.
    virtual void on_update(float dt) {}
    virtual void on_game_attached() {}
    virtual void on_game_detaching() {}

    ActionDispatcher& action_dispatcher() { return dispatcher_; }
    const std::shared_ptr<BaseGame>& game() const { return game_; }
    const std::shared_ptr<User>& user() const { return user_; }

    // Detaches the previous game, links this one, dispatches "attach_game", activates it.
    void attach_game(std::shared_ptr<BaseGame> game, bool show_game_screen);
    // Deactivates the game, dispatches "detach_game", unlinks and drops it.
    void detach_game();
    // The old user's profile objects are detached, the new user's attached.
    void set_user(std::shared_ptr<User> user);
    // The posted actions, the game, the user's profile objects (by name), then on_update.
    void update(float dt);

    std::shared_ptr<GameResources> game_resources;

private:
    // Declared first, so that it goes last.
    ActionDispatcher dispatcher_;
    std::shared_ptr<User> user_;
    std::shared_ptr<BaseGame> game_;
};

}  // namespace kolta::fw_game::logic

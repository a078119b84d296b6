#include "fw_game/logic/base_game_session.h"

#include <vector>

#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/user.h"

namespace kolta::fw_game::logic {

namespace {

std::vector<std::shared_ptr<BaseProfileObject>> profile_objects_of(const User& user) {
    std::vector<std::shared_ptr<BaseProfileObject>> objects;
    for (const auto& [name, object] : user.profile_objects())
        if (object) objects.push_back(object);
    return objects;
}

}  // namespace

BaseGameSession::BaseGameSession() = default;

BaseGameSession::~BaseGameSession() {
    // The user may outlive the session: its profile objects must let go of the session's
    // dispatcher before it goes.
    if (user_)
        for (const auto& object : profile_objects_of(*user_)) object->set_session(nullptr);
    game_.reset();
    user_.reset();
    game_resources.reset();
}

void BaseGameSession::attach_game(std::shared_ptr<BaseGame> game, bool show_game_screen) {
    if (game_) detach_game();
    if (!game) return;
    game_ = std::move(game);
    const std::shared_ptr<BaseGame> attached = game_;
    attached->session_ = this;
    dispatcher_.dispatch(AttachGameAction(attached, show_game_screen));
    attached->activate();
    on_game_attached();
}

void BaseGameSession::detach_game() {
    if (!game_) return;
    const std::shared_ptr<BaseGame> detached = game_;
    on_game_detaching();
    detached->deactivate();
    dispatcher_.dispatch(DetachGameAction(detached));
    detached->session_ = nullptr;
    if (game_ == detached) game_.reset();
}

void BaseGameSession::set_user(std::shared_ptr<User> user) {
    if (user_)
        for (const auto& object : profile_objects_of(*user_)) object->set_session(nullptr);
    user_ = std::move(user);
    on_user_changed();
    if (user_)
        for (const auto& object : profile_objects_of(*user_)) object->set_session(this);
}

void BaseGameSession::update(float dt) {
    dispatcher_.dispatch_posted();
    if (const std::shared_ptr<BaseGame> game = game_) game->update(dt);
    if (const std::shared_ptr<User> user = user_)
        for (const auto& object : profile_objects_of(*user)) object->update(dt);
    on_update(dt);
}

}  // namespace kolta::fw_game::logic

#pragma once
// The base classes of game logic: a game (BaseGame) holds game objects; a scene
// (BaseScene) is a game object that holds scene objects; an input handler is a scene
// object that gets cursor input from the game screen. Objects are held by shared
// pointers; the links back to their owners are plain pointers that the owners clear
// before they go. Hooks run in fixed orders: on the way in on_attached, then activate
// (when the owner is active), then the owner's added hook; on the way out the owner's
// removing hook, deactivate (when active), then on_detached. Main thread only, except
// BaseGame's run level (see there).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"

namespace kolta::fw_game::logic {

class ActionDispatcher;
class BaseGame;
class BaseGameSession;
class BaseScene;

class BaseObject : public io::Object {};

class BaseSceneObject : public BaseObject {
public:
    virtual void update(float dt) {}
    // Just put into a scene.
    virtual void on_attached() {}
    // Being taken out of its scene.
    virtual void on_detached() {}
    // The object's scene is (or became) active.
    virtual void activate() {}
    // The scene stops being active, or the object leaves an active scene.
    virtual void deactivate() {}

    BaseScene* scene() const { return scene_; }
    // The dispatcher of the session that the object's scene's game is attached to; only
    // while the object is in a scene of an attached game.
    ActionDispatcher& action_dispatcher() const;

private:
    friend class BaseScene;
    BaseScene* scene_ = nullptr;
};

class BaseGameObject : public BaseObject {
public:
    virtual void update(float dt) {}
    virtual void on_attached() {}
    virtual void on_detached() {}
    virtual void activate() {}
    virtual void deactivate() {}

    BaseGame* game() const { return game_; }

private:
    friend class BaseGame;
    BaseGame* game_ = nullptr;
};

class BaseInputHandler : public BaseSceneObject {
public:
    // Dispatch "attach_input_handler" and "detach_input_handler" with this handler.
    void activate() override;
    void deactivate() override;

    // The cursor moved to cursor_x, cursor_y; processed: another control already
    // processed the input event behind the call.
    virtual void on_cursor_move(bool processed) = 0;
    virtual void on_select_press(bool processed) = 0;
    virtual void on_select_release(bool processed) = 0;

    // Stores the position, then on_cursor_move.
    void move_cursor(int x, int y, bool processed);
    int32_t cursor_x() const { return cursor_x_; }
    int32_t cursor_y() const { return cursor_y_; }

private:
    int32_t cursor_x_ = 0;
    int32_t cursor_y_ = 0;
};

// The shared pointer in list that holds object; empty when none does.
template <class T, class U>
std::shared_ptr<T> find_shared(const std::vector<std::shared_ptr<T>>& list, const U* object) {
    for (const auto& entry : list)
        if (entry.get() == object) return entry;
    return nullptr;
}

}  // namespace kolta::fw_game::logic

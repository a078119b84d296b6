#pragma once
// The screen system of the game layer, a GUI screen system: it holds the game session and
// the game screen of the running game, answers the session's actions (attach and detach
// a game, pause and resume it, set the mouse cursor), dispatches the actions other
// threads posted and advances the session once per step unless paused, and toggles the
// Lua debug window on F8. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/screens/screen_system.h"

namespace Fw {
class BaseCursorDrawer;
class WidgetManager;
}
namespace kolta::fw {
class App;
namespace a3d {
class Animation;
}
}  // namespace kolta::fw
namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseGameSession;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::gui {

class BaseGameScreen;

// The framework's cursor number of a cursor name: "normal" 0, "hand" 1, "none" 11, any
// other name 12 (a custom cursor).
int cursor_number(const std::string& name);

// Makes the cursor drawer that plays a 3-D animation; the animation library registers it
// at start-up. Without one, animated cursors are not offered.
using AnimationCursorDrawerFactory =
    std::function<std::shared_ptr<Fw::BaseCursorDrawer>(std::shared_ptr<fw::a3d::Animation>)>;
void set_animation_cursor_drawer_factory(AnimationCursorDrawerFactory factory);
const AnimationCursorDrawerFactory& animation_cursor_drawer_factory();

class GameScreenSystem : public fw::ScreenSystem {
public:
    // The application may be none (tests): the frame time is then 0 and cursors go nowhere.
    // The widget manager is the application's unless one is given.
    explicit GameScreenSystem(fw::App* app, Fw::WidgetManager* widgets = nullptr);
    // The subscriptions go first, then the game screen and the session.
    ~GameScreenSystem() override;

    // Makes the session and subscribes to its actions; called once, after construction.
    void init();

    virtual int map_cursor(int number) { return number; }
    // An image or else a 3-D animation under "cursors/" of the session's game resources.
    virtual std::shared_ptr<Fw::BaseCursorDrawer> create_cursor_drawer(const std::string& name);
    virtual std::shared_ptr<logic::BaseGameSession> create_session();
    virtual std::shared_ptr<BaseGameScreen> create_game_screen();

    void on_session_action(const logic::BaseAction& action);
    // Queues the push of the held game screen, then attaches it.
    void push_game_screen();

    void after_calculate() override;
    void on_window_message(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) override;

    bool is_paused() const { return pause_count_ > 0; }
    int32_t pause_count() const { return pause_count_; }
    bool is_game_attached() const { return game_attached_; }
    // The number the last "set_cursor" chose.
    int cursor() const { return cursor_; }

    const std::shared_ptr<logic::BaseGameSession>& session() const { return session_; }
    const std::shared_ptr<BaseGameScreen>& game_screen() const { return game_screen_; }

private:
    void set_cursor(const std::string& name);

    std::shared_ptr<logic::BaseGameSession> session_;
    std::shared_ptr<BaseGameScreen> game_screen_;
    bool game_attached_ = false;
    bool attached_without_push_ = false;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
    int32_t pause_count_ = 0;
    int cursor_ = 0;
};

}  // namespace kolta::fw_game::gui

#pragma once
// What a farm screen needs of the application and the session around it: the screen
// stack, the window's size, the focus-lost flag, the shut-down callbacks, the running
// game and the farm's resources. The running game gives the screens a SessionScreenHost;
// tests give them a fake. Screens share their host, so it lives as long as the last of
// them. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace kolta::screens {
class ScreenSystem;
}
namespace kolta::fw {
class WebStatistics;
}

namespace kolta::verdane {

class App;
class Game;
class GameSession;
class VDResourceManager;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    virtual screens::ScreenSystem* screen_system() = 0;
    // The window's size in pixels (1024 x 768 in this game).
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool focus_lost() const = 0;
    virtual void set_focus_lost(bool lost) = 0;
    // Run once when the application shuts down; an empty callback is refused.
    virtual int add_shutdown_callback(std::function<void()> callback) = 0;
    // Nothing for an unknown id.
    virtual void remove_shutdown_callback(int id) = 0;
    // The running game; null while none runs.
    virtual Game* game() = 0;
    // Takes the running game off its farm; nothing while no game runs.
    virtual void leave_farm();
    virtual std::shared_ptr<VDResourceManager> resources();
};

// The running application's host, reached through the session. Without an application
// the window is 1024 x 768, the focus never lost and no callback is kept.
class SessionScreenHost : public ScreenHost {
public:
    explicit SessionScreenHost(GameSession& session);

    screens::ScreenSystem* screen_system() override;
    int width() const override;
    int height() const override;
    bool focus_lost() const override;
    void set_focus_lost(bool lost) override;
    int add_shutdown_callback(std::function<void()> callback) override;
    void remove_shutdown_callback(int id) override;
    Game* game() override;

    GameSession& session() { return session_; }

private:
    App* app() const;

    GameSession& session_;
};

// The screens' usage statistics go to this queue (null: the process's one).
void set_screen_statistics(fw::WebStatistics* statistics);
void post_screen_statistics(const std::string& text);

}  // namespace kolta::verdane

#pragma once
// The GUI's screen system: the core screen stack joined to the framework's widget
// manager. A pushed screen's root control becomes a top-level widget and leaves with its
// pop; input events from the input processor reach the controls of every shown screen by
// vote, then handling (children before parents, topmost first; every voter is handled,
// and the first that handled is recorded in the event); a press that began before a
// frame showing a control was presented (see Control::appeared_at) does not act on it or
// on anything in it, and stops there when it would have been taken there; the control under a resting
// cursor shows its tooltip; an installed screen-change effect may hold screen commands
// back while it plays. The game layer's screen system derives from it. Main thread only.
#include <cstdint>
#include <memory>

#include "kolta/math/point2.h"
#include "kolta/screens/screen_system.h"

namespace Fw {
class WidgetManager;
}

namespace kolta::fw {

class App;
class ChangeScreenEffect;
class Control;
class Input;
namespace events {
class Event;
}

class ScreenSystem : public screens::ScreenSystem {
public:
    // Makes the input processor and installs it in the widget manager. Either may be null
    // (tests): then nothing is shown and the frame time is 0.
    ScreenSystem(Fw::WidgetManager* widgets, App* app);
    ~ScreenSystem() override;

    // The effect's after_commands.
    void after_commands() override;
    // A BasicScreen's before_show, its root widget on top, then its open.
    void on_screen_pushed(const ScreenPtr& screen) override;
    void on_screen_pushed_over(const ScreenPtr& screen) override;
    // The popping BasicScreen (still the top) leaves the effect and the widget manager,
    // then its after_hide.
    void on_screen_popped() override;
    // Steps the effect with the frame time.
    void after_calculate() override;
    // Whether the effect lets commands run.
    bool is_ready() override;
    // The screens hear of the window, then every BasicScreen places its control.
    void window_created() override;
    void window_message(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) override;

    // place_control of every BasicScreen on the stack, bottom first.
    virtual void relayout_screens();
    // Every window message, for derived systems.
    virtual void on_window_message(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {}
    // The application's frame time in seconds.
    virtual float frame_seconds() const;

    // Dropped while screen commands are queued.
    void dispatch_event(const events::Event& event);
    // The widget manager's update count, the clock of appearances; 0 without one.
    int update_count() const;
    // The update whose frame was on the screen before the input now read could begin
    // (Fw::WidgetManager::mShownBeforeInput); -1 when not known.
    int shown_before_input() const;
    // The tooltip search of a hover at (x, y).
    void on_hover(int x, int y);
    // After each cursor move: a tooltip left behind goes, and hovers are asked for again.
    void after_move(int x, int y);
    // Asks the platform for the next hover report after "app/@mouse_hover_time".
    void track_hover();
    void hide_tooltip();
    void hide_tooltip_if_left(const math::Point2<int>& point);
    const std::shared_ptr<Control>& current_tooltip() const;

    Fw::WidgetManager* widget_manager() const;
    App* app() const;
    Input& input();
    // Only when it differs from the current one.
    void set_cursor(int number);
    bool is_3d() const { return true; }
    void switch_screen_mode(bool windowed, bool is_3d);
    std::shared_ptr<ChangeScreenEffect>& screen_change_effect();
    void set_screen_change_effect(std::shared_ptr<ChangeScreenEffect> effect);

protected:
    // The application's width, for placing tooltips.
    virtual int app_width() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether the control is the tooltip on screen.
bool is_shown_tooltip(const Control& control);

}  // namespace kolta::fw

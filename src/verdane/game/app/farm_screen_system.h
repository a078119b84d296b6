#pragma once
// The farm game's screen stack: the engine's screen system with the farm's drawn mouse
// cursor (a full-window controller kept above every screen that feeds the mouse position
// to the cursor manager, and the system cursor hidden or shown to match), the farm
// screens of the least form shown only while on top (those built from a layout follow the
// stack: a dialog leaves the screens below it shown), and the change-screen effect kept at the farm's
// switch. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "fw_game/lw_engine/game/engine_screen_system.h"

namespace kolta::verdane {

class CursorManager;
class FarmScreenSystem;

// What the system cursor's rule needs of the platform.
struct SystemCursorPort {
    // The mouse in the window's client coordinates; false when it cannot be read.
    std::function<bool(int& x, int& y)> mouse_position;
    std::function<bool(int& width, int& height)> client_size;
    std::function<void(bool shown)> show_cursor;
    // The design-mode property window is in use.
    std::function<bool()> property_window_active;
};

class FarmScreenSystem : public fw_game::lw_engine::Quillmere3ScreenSystem {
public:
    // The widget manager is the application's unless one is given (tests).
    FarmScreenSystem(fw::App* app, CursorManager& cursors, SystemCursorPort port = {},
                     Fw::WidgetManager* widgets = nullptr);
    ~FarmScreenSystem() override;

    // The farm's game session, for this system's application.
    std::shared_ptr<fw_game::logic::BaseGameSession> create_session() override;
    // A HiddenMiniGameScreen for the farm's hidden-object mini game, the engine's screen
    // for any other game.
    std::shared_ptr<fw_game::gui::BaseGameScreen> create_game_screen() override;
    void on_screen_pushed(const ScreenPtr& screen) override;
    void on_screen_pushed_over(const ScreenPtr& screen) override;
    void after_calculate() override;

    // The top screen's name; empty on an empty stack.
    std::string current_screen_name() const;
    void set_change_screen_effect_enabled(bool enabled) { change_effect_enabled_ = enabled; }
    // The cursor controller is in the widget manager.
    bool cursor_ctrl_attached() const;
    bool system_cursor_shown() const;
    // Puts the cursor controller above every widget (only with custom cursors on).
    void raise_cursor_ctrl();
    fw::Control& cursor_ctrl();
    // The farm's mouse pointer, which screens and controls set by kind.
    CursorManager& cursors() { return cursors_; }

private:
    class CursorCtrl;
    void update_system_cursor();
    void update_screen_visibility();
    void log_top_screen();

    CursorManager& cursors_;
    SystemCursorPort port_;
    std::unique_ptr<CursorCtrl> cursor_ctrl_;
    bool change_effect_enabled_ = false;
    std::string logged_top_;
    bool pushing_over_ = false;
};

// The cursors of the farm's screen system; null for any other system, or none.
CursorManager* farm_cursors(screens::ScreenSystem* system);

}  // namespace kolta::verdane

#pragma once
// The application class of games built on the game layer: its screen system is a game
// screen system with a game session, it ends by itself once its screen stack is empty,
// and it announces its window and focus changes to the game as session actions
// ("make_app_window", "app_got_focus", "app_lost_focus"). Derived applications make
// their own screen system in create_game_screen_system. In survey mode the first close
// of the window shows the survey screen; the game ends when it is over.
#include "resources/app.h"

namespace kolta::fw_game::gui {

class GameScreenSystem;

class App : public fw::App {
public:
    App();
    ~App() override;

    // The base's window, then "make_app_window".
    void CreateMainWindow() override;
    void GotFocus() override;
    void LostFocus() override;
    // In survey mode the first close shows the survey screen, and the game ends after it.
    bool HoldCloseRequest() override;
    // True without a screen system or once its stack is empty.
    bool is_finished() override;
    // create_game_screen_system, then its init (which makes the session).
    screens::ScreenSystem* make_screen_system() override;
    virtual GameScreenSystem* create_game_screen_system();

    GameScreenSystem* game_screen_system() const;
};

}  // namespace kolta::fw_game::gui

#pragma once
// The engine's application classes: BrevinorApp makes the engine's screen system,
// registers the loader of click-mask images, saves the running game when the window is
// closed and, in survey mode, keeps the window open once to show the survey screen.
// Quillmere3App is its hidden-object variant, whose screen system makes the Quillmere3
// session and game screen; the game's own application derives from it. Main thread only.
#include "fw_game/gui/app.h"

namespace kolta::fw_game::lw_engine {

class BrevinorApp : public gui::App {
public:
    BrevinorApp();
    ~BrevinorApp() override;

    // The inherited loaders, then the click-mask loader.
    void RegisterResourceLoaders() override;
    // Saves the session's game for its user at once; the first close in survey mode
    // shows the survey screen and keeps the window open.
    bool can_close() override;
    gui::GameScreenSystem* create_game_screen_system() override;
};

class Quillmere3App : public BrevinorApp {
public:
    gui::GameScreenSystem* create_game_screen_system() override;
};

// The close steps over a screen system: the game saved for its user when the session
// has both, then whether the close may go on (false once, when the survey is shown now).
bool save_and_close(gui::GameScreenSystem* system);

}  // namespace kolta::fw_game::lw_engine

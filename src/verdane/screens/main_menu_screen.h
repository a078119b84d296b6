#pragma once
// The main menu: the game's title over a dark field with the buttons New game (a new
// campaign), Continue (the campaign's autosave) and Quit (every screen goes, after which
// the game ends and the session writes the autosave). While it is the top screen it loads
// the slot the load screen chose; each time it is shown it ends a game that asked to end.
// Until the profile screens come, the first profile is made current, or a new profile
// "Player" when there is none. Main thread only.
#include <memory>
#include <string>

#include "verdane/screens/vd_basic_screen.h"

namespace kolta::screens {
class ScreenSystem;
}
namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class GameSession;

inline constexpr const char* kMainMenuScreenName = "main_menu";

class MainMenuScreen : public VDBasicScreen {
public:
    // The screen is named "main_menu"; the title is the skin's "root/app/@title". Without
    // a session the game buttons do nothing.
    MainMenuScreen(GameSession* session, int width, int height);
    ~MainMenuScreen() override;

    void draw(Fw::Graphics* g) override;
    // Shown: the menu fades in, a game that asked to end ends, the skip-save flag is
    // cleared.
    void on_focus() override;
    // The buttons fade in over this many seconds whenever the menu is shown.
    static constexpr float kFadeInTime = 0.5f;
    // On top: the pending campaign or challenge slot is loaded.
    void on_calculate() override;

    // A new campaign, asking for its difficulty.
    void new_game();
    // The campaign's autosave; nothing when there is none.
    void continue_game();
    // Quit: every screen goes.
    void quit();
    const std::wstring& title() const { return title_; }
    fw::Control& new_game_button();
    fw::Control& continue_button();
    fw::Control& quit_button();

private:
    class MenuButton;
    // The first profile, or a new "Player", becomes current when none is.
    void choose_profile();
    void fade_in();

    GameSession* session_ = nullptr;
    std::wstring title_;
    std::unique_ptr<MenuButton> new_game_;
    std::unique_ptr<MenuButton> continue_;
    std::unique_ptr<MenuButton> quit_;
};

// The skin's "root/app/@title"; the product's name when the skin has none.
std::wstring game_title();

// The main menu's loading: the logos over it until the group "main_menu" has loaded,
// and the load of the group "loading" queued.
void show_main_menu_loading_screen(screens::ScreenSystem& system);

}  // namespace kolta::verdane

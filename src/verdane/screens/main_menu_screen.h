#pragma once
// The main menu as far as the farm's start goes: the game's title over a dark field and
// a Quit button that empties the screen stack, after which the game ends. The profiles,
// new game and continue arrive with the farm's own screens. Main thread only.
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

class MainMenuScreen : public VDBasicScreen {
public:
    // The screen is named "main_menu"; the title is the skin's "root/app/@title".
    MainMenuScreen(int width, int height);
    ~MainMenuScreen() override;

    void draw(Fw::Graphics* g) override;
    // Quit: every screen goes.
    void quit();
    const std::wstring& title() const { return title_; }
    fw::Control& quit_button();

private:
    class QuitButton;
    std::wstring title_;
    std::unique_ptr<QuitButton> quit_;
};

// The skin's "root/app/@title"; the product's name when the skin has none.
std::wstring game_title();

// The main menu's loading: the logos over it until the group "main_menu" has loaded,
// and the load of the group "loading" queued.
void show_main_menu_loading_screen(screens::ScreenSystem& system);

}  // namespace kolta::verdane

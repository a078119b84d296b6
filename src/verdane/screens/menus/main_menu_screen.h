#pragma once
// The first screen of the game, to which the player always comes back: a 3-D background,
// the logotype, the player's name on the change-user button, the version, and the buttons
// adventure, challenge, options, high scores, how to play, trophy room and exit. Each
// button posts "main_menu&to=<what>" before it acts, and every click on the menu while it
// is on top posts its heat-map event. When it becomes the top it makes sure a user is
// logged in (opening the user selection, with automatic log-in at the first time), ends
// a game that asked to leave (saving it unless it was saved before leaving) and starts
// the menu music; while it is the top it loads the slot the load screen chose. Exit ends
// the program, or shows the survey in survey mode. Its pictures are the resource group
// "main_menu": the farm loading screen shows while they load, and the menu's controls
// are built once they are in. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::screens {
class ScreenSystem;
}
namespace kolta::fw {
class Control;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class AnimationRenderControl;
class GameSession;
class ScreenHost;
class VDStringButton;

inline constexpr const char* kMainMenuScreenName = "main_menu_screen";
// The resource group of the menu's pictures: the farm loading screen shows while it loads.
inline constexpr const char* kMainMenuGroup = "main_menu";

class MainMenuScreen : public VDBasicScreen {
public:
    // The screens of the buttons "options", "how_to_play", "trophy_room" and "version"
    // (the credits) come from the screens that provide them; a button whose screen is not
    // set when the menu is built is disabled.
    using ScreenFactory = std::function<std::shared_ptr<fw::BasicScreen>(GameSession& session)>;
    static void set_screen_factory(const std::string& button, ScreenFactory factory);

    // Without a session the game buttons do nothing.
    MainMenuScreen(std::shared_ptr<ScreenHost> host, GameSession* session);
    // The running game's: the session's host, or a bare window of that size.
    MainMenuScreen(GameSession* session, int width, int height);
    ~MainMenuScreen() override;

    void on_focus() override;
    // The dark field and the title, where the data has no logotype.
    void draw(Fw::Graphics* g) override;
    // On top: the pending campaign or challenge slot is loaded.
    void on_calculate() override;
    // The group "main_menu" has loaded: the background, the buttons and the logotype are
    // built (again after a reload).
    void on_resources_ready() override;

    // The buttons' actions, each posting its event first.
    void adventure();
    void champing();
    void options();
    void exit();
    void highscores();
    void how_to_play();
    void trophy_room();
    void version();
    void logoff();

    // Null for an unknown name, and for every name until the menu is built.
    VDStringButton* button(const std::string& name);
    const std::wstring& version_label() const { return version_label_; }
    const std::wstring& logoff_label() const { return logoff_label_; }
    const std::shared_ptr<fw::BasicScreen>& kept_screen() const { return kept_; }

private:
    void build();
    void open_factory_screen(const std::string& name, bool over);
    void start_music();

    std::shared_ptr<ScreenHost> host_;
    GameSession* session_ = nullptr;
    std::unique_ptr<AnimationRenderControl> background_;
    std::map<std::string, std::unique_ptr<VDStringButton>> buttons_;
    std::unique_ptr<fw::StaticImage> logotype_;
    std::shared_ptr<fw::BasicScreen> kept_;
    std::wstring version_label_;
    std::wstring logoff_label_;
};

// The version button's text: the version alone, or with the build in brackets and the
// revision after " Revision:" when there is one.
std::wstring main_menu_version_text(bool full, const std::string& version, const std::string& build,
                                    const std::string& revision);

// The skin's "root/app/@title"; the product's name when the skin has none.
std::wstring game_title();

// The main menu's loading: the logos pushed over it, which load the group "main_menu"
// while they show, and the load of the group "loading" queued. The menu below loads only
// once the logos are gone: the farm loading screen shows until its group is in.
void show_main_menu_loading_screen(screens::ScreenSystem& system);

}  // namespace kolta::verdane

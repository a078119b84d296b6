#pragma once
// The in-game menu: a framed window with a title and eight text buttons leading from a
// running game to the options, saving, loading, the quest list, the how-to-play pages,
// the trophy room, and out of the game. Every screen it opens is pushed over it, so the
// menu is on top again when that screen pops. Exit from the farm's own screens only sets
// the session's leave request (the play screens pop themselves down to the main menu,
// which saves); exit from the hidden-object mini game saves at once and returns to the
// main menu. Main thread only.
#include <memory>
#include <string>

#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Graphics;
class Image;
}
namespace kolta::fw {
class StaticImage;
}
namespace kolta::screens {
class ScreenSystem;
}

namespace kolta::verdane {

class QuestScreen;
class SaveGameScreen;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kGameMenuScreenName = "game_menu_screen";
inline constexpr const char* kGameMenuImage = "data/game/game_menu";

class GameMenuScreen : public VDBasicScreen {
public:
    // The menu of the farm's screens.
    explicit GameMenuScreen(std::shared_ptr<ScreenHost> host);
    // The menu of the hidden-object mini game, which runs in its own screen system.
    GameMenuScreen(std::shared_ptr<ScreenHost> host, screens::ScreenSystem* mini_game_system);
    ~GameMenuScreen() override;

    // Back to the screens it opened: a save that wrote a slot closes the menu and shows
    // the saved message.
    void on_focus() override;
    void on_escape() override { close_menu(); }
    // The menu's picture, under its buttons.
    void draw(Fw::Graphics* g) override;
    fw::ScreenEffect* make_open_effect() override { return nullptr; }
    fw::ScreenEffect* make_close_effect() override { return nullptr; }

    void close_menu();
    void open_options();
    void leave_game();
    void open_save();
    void open_load();
    void open_quests();
    void open_how_to_play();
    void open_trophy_room();

    VDStringButton& back_button() { return *back_button_; }
    VDStringButton& options_button() { return *options_button_; }
    VDStringButton& exit_button() { return *exit_button_; }
    VDStringButton& save_button() { return *save_button_; }
    VDStringButton& load_button() { return *load_button_; }
    VDStringButton& quest_button() { return *quest_button_; }
    VDStringButton& how_to_play_button() { return *how_to_play_button_; }
    VDStringButton& trophy_room_button() { return *trophy_room_button_; }
    const std::shared_ptr<SaveGameScreen>& save_game_screen() const { return save_game_screen_; }
    const std::shared_ptr<VDBasicScreen>& options_screen() const { return options_screen_; }
    const std::shared_ptr<VDBasicScreen>& load_game_screen() const { return load_game_screen_; }
    screens::ScreenSystem* mini_game_system() const { return mini_game_system_; }

private:
    void push_over(std::shared_ptr<VDBasicScreen> screen);

    std::shared_ptr<ScreenHost> host_;
    std::shared_ptr<VDStringButton> back_button_, options_button_, exit_button_, save_button_, load_button_,
        quest_button_, how_to_play_button_, trophy_room_button_;
    std::shared_ptr<VDBasicScreen> options_screen_;
    std::shared_ptr<SaveGameScreen> save_game_screen_;
    std::shared_ptr<VDBasicScreen> load_game_screen_;
    std::shared_ptr<QuestScreen> quest_screen_;
    screens::ScreenSystem* mini_game_system_ = nullptr;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::shared_ptr<Fw::Image> background_image_;
};

}  // namespace kolta::verdane

#pragma once
// The difficulty of a new campaign, casual (0) or hardcore (1), and whether its tutorial
// runs. The campaign's starter pushes it over the main menu and continues in the callback
// given to set_on_selected. The tutorial box starts checked for a player who has never
// played the game; a checked box on the choice clears the player's marks first. There is
// no way back: Escape and Enter do nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class FwPropertyHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class Game;
class GameSession;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class User;
class VDStringButton;
class VDUniversalSpotButton;

inline constexpr const char* kSelectDifficultScreenName = "select_difficult_screen";

class SelectDifficultScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;

    // The session's user and running game.
    SelectDifficultScreen(std::shared_ptr<ScreenHost> host, GameSession& session);
    // The player and the game the choice is for (either may be null: nothing of it changes).
    SelectDifficultScreen(std::shared_ptr<ScreenHost> host, User* user, Game* game);
    ~SelectDifficultScreen() override;

    void set_on_selected(std::function<void()> callback) { on_selected_ = std::move(callback); }
    // Once: later choices before the pop are ignored.
    void choose(int difficulty);

    fw::ScreenEffect* make_open_effect() override { return &effect_; }

    VDStringButton& casual_button() { return *casual_; }
    VDStringButton& hardcore_button() { return *hardcore_; }
    // The dialog's frame, in the middle of the window; its parts lie inside it.
    ScreenBackGroundControl& frame() { return *background_; }
    fw::StaticImage& title_plate() { return *title_image_; }
    VDUniversalSpotButton& tutorial_box() { return *tutorial_; }
    // What Casual and Hardcore change, above the tutorial box.
    StaticTextSpotPropFarm& description() { return *description_; }

private:
    std::shared_ptr<ScreenHost> host_;
    User* user_ = nullptr;
    Game* game_ = nullptr;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::function<void()> on_selected_;
    std::unique_ptr<VDStringButton> casual_;
    std::unique_ptr<VDStringButton> hardcore_;
    std::unique_ptr<VDUniversalSpotButton> tutorial_;
    std::unique_ptr<StaticTextSpotPropFarm> description_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    FaderPushScreenEffect effect_;
    bool chosen_ = false;
};

}  // namespace kolta::verdane

#pragma once
// What the skill-up and perks screens share.
//
// arrange_choice_buttons: where the screens put their choice buttons inside the area
// that holds them (W the area's width, w the button's): one button centred at the area's
// "y_offset"; of two, the first keeps its layout place and the second goes to the right
// edge at the top; of three, the first is centred at "y_offset", the second keeps its
// place and the third goes to the right edge at the top; four or more keep their places.
// Halves round toward zero.
//
// LevelUpChoiceScreen: their base, for the hero or the companion: the host, OK at
// "<layout>/ok" labelled from "root/button/ok/@label" (the screen wires it and adds it
// to its root), always enabled, and the 0.2 s fade in and out. Each time the screen
// comes on top the current town's quests are brought up to date, and the screen's sound
// plays once, the first time it is on top while the screens are idle.
//
// level_up_screen_maker: the maker a level-up screen registers; it builds the screen
// over a SessionScreenHost of the running session, and none while the game has no
// session. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/game/progress/level_ups.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

void arrange_choice_buttons(int area_width, int y_offset, const std::vector<fw::Control*>& buttons);

class LevelUpChoiceScreen : public VDBasicScreen {
public:
    // companion: the companion's choice; else the hero's. sound: the random sound's path.
    LevelUpChoiceScreen(std::shared_ptr<ScreenHost> host, const std::string& layout, const std::string& name,
                        bool companion, std::string sound);
    ~LevelUpChoiceScreen() override;

    VDStringButton& ok_button() { return *ok_; }
    // The words under the portrait: whose level it is.
    StaticTextSpotPropFarm* avatar_label() { return avatar_label_.get(); }

    void on_focus() override;
    void on_calculate() override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }
    fw::ScreenEffect* make_close_effect() override;

protected:
    // At layout + "/avatar_label", over what the screen made before it.
    void add_avatar_label(const std::string& layout);

    std::shared_ptr<ScreenHost> host_;
    bool companion_;
    std::unique_ptr<VDStringButton> ok_;
    FaderPushScreenEffect effect_;
    std::unique_ptr<StaticTextSpotPropFarm> avatar_label_;

private:
    std::string sound_;
    bool sound_played_ = false;
};

// The running session's host for a screen; null while the game has no session.
std::shared_ptr<ScreenHost> session_screen_host(Game& game);

template <class ChoiceScreen>
LevelUpScreenMaker level_up_screen_maker() {
    return [](Game& game, bool companion) -> std::shared_ptr<screens::Screen> {
        auto host = session_screen_host(game);
        if (!host) return nullptr;
        return std::make_shared<ChoiceScreen>(std::move(host), companion);
    };
}

}  // namespace kolta::verdane

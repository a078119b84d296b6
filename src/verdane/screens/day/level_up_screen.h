#pragma once
// The modal screen around the HUD's level-up panel ("root/level_up", screen name
// "level_up_screen") for the hero or the companion: a back frame, the window title and
// the panel. It covers the whole window, fades in and out over 0.2 s and closes itself
// once the panel is done (its level-up button) or its OK was pressed; with the keys-close
// flag the accept and cancel keys close it too. It closes only while it is the top
// screen, and starts its close once. Main thread only.
#include <memory>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class StaticImage;
}

namespace kolta::verdane {

class LevelUpControl;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;

inline constexpr const char* kLevelUpScreenName = "level_up_screen";

class LevelUpScreen : public VDBasicScreen {
public:
    LevelUpScreen(std::shared_ptr<ScreenHost> host, bool companion, bool view_only, bool keys_close);
    ~LevelUpScreen() override;

    LevelUpControl& panel() { return *panel_; }
    bool closes_on_keys() const { return keys_close_; }
    bool closing() const { return closing_; }
    bool companion() const { return companion_; }

    void on_focus() override;
    void on_calculate() override;
    void on_escape() override;
    void on_enter() override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }
    fw::ScreenEffect* make_close_effect() override;

private:
    void close_once();

    std::shared_ptr<ScreenHost> host_;
    bool closing_ = false;
    bool keys_close_;
    bool companion_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<LevelUpControl> panel_;
    FaderPushScreenEffect effect_;
};

// The HUD's level display opens LevelUpScreens (closing on keys).
void register_level_up_screen();

}  // namespace kolta::verdane

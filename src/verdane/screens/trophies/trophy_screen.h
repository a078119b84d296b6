#pragma once
// The modal screen that announces a trophy's new level ("root/trophy_screen", screen name
// "trophy_screen"). Making it raises the trophy one level, so that the level's bonuses
// reach the running game whether or not the player looks: the screen then shows the
// picture of the level reached ("data/trophy_room_a3d/trophys_in_game/<name>_<level>") on
// its back picture, the trophy's name and description ("%level%", "%bonus_percent%"), an
// OK button that closes it and a button that replaces it by the trophy room. It fades in
// and out over 0.2 s. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace Fw {
class Image;
}

namespace kolta::verdane {

class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class Trophy;
class VDStringButton;

inline constexpr const char* kTrophyScreenName = "trophy_screen";

// The trophy's picture centred on its back picture.
class TrophyScreenDrawer : public fw::Control {
public:
    // Loads the pictures of the trophy's next level.
    TrophyScreenDrawer(fw::Control& parent, const Trophy& trophy, ScreenHost& host);
    ~TrophyScreenDrawer() override;

    const std::string& picture_path() const { return picture_path_; }
    void on_draw(Fw::Graphics* g) override;

private:
    std::string picture_path_;
    std::shared_ptr<Fw::Image> picture_;
    std::shared_ptr<Fw::Image> back_;
};

class TrophyScreen : public VDBasicScreen {
public:
    TrophyScreen(std::shared_ptr<ScreenHost> host, std::shared_ptr<Trophy> trophy);
    ~TrophyScreen() override;

    const std::wstring& name_text() const { return name_; }
    const std::wstring& description_text() const { return description_; }
    TrophyScreenDrawer& drawer() { return *drawer_; }
    StaticTextSpotPropFarm& description_control() { return *description_control_; }
    VDStringButton& ok_button() { return *ok_; }
    VDStringButton& trophy_room_button() { return *to_room_; }

    void on_ok();
    void on_to_trophy_room();

    fw::ScreenEffect* make_open_effect() override { return &effect_; }
    fw::ScreenEffect* make_close_effect() override;

private:
    std::shared_ptr<ScreenHost> host_;
    std::shared_ptr<Trophy> trophy_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<StaticTextSpotPropFarm> title_;
    std::unique_ptr<StaticTextSpotPropFarm> name_control_;
    std::unique_ptr<StaticTextSpotPropFarm> description_control_;
    std::unique_ptr<VDStringButton> ok_;
    std::unique_ptr<VDStringButton> to_room_;
    std::unique_ptr<TrophyScreenDrawer> drawer_;
    FaderPushScreenEffect effect_;
    std::wstring name_;
    std::wstring description_;
};

// The trophy room that the screen's second button opens; empty: the button only closes.
using TrophyRoomFactory = std::function<std::shared_ptr<screens::Screen>(ScreenHost& host)>;
void set_trophy_room_factory(TrophyRoomFactory factory);

// The HUD's trophy row and the award step open TrophyScreens.
void register_trophy_screen();

}  // namespace kolta::verdane

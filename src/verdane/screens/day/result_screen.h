#pragma once
// The small window that announces what the player has just received ("root/screens/
// result_screen", screen name "result_screen"): the item's picture and count under a
// title. A found hidden item of the town opens it. It fades in and out over 0.2 s; OK,
// Enter and Escape all close it through that fade. Main thread only.
#include <memory>
#include <string>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class StaticImage;
}

namespace kolta::verdane {

class QuestResultControl;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kResultScreenName = "result_screen";

class ResultScreen : public VDBasicScreen {
public:
    // The item's name, its count and the folder of its big picture.
    ResultScreen(std::shared_ptr<ScreenHost> host, const std::string& name, int count, const std::string& pictures);
    ~ResultScreen() override;

    QuestResultControl& result() { return *result_; }
    ScreenBackGroundControl& window() { return *window_; }
    VDStringButton& ok_button() { return *ok_; }
    // How many closes were started (one fade at most).
    int closes_started() const { return closes_; }

    void on_escape() override;
    void on_enter() override;
    fw::ScreenEffect* make_open_effect() override { return &effect_; }
    fw::ScreenEffect* make_close_effect() override;

private:
    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<ScreenBackGroundControl> window_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<QuestResultControl> result_;
    std::unique_ptr<VDStringButton> ok_;
    FaderPushScreenEffect effect_;
    int closes_ = 0;
};

// The town's hidden items open ResultScreens.
void register_result_screen();

}  // namespace kolta::verdane

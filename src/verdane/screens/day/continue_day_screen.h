#pragma once
// The panel over the game screen at the end of a farm day: a framed summary of what the
// day brought (fruit gathered, plants lost, money and experience) over one button; the
// button (or Escape, or Enter) takes the game off the farm and removes the panel and the
// game screen under it, so that the screen that opened the game screen is on top again.
// While the panel lives, an application shut-down also takes the game off the farm. Main
// thread only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::verdane {

class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

// What one farm day changed, from its start to its end.
struct DaySummary {
    int day = 0;
    int gathered = 0;
    int plants_lost = 0;
    int money = 0;
    int experience = 0;
    int plants_dried = 0;  // of the plants lost; the others were eaten
    int plants_dried_back = 0;  // plants that stayed, dried back to a lesser kind
};

// The summary's lines, each a skin text with its numbers put in: the day's title, then the
// fruit gathered, the plants lost (only when some were: dried up, eaten by bugs, or so many
// of each), the plants dried back to a lesser kind (only when some were), the money earned or spent (only
// when it changed) and the experience gained.
std::vector<std::wstring> day_summary_lines(const DaySummary& summary);

inline constexpr const char* kContinueDayScreenName = "continue_day_screen";

class ContinueDayScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;

    explicit ContinueDayScreen(std::shared_ptr<ScreenHost> host, const DaySummary& summary = {});
    // The shut-down callback goes with the panel.
    ~ContinueDayScreen() override;

    // A request seen here leaves the farm once and queues two pops.
    void on_calculate() override;
    void on_escape() override { request_cancel(); }
    void on_enter() override { request_cancel(); }
    fw::ScreenEffect* make_open_effect() override { return &effect_; }

    void request_cancel() { cancel_requested_ = true; }
    bool cancel_requested() const { return cancel_requested_; }
    VDStringButton& cancel_button() { return *cancel_button_; }
    // The frame of the summary; the button lies at its foot.
    ScreenBackGroundControl& window() { return *window_; }
    const std::vector<std::unique_ptr<StaticTextSpotPropFarm>>& summary_texts() const { return summary_texts_; }
    int shutdown_callback_id() const { return shutdown_callback_id_; }

private:
    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<ScreenBackGroundControl> window_;
    std::unique_ptr<VDStringButton> cancel_button_;
    std::vector<std::unique_ptr<StaticTextSpotPropFarm>> summary_texts_;
    bool cancel_requested_ = false;
    FaderPushScreenEffect effect_;
    int shutdown_callback_id_ = -1;
};

}  // namespace kolta::verdane

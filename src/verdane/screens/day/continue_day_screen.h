#pragma once
// The panel over the game screen at the end of a farm day: one button (or Escape, or
// Enter) takes the game off the farm and removes the panel and the game screen under it,
// so that the screen that opened the game screen is on top again. While the panel lives,
// an application shut-down also takes the game off the farm. Main thread only.
#include <memory>

#include "verdane/screens/base/push_screen_effects.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::verdane {

class ScreenHost;
class VDStringButton;

inline constexpr const char* kContinueDayScreenName = "continue_day_screen";

class ContinueDayScreen : public VDBasicScreen {
public:
    static constexpr float kEffectTime = 0.2f;

    explicit ContinueDayScreen(std::shared_ptr<ScreenHost> host);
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
    int shutdown_callback_id() const { return shutdown_callback_id_; }

private:
    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<VDStringButton> cancel_button_;
    bool cancel_requested_ = false;
    FaderPushScreenEffect effect_;
    int shutdown_callback_id_ = -1;
};

}  // namespace kolta::verdane

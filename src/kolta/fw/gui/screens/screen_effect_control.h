#pragma once
// The control through which a screen shows its opening or closing effect: while its
// widget is on top it takes every event and hands update and draw to the effect.
#include <functional>
#include <utility>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {

class ScreenEffect;

class ScreenEffectControl : public Control {
public:
    explicit ScreenEffectControl(ScreenEffect* effect = nullptr) : effect_(effect) {}

    void set_effect(ScreenEffect* effect) { effect_ = effect; }
    ScreenEffect* effect() const { return effect_; }

    // Where given, the control takes only the events it accepts: the effect of a screen shown
    // in a part of the window (a panel's cell) leaves the keys and the rest of the window
    // to the other controls.
    void set_accepts(std::function<bool(const events::Event&)> accepts) { accepts_ = std::move(accepts); }

    VotingResult catch_event(const events::Event& event) override { return !accepts_ || accepts_(event); }
    HandlingResult process_event(const events::Event& event) override { return true; }
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    ScreenEffect* effect_;
    std::function<bool(const events::Event&)> accepts_;
};

}  // namespace kolta::fw

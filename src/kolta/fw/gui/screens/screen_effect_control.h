#pragma once
// The control through which a screen shows its opening or closing effect: while its
// widget is on top it takes every event and hands update and draw to the effect.
#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {

class ScreenEffect;

class ScreenEffectControl : public Control {
public:
    explicit ScreenEffectControl(ScreenEffect* effect = nullptr) : effect_(effect) {}

    void set_effect(ScreenEffect* effect) { effect_ = effect; }
    ScreenEffect* effect() const { return effect_; }

    VotingResult catch_event(const events::Event& event) override { return true; }
    HandlingResult process_event(const events::Event& event) override { return true; }
    void on_update(float seconds) override;
    bool has_update_work() const override { return true; }
    void on_draw(Fw::Graphics* g) override;

private:
    ScreenEffect* effect_;
};

}  // namespace kolta::fw

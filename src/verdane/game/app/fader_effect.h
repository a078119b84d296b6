#pragma once
// The fade of farm screens and panels: when the control's visibility changes, a picture
// of the control is taken once and drawn with a rising (show) or falling (hide) opacity
// instead of the live control, whose own update and drawing wait until the fade is over.
#include <memory>

#include "kolta/fw/gui/controls/control_visibility_change_effect.h"

namespace Fw {
class RTImage;
}

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class FaderControlVisibilityChangeEffect : public fw::ControlVisibilityChangeEffect {
public:
    // A fade time of 0 or less fades at once.
    FaderControlVisibilityChangeEffect(fw::Control* control, float time);
    ~FaderControlVisibilityChangeEffect() override;

    void draw(Fw::Graphics* g) override;
    void update(float seconds) override;
    bool is_control_drawn() override { return false; }
    bool is_control_updated() override { return false; }
    // Releases the picture once the fade has reached its end.
    bool is_finished() override;
    void start(bool show) override;

    float alpha() const { return alpha_; }

private:
    std::shared_ptr<Fw::RTImage> snapshot_;
    float speed_;
    float alpha_ = 0.0f;
};

}  // namespace kolta::verdane

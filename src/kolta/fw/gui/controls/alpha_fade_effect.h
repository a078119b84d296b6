#pragma once
// The show and hide effect that fades a picture of the control in or out. Each start
// captures the control (with its children) once; a fade always continues from the
// current opacity, so a hide during a show takes alpha × fade_out_time. A new fade has
// alpha 0: attach it to a hidden control.
#include <functional>
#include <memory>

#include "kolta/fw/gui/controls/control_visibility_change_effect.h"

namespace Fw {
class Image;
}

namespace kolta::fw {

class AlphaFadeControlVisibilityChangeEffect : public ControlVisibilityChangeEffect {
public:
    // Times of 0 or less make the fade act at once. on_hidden may be empty.
    AlphaFadeControlVisibilityChangeEffect(float fade_in_time, float fade_out_time,
                                           std::function<void()> on_hidden = {});
    ~AlphaFadeControlVisibilityChangeEffect() override;

    void draw(Fw::Graphics* g) override;
    void update(float seconds) override;
    bool is_finished() override;
    void start(bool show) override;
    void on_started() override;

    float alpha() const { return alpha_; }

private:
    float fade_in_time_;
    float fade_out_time_;
    std::function<void()> on_hidden_;
    std::shared_ptr<Fw::Image> snapshot_;
    float alpha_ = 0;
};

}  // namespace kolta::fw

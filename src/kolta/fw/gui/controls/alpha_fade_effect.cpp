#include "kolta/fw/gui/controls/alpha_fade_effect.h"

#include "framework/render/d3d_image.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw {

AlphaFadeControlVisibilityChangeEffect::AlphaFadeControlVisibilityChangeEffect(float fade_in_time,
                                                                               float fade_out_time,
                                                                               std::function<void()> on_hidden)
    : fade_in_time_(fade_in_time), fade_out_time_(fade_out_time), on_hidden_(std::move(on_hidden)) {}

AlphaFadeControlVisibilityChangeEffect::~AlphaFadeControlVisibilityChangeEffect() = default;

void AlphaFadeControlVisibilityChangeEffect::draw(Fw::Graphics* g) {
    if (snapshot_) draw_image_alpha(snapshot_.get(), g, 0, 0, alpha_);
}

void AlphaFadeControlVisibilityChangeEffect::update(float seconds) {
    if (showing) {
        alpha_ = fade_in_time_ > 0 ? alpha_ + seconds / fade_in_time_ : 1.0f;
        if (alpha_ > 1) alpha_ = 1;
    } else if (hiding) {
        alpha_ = fade_out_time_ > 0 ? alpha_ - seconds / fade_out_time_ : 0.0f;
        if (alpha_ <= 0) {
            alpha_ = 0;
            if (on_hidden_) on_hidden_();
        }
    }
}

bool AlphaFadeControlVisibilityChangeEffect::is_finished() {
    if (showing) return alpha_ == 1;
    if (hiding) return alpha_ == 0;
    return false;
}

void AlphaFadeControlVisibilityChangeEffect::start(bool) {
    snapshot_.reset();
    if (target) snapshot_ = capture_control_image(*target);
}

void AlphaFadeControlVisibilityChangeEffect::on_started() {
    // A hide that starts fully transparent is over already; the control ends it at once,
    // and on_hidden still runs once.
    if (hiding && alpha_ <= 0 && on_hidden_) on_hidden_();
}

}  // namespace kolta::fw

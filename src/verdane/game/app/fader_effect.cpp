#include "verdane/game/app/fader_effect.h"

#include <algorithm>
#include <limits>

#include "framework/images/graphics.h"
#include "framework/render/d3d_image.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::verdane {

FaderControlVisibilityChangeEffect::FaderControlVisibilityChangeEffect(fw::Control* control, float time)
    : speed_(time > 0.0f ? 1.0f / time : std::numeric_limits<float>::infinity()) {
    target = control;
}

FaderControlVisibilityChangeEffect::~FaderControlVisibilityChangeEffect() = default;

void FaderControlVisibilityChangeEffect::start(bool show) {
    snapshot_.reset();
    if (target) snapshot_ = fw::capture_control_image(*target);
    alpha_ = show ? 0.0f : 1.0f;
}

void FaderControlVisibilityChangeEffect::update(float seconds) {
    if (showing) alpha_ = std::min(alpha_ + seconds * speed_, 1.0f);
    if (hiding) alpha_ = std::max(alpha_ - seconds * speed_, 0.0f);
}

bool FaderControlVisibilityChangeEffect::is_finished() {
    const bool finished = (showing && alpha_ >= 1.0f) || (hiding && alpha_ <= 0.0f);
    if (finished) snapshot_.reset();
    return finished;
}

void FaderControlVisibilityChangeEffect::draw(Fw::Graphics* g) {
    if (!snapshot_ || !g) return;
    const Fw::Color color = g->GetColor();
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(true);
    g->SetColor(Fw::Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f + 0.5f)));
    g->DrawImage(snapshot_.get(), 0, 0);
    g->SetColorizeImages(colorize);
    g->SetColor(color);
}

}  // namespace kolta::verdane

#include "kolta/fw/dialogs/dialog_page_spot.h"

#include "fw_game/named_properties.h"

namespace kolta::fw_game::gui {

void DialogPageSpot::update(float dt) {
    if (!fade_) return;
    fade_->remaining -= dt;
    if (!(fade_->remaining > 0)) {
        alpha_ = fade_->to;
        fade_.reset();
        return;
    }
    const float done = 1.0f - fade_->remaining / fade_->duration;
    alpha_ = fade_->from + done * (fade_->to - fade_->from);
}

void DialogPageSpot::fade_alpha(float from, float to, float time) {
    if (!(time > 0)) {
        alpha_ = to;
        return;
    }
    alpha_ = from;
    fade_ = std::make_unique<AlphaFade>(AlphaFade{time, time, from, to});
}

void DialogPageSpot::read_show_hide(const NamedProperties& action) {
    const char* time_key = action.name == "show" ? "show_time" : action.name == "hide" ? "hide_time" : nullptr;
    if (!time_key) {
        on_page_action(action);
        return;
    }
    float time = 0;
    float alpha = 0;
    if (!action.get_float(time_key, time) || !action.get_float("alpha", alpha)) return;
    fade_alpha(alpha_, alpha, time);
}

}  // namespace kolta::fw_game::gui

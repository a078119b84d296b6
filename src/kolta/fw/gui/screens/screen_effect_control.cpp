#include "kolta/fw/gui/screens/screen_effect_control.h"

#include "kolta/fw/gui/screens/screen_effect.h"

namespace kolta::fw {

void ScreenEffectControl::on_update(float seconds) {
    if (effect_) effect_->update(seconds);
}

void ScreenEffectControl::on_draw(Fw::Graphics* g) {
    if (effect_) effect_->draw(g);
}

}  // namespace kolta::fw

#include "verdane/creatures/helper.h"

#include "kolta/fw/sound_facade.h"

namespace kolta::verdane {

void Helper::select() { fw::play_sound("data/sounds/helper_click", false, true); }

void Helper::refill() { fw::play_sound("data/sounds/helper_click", false, true); }

void Helper::whistle() {
    whistle_timer_.restart();
    whistled_ = true;
    ++whistles_;
    fw::play_sound("data/sounds/whistle_to_helper", false, true);
    if (!busy()) drop_target();
}

}  // namespace kolta::verdane

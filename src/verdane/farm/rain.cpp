#include "verdane/farm/rain.h"

#include <algorithm>

namespace kolta::verdane {

void Rain::clear() {
    producing_ = false;
    drops_.clear();
}

void Rain::update(float dt) {
    for (float& left : drops_) left -= dt;
    std::erase_if(drops_, [](float left) { return left <= 0.0f; });
    if (!producing_) return;
    since_drop_ += dt;
    while (since_drop_ >= drop_period) {
        since_drop_ -= drop_period;
        drops_.push_back(fall_time);
    }
}

}  // namespace kolta::verdane

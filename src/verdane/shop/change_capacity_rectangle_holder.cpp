#include "verdane/shop/change_capacity_rectangle_holder.h"

namespace kolta::verdane {

namespace {

struct Shown {
    std::string current_location;
    bool on_game_screen = false;
    bool on_shop_screen = false;
};

Shown& shown() {
    static Shown values;
    return values;
}

}  // namespace

bool ChangeCapacityRectanglePropertyHolder::is_shown() const {
    const Shown& s = shown();
    return location_ == s.current_location && (s.on_game_screen || s.on_shop_screen);
}

void ChangeCapacityRectanglePropertyHolder::set_current_location(const std::string& location) {
    shown().current_location = location;
}

void ChangeCapacityRectanglePropertyHolder::set_on_game_screen(bool on) { shown().on_game_screen = on; }

void ChangeCapacityRectanglePropertyHolder::set_on_shop_screen(bool on) { shown().on_shop_screen = on; }

}  // namespace kolta::verdane

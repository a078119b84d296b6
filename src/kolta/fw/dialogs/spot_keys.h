#pragma once
// Key binding shared by the spot kinds of dialog pages (namespace kolta::fw_game::gui,
// see dialog_interfaces.h): setters bound as property updaters, the keys of a spot's
// lifetime and depth, and a cleared picture of a given size.
#include <cstdint>
#include <memory>
#include <utility>

#include "properties/value_updater.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::properties {
class PropertyHolder;
}

namespace kolta::fw_game::gui {

class DialogPageSpot;

// T names the setter's parameter type as make_property_value_updater takes it.
template <class T, class Setter>
properties::UpdaterPtr bind_setter(Setter&& setter) {
    return properties::make_property_value_updater<T>(std::forward<Setter>(setter));
}

// "die_on_page" (default 1), then "common_resource" when common is given (default
// common_default), then "deep_level" (default 0), each bound.
void bind_lifetime_keys(properties::PropertyHolder& holder, DialogPageSpot& spot, uint32_t& die_on_page,
                        bool* common, bool common_default);

// A software image of the size, every pixel transparent black; null when a side is not
// above 0.
std::shared_ptr<Fw::MemoryImage> make_clear_image(int width, int height);

}  // namespace kolta::fw_game::gui

#pragma once
// The design-mode value selecter of a point property that the designer picks on the game
// window; the property window does the picking.
#include <memory>

#include "properties/value_selecters.h"

namespace kolta::fw {

class PositionOnWindowPropertyValueSelecter : public properties::PropertyValueSelecter {};

inline std::shared_ptr<PositionOnWindowPropertyValueSelecter> make_position_on_window_selecter() {
    return std::make_shared<PositionOnWindowPropertyValueSelecter>();
}

}  // namespace kolta::fw

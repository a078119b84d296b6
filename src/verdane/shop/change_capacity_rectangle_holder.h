#pragma once
// An editable rectangle of a farm location (a storage level's place, a bug's arrive
// position): "position" and "dimensions" of one node, which the design-mode rectangle
// editor can drag.
#include <string>

#include "properties/rectangle_property_holder.h"

namespace kolta::verdane {

class ChangeCapacityRectanglePropertyHolder : public fw::RectanglePropertyHolder {
public:
    // Missing values are created from position and dimensions.
    ChangeCapacityRectanglePropertyHolder(const std::string& path, const std::string& location,
                                          const std::string& manager_id, const math::Point2<int>& position,
                                          const math::Dimensions2<int>& dimensions)
        : fw::RectanglePropertyHolder(path, position, dimensions, manager_id), location_(location) {}

    const std::string& location() const { return location_; }

private:
    std::string location_;
};

}  // namespace kolta::verdane

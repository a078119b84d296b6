#pragma once
// An editable rectangle of a farm location (a storage level's place, a bug's arrive
// position): "position" and "dimensions" of one node. The design-mode rectangle editor
// offers it only while the designer looks at that location's farm, on the game screen or
// on the farm shop screen; the game and the two screens keep the class-wide values.
#include <string>

#include "properties/rectangle_property_holder.h"

namespace kolta::verdane {

class ChangeCapacityRectanglePropertyHolder : public fw::RectanglePropertyHolder {
public:
    ChangeCapacityRectanglePropertyHolder(const std::string& path, const std::string& location,
                                          const std::string& manager_id)
        : fw::RectanglePropertyHolder(path, manager_id), location_(location) {}
    // Missing values are created from position and dimensions.
    ChangeCapacityRectanglePropertyHolder(const std::string& path, const std::string& location,
                                          const std::string& manager_id, const math::Point2<int>& position,
                                          const math::Dimensions2<int>& dimensions)
        : fw::RectanglePropertyHolder(path, position, dimensions, manager_id), location_(location) {}

    const std::string& location() const { return location_; }

    // The holder's location is the current one and the game screen or the farm shop is up.
    bool is_shown() const;
    bool is_visible() override { return is_shown(); }

    static void set_current_location(const std::string& location);
    static void set_on_game_screen(bool on);
    static void set_on_shop_screen(bool on);

private:
    std::string location_;
};

}  // namespace kolta::verdane

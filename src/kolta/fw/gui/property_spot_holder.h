#pragma once
// The rectangle holder of a spot: "position" and "dimensions" at a path place and size
// the spot now and on every later change, and the owner reads its further keys through
// the same holder. Missing properties are created from the spot's current rectangle.
#include <string>

#include "properties/rectangle_property_holder.h"

namespace kolta::fw {

class BasicSpot;
class Control;

class PropertySpotHolder : public RectanglePropertyHolderBase {
public:
    // parent may be null; it only gives the editor the spot's place on screen. With
    // position_only, "dimensions" is neither read nor bound.
    PropertySpotHolder(BasicSpot& spot, Control* parent, const std::string& path, bool position_only,
                       const std::string& manager_id);
    ~PropertySpotHolder() override;

    math::Point2<int> position() override;
    math::Dimensions2<int> dimensions() override;
    // Writes the property's text, so every updater bound to it runs.
    void set_position(const math::Point2<int>& position) override;
    void set_dimensions(const math::Dimensions2<int>& dimensions) override;
    math::Point2<int> screen_position() override;
    bool is_visible() override;

private:
    BasicSpot& spot_;
    Control* parent_;
    bool position_only_;
};

}  // namespace kolta::fw

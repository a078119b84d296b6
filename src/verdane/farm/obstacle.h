#pragma once
// A rectangle of the field that blocks walking: a ridge's bed, a fence, a tree. It owns
// its walk-grid shape, which the grid holds weakly.
#include <memory>
#include <string>

#include "properties/rectangle_property_holder.h"
#include "verdane/creatures/way_map.h"

namespace kolta::verdane {

class Obstacle {
public:
    Obstacle(const PointI& position, const SizeI& size);
    // Reads "root/locations/" + location + "/farm/obstacles/rph/" + name ("position",
    // "dimensions") when both are given.
    Obstacle(const std::string& name, const std::string& location);
    Obstacle(const PointI& position, const SizeI& size, const std::string& name, const std::string& location);

    const std::string& name() const { return name_; }
    PointI position() const { return shape_->position; }
    SizeI size() const { return shape_->size; }
    void set_position(const PointI& position) { shape_->position = position; }
    void set_size(const SizeI& size) { shape_->size = size; }
    const std::shared_ptr<WayShape>& shape() const { return shape_; }

    // Same name, place and size.
    bool operator==(const Obstacle& other) const;

private:
    std::string name_;
    std::string location_;
    std::shared_ptr<WayShape> shape_ = std::make_shared<WayShape>();
};

// The rectangle holder of a static obstacle's node: editing it moves the obstacle.
class ObstacleRectanglePropertyHolder : public fw::RectanglePropertyHolder {
public:
    using fw::RectanglePropertyHolder::RectanglePropertyHolder;
};

}  // namespace kolta::verdane

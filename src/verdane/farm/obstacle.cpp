#include "verdane/farm/obstacle.h"

#include "properties/property_manager_selecter.h"

namespace kolta::verdane {

Obstacle::Obstacle(const PointI& position, const SizeI& size) {
    shape_->position = position;
    shape_->size = size;
}

Obstacle::Obstacle(const std::string& name, const std::string& location) : name_(name), location_(location) {
    if (name.empty() || location.empty() || !fw::property_manager(fw::common_property_manager_id)) return;
    fw::FwPropertyHolder kind("root/locations/" + location + "/farm/obstacles/rph/" + name, fw::common_property_manager_id);
    shape_->position = kind.point_value("position", {});
    shape_->size = kind.dimensions_value("dimensions", {});
}

Obstacle::Obstacle(const PointI& position, const SizeI& size, const std::string& name, const std::string& location)
    : Obstacle(name, location) {
    shape_->position = position;
    shape_->size = size;
}

bool Obstacle::operator==(const Obstacle& other) const {
    return name_ == other.name_ && position() == other.position() && size() == other.size();
}

}  // namespace kolta::verdane

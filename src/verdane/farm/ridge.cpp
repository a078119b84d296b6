#include "verdane/farm/ridge.h"

#include "properties/property_manager_selecter.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

Ridge::Ridge(const PointI& position, const SizeI& size, std::shared_ptr<Obstacle> obstacle, const std::string& path,
             Farm* farm)
    : obstacle_(std::move(obstacle)), path_(path), farm_(farm) {
    obstacle_->set_position(position);
    obstacle_->set_size(size);
    if (path.empty() || !fw::property_manager(fw::common_property_manager_id)) return;
    fw::FwPropertyHolder node(path, fw::common_property_manager_id);
    obstacle_->set_position(node.point_value("position", position));
    obstacle_->set_size(node.dimensions_value("dimensions", size));
}

std::string Ridge::plant_name() const { return vegetation_ ? vegetation_->name() : std::string(); }

void Ridge::remove_vegetation() {
    if (vegetation_) vegetation_->mark_gone();
    vegetation_.reset();
}

}  // namespace kolta::verdane

#pragma once
// A garden bed of the farm. It reads its place and size ("position", "dimensions") from
// its configuration node, blocks the walk grid with its obstacle while installed and
// carries at most one plant.
#include <memory>
#include <string>

#include "verdane/farm/obstacle.h"

namespace kolta::verdane {

class Farm;
class Vegetation;

class Ridge {
public:
    Ridge(const PointI& position, const SizeI& size, std::shared_ptr<Obstacle> obstacle, const std::string& path,
          Farm* farm);

    void set_farm(Farm* farm) { farm_ = farm; }
    Farm* farm() const { return farm_; }
    const std::string& path() const { return path_; }
    PointI position() const { return obstacle_->position(); }
    SizeI size() const { return obstacle_->size(); }

    bool is_installed() const { return installed_; }
    void set_installed(bool installed) { installed_ = installed; }

    const std::shared_ptr<Vegetation>& vegetation() const { return vegetation_; }
    void set_vegetation(std::shared_ptr<Vegetation> plant) { vegetation_ = std::move(plant); }
    std::string plant_name() const;
    // Marks the plant's item gone and forgets the plant.
    void remove_vegetation();

    std::shared_ptr<WayShape> shape() const { return obstacle_->shape(); }
    const std::shared_ptr<Obstacle>& obstacle() const { return obstacle_; }

private:
    std::shared_ptr<Obstacle> obstacle_;
    std::string path_;
    Farm* farm_;
    bool installed_ = false;
    std::shared_ptr<Vegetation> vegetation_;
};

}  // namespace kolta::verdane

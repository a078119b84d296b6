#pragma once
// A product that left its plant and lies on the field until it is gathered or the day
// ends; it holds a walk-grid occupation.
#include <cstdint>
#include <memory>

#include "verdane/farm/farm_types.h"
#include "verdane/game/items.h"

namespace kolta::verdane {

class Controller;
class Vegetation;

struct FlyingProduct {
    PointF position;
    std::shared_ptr<Product> item;
    std::shared_ptr<Vegetation> plant;
    std::int32_t occupation = -1;
    std::shared_ptr<Controller> controller;
};

}  // namespace kolta::verdane

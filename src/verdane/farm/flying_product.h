#pragma once
// A product that came off a plant and lies on the field until it is gathered or the day
// ends: the controller that carries it to its landing point, a fresh plant of the kind it
// came from, the product, where it is and the walk-grid area it occupies. The farm keeps
// them by value; copies share the three objects. Destroying one neither releases its
// area nor finishes its controller: the farm does both before it drops one.
#include <cstdint>
#include <list>
#include <memory>

#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class DropProductController;
class Product;
class Vegetation;

class FlyingProduct : public VisualObject {
public:
    FlyingProduct() = default;
    // Keeps a clone of the plant.
    FlyingProduct(std::int32_t area_id, std::shared_ptr<DropProductController> controller,
                  std::shared_ptr<Product> product, Vegetation& plant);

    // Follows the controller, then 0: flying products are not drawn in depth order.
    int depth_key() const override;
    void update(float dt) override;
    // Never drawn this way: reports and throws "Not Implemented".
    void draw(Fw::Graphics& g) override;

    // Copies the controller's position; lets go of the controller once it has finished.
    void update_position();

    std::int32_t area_id() const { return area_id_; }
    const PointF& position() const { return position_; }
    const std::shared_ptr<Vegetation>& vegetation() const { return vegetation_; }
    std::shared_ptr<DropProductController> controller() const { return controller_; }
    std::shared_ptr<Product> product() const { return product_; }

    friend io::OStream& operator<<(io::OStream& s, const FlyingProduct& p);
    friend io::IStream& operator>>(io::IStream& s, FlyingProduct& p);

private:
    // The depth key is computed from a const call, as the field asks for it.
    mutable std::shared_ptr<DropProductController> controller_;
    std::shared_ptr<Vegetation> vegetation_;
    std::shared_ptr<Product> product_;
    mutable PointF position_;
    std::int32_t area_id_ = -1;
};

// u32 version 0 (read and ignored), the controller, the plant and the product as shared
// references, the position (2 x f32) and the area id (i32).
io::OStream& operator<<(io::OStream& s, const FlyingProduct& p);
io::IStream& operator>>(io::IStream& s, FlyingProduct& p);
// The farm's list: a u32 count (0xFFFFFFFE a marker before the real count), then each.
io::OStream& operator<<(io::OStream& s, const std::list<FlyingProduct>& products);
io::IStream& operator>>(io::IStream& s, std::list<FlyingProduct>& products);

}  // namespace kolta::verdane

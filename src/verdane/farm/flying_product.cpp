#include "verdane/farm/flying_product.h"

#include "kolta/exception.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/drop_product_controller.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

FlyingProduct::FlyingProduct(std::int32_t area_id, std::shared_ptr<DropProductController> controller,
                             std::shared_ptr<Product> product, Vegetation& plant)
    : controller_(std::move(controller)), product_(std::move(product)), area_id_(area_id) {
    vegetation_ = std::static_pointer_cast<Vegetation>(plant.clone());
}

void FlyingProduct::update_position() {
    if (!controller_) return;
    position_ = controller_->position();
    if (controller_->is_finished()) controller_.reset();
}

int FlyingProduct::depth_key() const {
    const_cast<FlyingProduct*>(this)->update_position();
    return 0;
}

void FlyingProduct::update(float) { cache_depth(); }

void FlyingProduct::draw(Fw::Graphics&) {
    throw_runtime_error(SourceLocation{"FlyingProduct", 64, "kolta::verdane::FlyingProduct::draw"}, "Not Implemented");
}

io::OStream& operator<<(io::OStream& s, const FlyingProduct& p) {
    s << std::uint32_t(0) << p.controller_ << p.vegetation_ << p.product_;
    s << p.position_.x << p.position_.y << std::int32_t(p.area_id_);
    return s;
}

io::IStream& operator>>(io::IStream& s, FlyingProduct& p) {
    std::uint32_t version = 0;
    s >> version >> p.controller_ >> p.vegetation_ >> p.product_;
    s >> p.position_.x >> p.position_.y;
    std::int32_t area = -1;
    s >> area;
    p.area_id_ = area;
    return s;
}

io::OStream& operator<<(io::OStream& s, const std::list<FlyingProduct>& products) {
    s << std::uint32_t(products.size());
    for (const auto& product : products) {
        if (!s.ok()) break;
        s << product;
    }
    return s;
}

io::IStream& operator>>(io::IStream& s, std::list<FlyingProduct>& products) {
    products.clear();
    std::uint32_t count = 0;
    s >> count;
    if (s.ok() && count == 0xFFFFFFFEu) s >> count;
    // Elements are made one by one and only while the stream holds: a damaged count
    // fails at the end of the bytes instead of allocating what it claims.
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        products.emplace_back();
        s >> products.back();
    }
    return s;
}

}  // namespace kolta::verdane

#include "verdane/hud/drop_product_controller.h"

#include <cmath>
#include <cstdint>

#include "kolta/io/stream.h"

namespace kolta::verdane {

DropProductController::DropProductController(const PointF& start, const PointI& end) : position_(start), end_(end) {}

void DropProductController::update(float dt) {
    if (is_finished()) return;
    speed_ += acceleration * dt;
    const float dx = static_cast<float>(end_.x) - position_.x;
    const float dy = static_cast<float>(end_.y) - position_.y;
    const float left = std::hypot(dx, dy);
    const float step = speed_ * dt;
    if (step >= left) {
        position_ = to_float(end_);
        finish();
        return;
    }
    position_.x += dx / left * step;
    position_.y += dy / left * step;
}

void DropProductController::save(io::OStream& s) const {
    save_head(s);
    s << std::int32_t(end_.x) << std::int32_t(end_.y);
}

void DropProductController::load(io::IStream& s) {
    load_head(s);
    std::int32_t x = 0;
    std::int32_t y = 0;
    s >> x >> y;
    end_ = {x, y};
    position_ = to_float(end_);
    finish();
}

}  // namespace kolta::verdane

#include "verdane/farm/interpolator_manager.h"

#include <algorithm>

namespace kolta::verdane {

InterpolatorManager::InterpolatorManager(const PointF& start, const PointF& end, float duration, float arch) {
    set(start, end, duration, arch);
}

void InterpolatorManager::set(const PointF& start, const PointF& end, float duration, float arch) {
    start_ = start;
    end_ = end;
    duration_ = std::max(0.0f, duration);
    arch_ = arch;
    rebuild();
}

void InterpolatorManager::rebuild() {
    path_ = std::make_unique<g::CubicInterpolator<math::Vector2<float>>>();
    path_->add_key({start_.x, start_.y}, 0.0f);
    path_->add_key({(start_.x + end_.x) / 2.0f, (start_.y + end_.y) / 2.0f - arch_}, duration_ / 2.0f);
    path_->add_key({end_.x, end_.y}, duration_);
    path_->calculate_tangents();
}

void InterpolatorManager::advance(float dt) { time_ = std::min(duration_, time_ + dt); }

PointF InterpolatorManager::point_at(float t) {
    if (!path_) return start_;
    const math::Vector2<float> v = path_->value(t);
    return {v.x, v.y};
}

}  // namespace kolta::verdane

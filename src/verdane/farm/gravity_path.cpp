#include "verdane/farm/gravity_path.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kolta/exception.h"

namespace kolta::fw {

struct GravityPath::Points {
    std::vector<math::Point2<int>> points;
};

GravityPath::GravityPath() : points_(std::make_unique<Points>()) {}

GravityPath::~GravityPath() = default;

void GravityPath::add(const math::Point2<int>& point) {
    // A copy first: the point may live in this path and move when the vector grows.
    const math::Point2<int> copy = point;
    points_->points.push_back(copy);
}

int GravityPath::count() const { return static_cast<int>(points_->points.size()); }

math::Point2<int>& GravityPath::position(unsigned n) {
    if (n >= points_->points.size()) {
        throw_runtime_error(SourceLocation{"GravityPath", 233, "kolta::fw::GravityPath::position"},
                            "Attempt to take non-existent positions-path's position");
    }
    return points_->points[n];
}

void GravityPath::set_speed(float speed) {
    speed_ = speed;
    const float t = speed_ != 0.0f ? segment_length_ / speed_ : 0.0f;
    vertical_speed_ = -(t * t * gravity_ * 0.5f);
}

void GravityPath::start(bool backward) {
    backward_ = backward;
    const int n = count();
    index_ = backward && n > 0 ? n - 1 : 0;
    walker_ = n > 0 ? math::Point2<float>{float(points_->points[index_].x), float(points_->points[index_].y)}
                    : math::Point2<float>{};
    total_ = 0.0f;
    for (int i = 1; i < n; ++i) {
        const auto& a = points_->points[i - 1];
        const auto& b = points_->points[i];
        total_ += std::hypot(float(b.x - a.x), float(b.y - a.y));
    }
    travelled_ = 0.0f;
    time_ = 0.0f;
    active_ = false;
    done_ = false;
}

int GravityPath::next_index() const {
    const int n = count();
    const int next = index_ + (backward_ ? -1 : 1);
    if (next >= 0 && next < n) return next;
    if (!looping_ || n < 2) return -1;
    return backward_ ? n - 1 : 0;
}

bool GravityPath::begin_segment() {
    const int next = next_index();
    if (next < 0 || index_ < 0 || index_ >= count()) {
        done_ = true;
        travelled_ = total_;
        return false;
    }
    const auto& a = points_->points[index_];
    const auto& b = points_->points[next];
    segment_start_ = {float(a.x), float(a.y)};
    segment_ = {float(b.x - a.x), float(b.y - a.y)};
    segment_length_ = std::hypot(segment_.x, segment_.y);
    active_ = true;
    return true;
}

void GravityPath::update(float dt) {
    // A speed of 0 or less would never end a segment; the walker waits instead.
    if (done_ || !(speed_ > 0.0f)) return;
    if (looping_ && !(total_ > 0.0f)) {
        // A looping path of one point would be walked round for ever within one step.
        done_ = true;
        return;
    }
    if (!active_ && !begin_segment()) return;
    time_ += dt;
    vertical_speed_ += gravity_ * time_;
    offset_ += vertical_speed_ * time_;
    // Segments overrun in this step are passed, the time left over carried into the next.
    for (;;) {
        const float walked = time_ * speed_;
        if (walked < segment_length_) {
            const float f = walked / segment_length_;
            walker_ = {segment_start_.x + f * segment_.x, segment_start_.y + f * segment_.y};
            travelled_ += speed_ * dt;
            return;
        }
        walker_ = {segment_start_.x + segment_.x, segment_start_.y + segment_.y};
        time_ = (walked - segment_length_) / speed_;
        index_ = next_index();
        active_ = false;
        if (!begin_segment()) return;
    }
}

}  // namespace kolta::fw

#include "verdane/farm/gravity_path.h"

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

}  // namespace kolta::fw

#pragma once
// In kolta::fw beside the framework's other paths: the points a dropped prize flies
// through, which the prize controller's walker reads by index. Main thread only.
#include <memory>

#include "kolta/math/point2.h"

namespace kolta::fw {

class GravityPath {
public:
    GravityPath();
    ~GravityPath();
    GravityPath(const GravityPath&) = delete;
    GravityPath& operator=(const GravityPath&) = delete;

    // Appends a copy; the point may be one of this path's own.
    void add(const math::Point2<int>& point);
    int count() const;
    // An index not below the count is reported and thrown as a std::runtime_error.
    math::Point2<int>& position(unsigned n);

private:
    struct Points;
    std::unique_ptr<Points> points_;
};

}  // namespace kolta::fw

#pragma once
// In kolta::fw beside the framework's other paths: the points a dropped prize flies
// through and the walker that carries it along them at a speed, segment by segment, with
// a vertical offset that grows like a fall. Main thread only.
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

    // Also sets the vertical speed from the current segment's length (0 before a walk).
    void set_speed(float speed);
    float speed() const { return speed_; }
    void set_looping(bool looping) { looping_ = looping; }
    // At the first (or last) point, the walk cleared.
    void start(bool backward = false);
    // Walks by dt; nothing once done or while the speed is not positive.
    void update(float dt);
    const math::Point2<float>& walker_position() const { return walker_; }
    float vertical_offset() const { return offset_; }
    bool is_done() const { return done_; }
    float travelled() const { return travelled_; }
    float total_length() const { return total_; }

private:
    // The segment from the index to the next one; false when there is none.
    bool begin_segment();
    int next_index() const;
    struct Points;
    std::unique_ptr<Points> points_;
    float speed_ = 1.0f;
    float time_ = 0.0f;
    int index_ = 0;
    math::Point2<float> segment_start_;
    math::Point2<float> walker_;
    math::Point2<float> segment_;
    float segment_length_ = 0.0f;
    bool active_ = false;
    bool done_ = false;
    bool backward_ = false;
    bool looping_ = false;
    float travelled_ = 0.0f;
    float total_ = 0.0f;
    float gravity_ = 1.0f;
    float offset_ = 0.0f;
    float vertical_speed_ = 0.0f;
};

}  // namespace kolta::fw

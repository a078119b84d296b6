#pragma once
// A figure walking a way network: placed on a named point, given a named target, it follows
// the shortest way there (by the links' straight lengths) at its speed, point by point,
// and forgets the target on arrival. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "fw_game/gui/subject_points.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::gui {

class SubjectWayMover {
public:
    // The eight directions of travel, by 45-degree sectors centred on the axes; screen y
    // grows downwards.
    enum Direction { right = 0, left, up, down, up_right, up_left, down_right, down_left };
    static constexpr float kDefaultSpeed = 100.0f;
    static constexpr float kMaxSpeed = 2500.0f;

    SubjectWayMover() = default;

    void set_network(std::shared_ptr<SubjectPointsHolder> network);
    const std::shared_ptr<SubjectPointsHolder>& network() const { return network_; }
    // Places the mover on the point and drops its target; nothing for a name without a point.
    void set_start(const std::string& point);
    // Finds the way from the mover's point; with none (or the mover already there) the
    // mover has no target and counts as finished.
    void set_target(const std::string& point);
    // Moves speed x seconds along the way, passing points as it reaches them.
    void update(float seconds);
    bool finished() const { return path_.empty(); }
    math::Point2<int> position() const;
    const std::string& current_point() const { return current_; }
    // The length of the shortest way from the mover's point to the named one: 0 for its
    // own point, -1 when there is no way or no such point.
    float length_to(const std::string& point) const;
    float speed() const { return speed_; }
    // Capped at kMaxSpeed; a negative speed reads as 0.
    void set_speed(float speed);
    // The direction of the segment being walked (or last walked); right before any move.
    Direction direction() const { return direction_; }

private:
    std::vector<SubjectPointPtr> way_to(const std::string& point) const;
    void aim();

    std::shared_ptr<SubjectPointsHolder> network_;
    std::string current_;
    // The points still ahead, the next one first.
    std::vector<SubjectPointPtr> path_;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float speed_ = kDefaultSpeed;
    Direction direction_ = right;
};

// The sector of a step (dx, dy), screen y downwards; right for no step.
SubjectWayMover::Direction direction_of(float dx, float dy);

}  // namespace kolta::fw_game::gui

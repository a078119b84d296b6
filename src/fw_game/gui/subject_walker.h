#pragma once
// A figure walking a way network at a constant speed: it stands on a named point or
// travels between two linked points toward a named target, the way there coming from
// create_subject_way; where a way forks, one branch is chosen at random on arrival. It
// keeps point names, not points, so it outlives rebuilds of the network; a name whose
// point has gone drops its way and target. Main thread only.
#include <memory>
#include <set>
#include <string>

#include "fw_game/gui/subject_points.h"
#include "kolta/math/point2.h"

namespace kolta::fw_game::gui {

class SubjectWalker {
public:
    static constexpr float kMaxSpeed = 2500.0f;
    // The direction code while standing on a point.
    static constexpr int kStandingDirection = 3;

    // The occupied points (may be null) are handed to every way search.
    SubjectWalker(std::shared_ptr<SubjectPointsHolder> network, const std::set<std::string>* occupied = nullptr);

    void set_speed(float speed) { speed_ = speed > kMaxSpeed ? kMaxSpeed : speed; }
    float get_speed() const { return speed_; }
    bool is_idle() const { return target_.empty(); }
    // The direction code of the segment being walked (way_direction); 3 on a point.
    int direction();
    // The walking distance from here to the point (through whichever end of the segment
    // is nearer), or -1 when no way reaches it.
    float distance_to(const std::string& name) const;
    // With jump the walker is put on the point (nothing when it does not exist); without,
    // it walks there from the next update, turning back on its segment when the way from
    // the point behind it is the shorter.
    void set_target(const std::string& name, bool jump);
    void update(float seconds);

    const math::Point2<int>& position() const { return position_; }
    const std::string& current_point() const { return current_; }
    const std::string& next_point() const { return next_; }
    const std::string& target_point() const { return target_; }
    float travelled() const { return travelled_; }
    const std::shared_ptr<SubjectPointsHolder>& network() const { return network_; }

private:
    // The length of the way from an end of the segment to the target: 0 when that end is
    // the target, the largest float when no way leads there.
    float way_from(const std::string& end, const std::string& target) const;
    // The way from the point behind is shorter than the one from the point ahead (ahead
    // on a tie).
    bool behind_is_shorter(const std::string& target) const;
    void drop();

    std::shared_ptr<SubjectPointsHolder> network_;
    const std::set<std::string>* occupied_;
    SubjectWayPtr way_;
    int direction_ = kStandingDirection;
    bool direction_stale_ = true;
    float speed_ = 100.0f;
    math::Point2<int> position_{0, 0};
    std::string current_;
    std::string next_;
    std::string target_;
    float travelled_ = 0.0f;
};

}  // namespace kolta::fw_game::gui

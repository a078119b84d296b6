#pragma once
// How a bug walks over its farm's walk grid and bites plants: it picks a planted ridge,
// walks to a free cell beside the plant, bites at its attack period until the plant is
// gone, and follows target requests of plants and the farm's lure. A bug with nothing to
// bite wanders to random free cells. Plain member object of its bug; main thread only.
#include <cstdint>
#include <list>
#include <string>

#include "kolta/math/point2.h"
#include "verdane/creatures/way_map.h"
#include "verdane/farm/farm_types.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Bug;
class Ridge;

class BugMover {
public:
    using Cell = WayMap::NodeIndex;
    static constexpr std::uint32_t saved_version = 5;

    // Empty, for loading: occupies nothing.
    explicit BugMover(Bug* bug);
    // At the start position; takes its occupancy at once.
    BugMover(Bug* bug, const PointF& start);
    ~BugMover();
    BugMover(const BugMover&) = delete;
    BugMover& operator=(const BugMover&) = delete;

    void update(float dt);

    // Facing of the step from cell a to cell b: 0 left, 1 right, 2 up, 3 down, 4 up-left
    // (also a = b), 5 up-right, 6 down-left, 7 down-right.
    static int direction_between(const Cell& a, const Cell& b);
    // Side code of a "bug_attacks_directions" name: "down" 0, "up" 1, "right" 2, "left" 3,
    // "down_left" 4, "down_right" 5, "up_left" 6, "up_right" 7; 8 for any other text.
    static int attack_direction_code(const std::string& name);

    PointF& position() { return position_; }
    const PointF& position() const { return position_; }
    void set_position(float x, float y) { position_ = {x, y}; }
    int direction() const { return direction_; }
    bool attacking() const { return attacking_; }
    bool path_empty() const { return path_.empty(); }
    const std::list<Cell>& path() const { return path_; }
    bool hit_flag() const { return hit_flag_; }
    void clear_hit_flag() { hit_flag_ = false; }
    void set_hit_flag() { hit_flag_ = true; }
    void set_can_walk(bool v) { can_walk_ = v; }
    bool can_walk() const { return can_walk_; }
    void set_attack_disabled(bool v) { attack_disabled_ = v; }
    bool attack_disabled() const { return attack_disabled_; }
    void set_lure_point(const PointI& p) { lure_point_ = p; }
    bool stopped() const { return stopped_; }
    void set_stopped(bool v) { stopped_ = v; }
    void set_leave_when_idle(bool v) { leave_when_idle_ = v; }
    void set_may_pick_targets(bool v) { may_pick_targets_ = v; }
    void set_hold(bool v) { hold_ = v; }
    bool wandering() const { return wandering_; }
    Ridge* target_ridge() const { return target_ridge_; }
    const PointI& target_position() const { return target_position_; }
    std::int32_t occupancy() const { return occupancy_; }
    std::int32_t handled_priority() const { return handled_priority_; }

    void occupy();
    void release_occupancy();
    // Takes back the handle of a read record once the bug has its farm, when the farm's
    // grid holds an area of that id where the bug stands (the farm's record carries its grid);
    // otherwise the handle is dropped, so that it never frees another occupant's cells.
    void adopt_loaded_occupancy();
    void reset_targeting();
    void stop_bite_sound();
    void choose_target();
    void approach_request(const PointI& point, Ridge* ridge);
    void approach_point(const PointI& point);
    void wander();

    void write(io::OStream& s) const;
    void read(io::IStream& s);

private:
    enum class Bound { extent, none };
    Cell cell_of_position() const;
    WayMap* grid() const;
    // One probe from centre p in the side's direction; max_cells 0 means unbounded.
    bool probe(const Cell& start, const PointI& p, int half_w, int half_h, int side, int max_cells);
    bool product_lost() const;
    void drop_target();
    void unload_bite_sound();

    std::list<Cell> path_;
    Bug* bug_;
    PointF position_;
    PointI target_position_;
    std::int32_t occupancy_ = -1;
    bool attacking_ = false;
    std::uint8_t reserved_ = 0;
    std::int32_t handled_priority_ = 0;
    bool wandering_ = false;
    bool hold_ = false;
    bool stopped_ = false;
    bool attack_disabled_ = false;
    std::int32_t direction_ = 2;
    Ridge* target_ridge_ = nullptr;
    std::int32_t attack_sound_ = -1;
    std::int32_t attack_channel_ = 0;
    PointI lure_point_;
    PointI last_lure_point_{-1, -1};
    bool can_walk_ = true;
    bool may_pick_targets_ = true;
    bool leave_when_idle_ = false;
    bool product_found_ = false;
    bool product_found_copy_ = false;
    PointF start_position_;
    bool hit_flag_ = false;
    std::int32_t loaded_occupancy_ = -1;
};

}  // namespace kolta::verdane

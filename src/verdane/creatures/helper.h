#pragma once
// The fire-breathing companion that gathers and waters for the player. The farm selects,
// refills and whistles it back; its walking and targets come with the creature classes.
#include "kolta/timer.h"
#include "verdane/farm/farm_types.h"

namespace kolta::verdane {

class Helper {
public:
    // A whistle within this time of the last one does nothing.
    static constexpr int whistle_pause_ms = 1000;

    explicit Helper(Timer::Counter counter = nullptr) : whistle_timer_(counter) {}
    virtual ~Helper() = default;

    virtual void update(float dt) {}
    virtual void start_day() {}
    virtual PointF position() const { return {}; }
    virtual float click_radius() const { return 30.0f; }
    virtual bool selectable() const { return false; }
    virtual void select();
    virtual bool wants_water() const { return false; }
    virtual void refill();
    virtual bool busy() const { return false; }
    virtual void drop_target() {}
    bool whistle_ready() const { return !whistled_ || whistle_timer_.elapsed_ms() > whistle_pause_ms; }
    // Restarts the timer, plays the whistle and, unless busy, drops the current target.
    void whistle();
    int whistles() const { return whistles_; }

private:
    Timer whistle_timer_;
    int whistles_ = 0;
    bool whistled_ = false;
};

}  // namespace kolta::verdane

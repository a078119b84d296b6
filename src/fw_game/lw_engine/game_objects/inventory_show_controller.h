#pragma once
// Slides the inventory panel in and out for the inventory. The panel stands outside the
// view when closed, its lower edge one pixel above the baseline (its lower edge where the
// layout put it); opening for n slots slides it until slot n - 1's top edge lies on that
// baseline. Show requests hold it open for a number of slots (a timed request releases
// itself); activation opens it for what it can show; it closes once no request remains
// and the cursor is not over it. A motion runs along a two-point path: an opening starts
// at 500 pixels a second, a closing at rest, and both gain 150 pixels a second every
// 0.032 s. Not saved: the inventory makes a new controller with every panel. Main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
class PositionsPath;
class PositionsPathMover;
}  // namespace kolta::fw

namespace kolta::fw_game::lw_engine {

class InventoryControl;

class LWInventoryShowController {
public:
    enum State { closed = 0, opening = 1, opened = 2, closing = 3 };
    // Starting speed of an opening motion, and the gain of every motion per 0.032 s.
    static constexpr float opening_speed = 500.0f;
    static constexpr float speed_gain = 150.0f;
    static constexpr float speed_gain_period = 0.032f;

    // Takes the baseline from the panel and starts the motion to the closed place.
    explicit LWInventoryShowController(std::weak_ptr<InventoryControl> control);
    virtual ~LWInventoryShowController();

    // Opens the panel for the smaller of the panel's slots and the inventory's, at least 1.
    virtual void activate();
    // Closes the panel unless show requests are outstanding or the cursor is over it.
    virtual void deactivate();
    // One more request holding the panel open for that many slots; a time above 0
    // releases it by itself after that many seconds.
    virtual void show(int32_t slots, float time);
    // Withdraws one request; the panel closes when none remains and the cursor is elsewhere.
    virtual void release();
    // Moves the panel and runs the timed requests.
    virtual void update(float seconds);
    // Where the panel stands when open for that many slots.
    virtual math::Point2<int> opened_position(int32_t slots) const;
    // Where the panel stands when closed.
    math::Point2<int> closed_position() const;

    int32_t requests() const { return requests_; }
    bool is_open() const { return open_slots_ > 0; }
    int32_t open_slots() const { return open_slots_; }
    int state() const { return state_; }
    int bottom() const { return bottom_; }
    bool is_moving() const { return mover_ != nullptr; }
    float speed() const;

protected:
    const std::weak_ptr<InventoryControl>& control() const { return control_; }

private:
    void open(int32_t slots);
    void close_unless_held();
    void hide();
    void move_to(math::Point2<int> target, float speed);

    std::weak_ptr<InventoryControl> control_;
    int32_t requests_ = 0;
    int32_t open_slots_ = 0;
    int state_ = closed;
    int bottom_ = 0;
    std::vector<float> timers_;
    std::unique_ptr<fw::PositionsPath> path_;
    std::unique_ptr<fw::PositionsPathMover> mover_;
};

// The Quillmere 3 inventory's controller: whatever the slot count, the panel opens by the
// "opened_offset" at the panel's layout path (default 0, -100) from where its lower edge
// lay, (x + offset x, bottom + offset y - height), and closes one pixel above the place
// the layout gave it.
class Quillmere3InventoryShowController : public LWInventoryShowController {
public:
    explicit Quillmere3InventoryShowController(std::weak_ptr<InventoryControl> control);
    ~Quillmere3InventoryShowController() override;

    math::Point2<int> opened_position(int32_t slots) const override;
    math::Point2<int> opened_offset() const;

private:
    std::unique_ptr<fw::FwPropertyHolder> layout_;
};

}  // namespace kolta::fw_game::lw_engine

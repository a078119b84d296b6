#pragma once
// Opens and closes the inventory panel for the inventory: show requests hold it open for a
// number of slots (a timed request releases itself), activation opens it for what it can
// show, and it closes once no request remains and the cursor is not over it. Main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

namespace kolta::fw_game::lw_engine {

class InventoryControl;

class LWInventoryShowController {
public:
    explicit LWInventoryShowController(std::weak_ptr<InventoryControl> control);
    virtual ~LWInventoryShowController();

    // Opens the panel for the smaller of the panel's slots and the inventory's, at least 1.
    virtual void activate();
    // Closes the panel unless show requests are outstanding.
    virtual void deactivate();
    // One more request holding the panel open for that many slots; a time above 0
    // releases it by itself after that many seconds.
    virtual void show(int32_t slots, float time);
    // Withdraws one request; the panel closes when none remains and the cursor is elsewhere.
    virtual void release();
    virtual void update(float seconds);

    int32_t requests() const { return requests_; }
    bool is_open() const { return open_; }
    int32_t open_slots() const { return open_slots_; }

private:
    void open(int32_t slots);
    void close_unless_held();

    std::weak_ptr<InventoryControl> control_;
    int32_t requests_ = 0;
    bool open_ = false;
    int32_t open_slots_ = 0;
    std::vector<float> timers_;
};

}  // namespace kolta::fw_game::lw_engine

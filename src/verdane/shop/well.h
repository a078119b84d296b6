#pragma once
// The farm's well, "well": after each use it waits its level's delay, then fills during
// its level's fill time; a click pours what it holds into the water tank, up to the room
// left there, with a small flight of water effects. It is full again at the start of
// every day. Main thread only.
#include <map>
#include <memory>

#include "verdane/shop/change_capacity_obj.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class WellObj : public ChangeCapacityObj {
public:
    struct LevelSettings {
        float delay = 0.0f;
        float fill_time = 0.0f;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    explicit WellObj(Farm* farm);
    ~WellObj() override;

    // Every bought level shows the current level's ratio; 1 when the fill time is 0 or
    // less (the well fills at once).
    float fill_ratio(int level) const override;
    // The base record, then u32 0 and the fill and delay timers.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    void on_levels_reloaded() override;
    void on_levels_loaded() override;
    // The filling.
    void on_update(float dt) override;
    // Pours into the tank; false when nothing was poured.
    bool use(const PointI& p) override;
    // 2 ("gather_product") when a click would pour water, else 0.
    int cursor() const override;

    int available_water() const;
    void update_progress();

    float fill_timer() const { return fill_timer_; }
    float delay_timer() const { return delay_timer_; }
    void set_timers(float fill, float delay) {
        fill_timer_ = fill;
        delay_timer_ = delay;
    }
    // Adds a record of zeros for a level without one.
    LevelSettings& settings(int level);

private:
    // fill timer / fill time of the current level, 1 when that time is 0 or less.
    float ratio() const;
    // The tank's room; 0 without a farm.
    int tank_room() const;

    std::map<int, LevelSettings> settings_;
    float fill_timer_ = 0.0f;
    float delay_timer_ = 0.0f;
};

}  // namespace kolta::verdane

#pragma once
// The farm's water tank, "water_storage": its water is the farm's water items, its
// capacity the sum of its bought levels. It spreads the water over its levels for the
// display, shows a count control over the field while the plants need more water before
// the day ends than the tank holds (with a button that buys one unit at a surcharge),
// fills itself one unit every auto_fill_delay seconds when the location asks for it, and
// opens the water purchase screen from the shop. Main thread only.
#include <memory>

#include "verdane/shop/change_capacity_obj.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class ChangeCapacityCountControl;
class InventoryManager;

class WaterStorageObj : public ChangeCapacityObj {
public:
    explicit WaterStorageObj(Farm* farm);
    ~WaterStorageObj() override;

    // The base record, then u32 1, the auto-fill timer and the shortage flag.
    void save(io::OStream& s) const override;
    // A record whose first value is 0 or less is the base record alone; the timer then
    // starts at auto_fill_delay.
    void load(io::IStream& s) override;
    void on_levels_loaded() override;
    void on_hover_begin() override;
    void on_hover_end() override;
    // The frame step.
    void on_update(float dt) override;

    // One unit bought on the field: the water price times water_price_multipler.
    int water_price() const;
    // p units of money (at least 1) with the surcharge: water_price_multipler × p + 0.5.
    int price_with_surcharge(int p) const;
    int capacity() const;
    // The farm's water items reach the capacity (or there is no farm).
    bool is_full() const;
    int water_count() const;
    void update_progress();
    void refresh_count_text();
    void on_inventory_changed(InventoryManager& manager);
    void attach_to_field(fw::Control& field);
    void attach_to_shop(fw::Control& parent);
    void refresh_cant_buy();
    void buy_water_in_field();
    void open_buy_water_screen();
    void report_no_money();

    ChangeCapacityCountControl* count_control() const { return count_control_.get(); }
    bool shortage_shown() const { return shortage_shown_; }
    float auto_fill_timer() const { return auto_fill_timer_; }
    bool auto_fill_mode() const { return auto_fill_mode_; }
    float auto_fill_delay() const { return auto_fill_delay_; }
    float water_price_multipler() const { return water_price_multipler_; }

private:
    void make_count_control();
    bool in_shop() const;
    InventoryManager* inventory() const;

    std::shared_ptr<ChangeCapacityCountControl> count_control_;
    std::shared_ptr<fw::FwPropertyHolder> common_holder_;
    std::shared_ptr<fw::FwPropertyHolder> levels_holder_;
    float water_price_multipler_ = 1.0f;
    bool shortage_shown_ = false;
    bool auto_fill_mode_ = false;
    float auto_fill_delay_ = 10.0f;
    float auto_fill_timer_ = 10.0f;
    std::shared_ptr<screens::Screen> buy_water_screen_;
    int listener_id_ = -1;
};

// Units of water the farm's plants still need before the day ends.
int water_needed_today(Farm& farm);
// One unit at the current location's water price, at least 1, with the trade skill.
int base_water_price(Game& game);
// The water count of the manager differs from the current farm's water capacity.
bool water_not_full(Game& game, InventoryManager& manager);
// price × skill "buy_goods" × the difficulty's buy factor + 0.5, truncated.
int shop_buy_price(const Game* game, int price);

}  // namespace kolta::verdane

#pragma once
// The farm's product storage, "product_storage": it holds the farm's products and bug
// items against the capacity of its bought levels, enlarged by the game's
// product-capacity bonus, spreads them over its levels for the display, shows its count
// control on the field when it is within 5 units of full (with a button that sells one
// product) and, with the Warnings option on, the farm's full-barn sign while it is full
// (it blinks as the barn fills and names the next level, its places and price). Once it
// has filled, the farm shop offers its next level. It leads to the bouquets screen from
// the shop. Main thread only.
#include <memory>

#include "verdane/shop/change_capacity_obj.h"

namespace kolta::verdane {

class ChangeCapacityCountControl;
class InventoryManager;
class StorageFullSignControl;

class ProductStorageObj : public ChangeCapacityObj {
public:
    explicit ProductStorageObj(Farm* farm);
    ~ProductStorageObj() override;

    void on_hover_begin() override;
    void on_hover_end() override;
    // The frame step.
    void on_update(float dt) override;

    int capacity() const;
    int stored_count() const;
    bool is_full() const { return stored_count() >= capacity(); }
    void update_progress();
    void refresh_count_text();
    void on_inventory_changed(InventoryManager& manager);
    void attach_to_field(fw::Control& field);
    void attach_to_shop(fw::Control& parent);
    void sell_one();
    void request_bouquets_screen();
    // Where gathered products and bug items fly: the top middle of the first bought level
    // with room, of the last when all are full; the building's centre without levels.
    PointI gather_point() const;

    ChangeCapacityCountControl* count_control() const { return count_control_.get(); }
    // On the field: the sign that says the barn is full; null before attach_to_field.
    StorageFullSignControl* full_sign() const { return full_sign_.get(); }
    // The sign's words: the barn is full, and the next level to buy when there is one.
    std::wstring full_words() const;

private:
    void make_count_control();
    // A level's share of the capacity: its max_capacity with the bonus.
    int share(int max_capacity) const;
    float bonus() const;

    std::shared_ptr<ChangeCapacityCountControl> count_control_;
    std::shared_ptr<StorageFullSignControl> full_sign_;
    // The sign has come up for this filling of the barn.
    bool full_told_ = false;
    int listener_id_ = -1;
};

// False with the mark "cant_sell_items"; true with bouquet items or stored units.
bool can_sell_products(Game& game, InventoryManager& manager);
// price × skill "sell_goods" × the difficulty's sell factor + 0.5, truncated.
int shop_sell_price(const Game* game, int price);

}  // namespace kolta::verdane

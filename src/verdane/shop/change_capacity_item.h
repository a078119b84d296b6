#pragma once
// The inventory item of a storage building's levels: adding one to the game's inventory
// raises the building's level. It prices the next level, is full when the building is at
// its highest level and, counted by name, counts as the building's level. The water
// tank, the product storage and the well each have their item; the building is the one
// of the game's current farm. Saved with the inventory. Main thread only.
#include <memory>
#include <string>

#include "verdane/game/items/inventory_item.h"

namespace kolta::verdane {

class ChangeCapacityObj;
class GameHolder;

class ChangeCapacityItem : public InventoryItem {
public:
    ChangeCapacityItem() = default;
    ChangeCapacityItem(std::shared_ptr<GameHolder> holder, const std::string& name);
    ~ChangeCapacityItem() override;

    // u32 0, the base block, the game holder as a shared reference, name, kind.
    void save(io::OStream& s) const override;
    // Any version.
    void load(io::IStream& s) override;

    // The next level's price as the building states it (the trade skill and difficulty
    // are in it already).
    int base_buy_price() const override;
    int base_sell_price() const override { return 0; }
    std::string name() const override { return name_; }
    std::string kind() const override { return kind_; }
    // Raises the building's level.
    void on_added(Game* game) override;
    bool is_farm_item() const override { return true; }
    // The building cannot take another level.
    bool is_full(Game* game) const override;
    bool is_available(Game* game) const override;
    bool has_own_count() const override { return true; }
    // The building's level.
    int own_count() const override;

    // Null without a game or a current farm.
    virtual ChangeCapacityObj* building() const = 0;
    std::shared_ptr<GameHolder> game_holder() const { return holder_; }

protected:
    Game* game() const;

private:
    std::shared_ptr<GameHolder> holder_;
    std::string name_;
    std::string kind_;
};

class WaterStorageObjItem : public ChangeCapacityItem {
public:
    using ChangeCapacityItem::ChangeCapacityItem;
    std::shared_ptr<InventoryItem> clone() const override;
    ChangeCapacityObj* building() const override;
};

class ProductStorageObjItem : public ChangeCapacityItem {
public:
    using ChangeCapacityItem::ChangeCapacityItem;
    std::shared_ptr<InventoryItem> clone() const override;
    ChangeCapacityObj* building() const override;
};

class WellObjItem : public ChangeCapacityItem {
public:
    using ChangeCapacityItem::ChangeCapacityItem;
    std::shared_ptr<InventoryItem> clone() const override;
    ChangeCapacityObj* building() const override;
};

}  // namespace kolta::verdane

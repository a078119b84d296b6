#pragma once
// The base of everything the player owns or collects: products, water, weapons, items
// that bugs drop, prizes, quest items, plants and bought storage levels. An item names
// itself by a name and a kind, states its base prices and answers what the inventories,
// the shops and the game ask of every item. Items are shared: an item in an inventory
// list may also be held by a farm list, a controller or a bouquet. Main thread only.
#include <memory>
#include <string>

#include "kolta/io/object.h"

namespace kolta::verdane {

class CharacterSkills;
class Game;

class InventoryItem : public io::Object {
public:
    ~InventoryItem() override = default;

    // The base block: u32 version 0 and the removed flag as one byte. Every kind writes
    // its own u32 version before or after it (as its form says), then its own fields.
    void save(io::OStream& s) const override;
    // Reads the version (any) and the flag.
    void load(io::IStream& s) override;

    // The price of one item before the trade skills and the difficulty.
    virtual int base_buy_price() const = 0;
    virtual int base_sell_price() const = 0;
    // The name is also the configuration key; items of one name are interchangeable.
    virtual std::string name() const = 0;
    // The key of its inventory: "product", "water", "weapon", "bug_item", "dropped_item",
    // "quest_item", "vegetation", the storage levels' own kinds.
    virtual std::string kind() const = 0;
    // A fresh item of the same class and name, configured as a new one.
    virtual std::shared_ptr<InventoryItem> clone() const = 0;
    // Called by an inventory that has an owning game right after the item was added.
    virtual void on_added(Game* game) {}
    // Called on every item of an inventory manager when a farm day starts.
    virtual void on_start_day(Game* game) {}
    // Not null: an inventory keeps at most one item of this id per name, the newest.
    virtual const char* exclusive_id() const { return nullptr; }
    // True: it lives in the current farm's inventory manager; false: in the game-wide one.
    virtual bool is_farm_item() const { return false; }
    // No room for one more of its kind (the storage that would take it is full).
    virtual bool is_full(Game* game) const { return false; }
    virtual bool is_available(Game* game) const { return true; }
    // Whether the number of such items is a count the item keeps itself (storage levels)
    // rather than the number of entries in its inventory; and that count.
    virtual bool has_own_count() const { return false; }
    virtual int own_count() const { return 0; }

    // Code that uses an item up marks it removed and has the game clean the inventories,
    // which then drop it; adding it to an inventory clears the flag.
    void mark_removed() { removed_ = true; }
    void clear_removed() { removed_ = false; }
    bool is_removed() const { return removed_; }

private:
    bool removed_ = false;
};

// What the player pays for one item: the base buy price times the skill "buy_goods" of
// the skills and the current difficulty's buy_price factor, rounded half up.
int buy_price(const InventoryItem& item, const CharacterSkills& skills);
// What the player receives for one: the same with "sell_goods" and the sell_price factor.
int sell_price(const InventoryItem& item, const CharacterSkills& skills);

}  // namespace kolta::verdane

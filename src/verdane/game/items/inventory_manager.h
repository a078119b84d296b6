#pragma once
// The player's belongings, sorted by kind and then by name. Each farm has one manager for
// what lies on it (products, water, plants, storage levels, gathered bug items); the game
// state has one for everything else (weapons, prizes, quest items). Items leave an
// inventory by count (remove) or, once marked removed, at the next clean. Main thread only.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "verdane/game/items/inventory_item.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Game;

// The items of one kind: per item name the list of items of that name, oldest first.
class Inventory {
public:
    using ItemList = std::list<std::shared_ptr<InventoryItem>>;
    using NameMap = std::map<std::string, ItemList>;

    // The number of items of every name, removed ones included until the next clean;
    // recounted only after a change.
    int items_count() const;
    // Clears the item's removed flag and files it under its name; an item with an
    // exclusive id takes the place of the first one of its name with the same id. The
    // owning game, when there is one, hears of it through the item's on_added.
    void add(std::shared_ptr<InventoryItem> item);
    // Takes up to n items of the item's name, oldest first, and marks each removed; the
    // number taken.
    int remove(const InventoryItem& item, int n);
    // The entry of the item's name that is this very item; empty when absent.
    std::shared_ptr<InventoryItem> find(const InventoryItem& item) const;
    // Drops every item marked removed and every name left without items; true if any
    // item was dropped.
    bool clean();
    // Files again the items whose name changed since they were added (an upgraded plant).
    void regroup();
    // Every item's on_start_day with the owner; items may change the inventory meanwhile.
    void start_day();

    // The lists by name, for callers that list what there is of each name.
    const NameMap& items() const { return items_; }
    Game* owner() const { return owner_; }
    void set_owner(Game* owner) { owner_ = owner; }

    // u32 version 0, the u32 number of names, then per name in order the name and its
    // items as a list of shared references.
    void write(io::OStream& s) const;
    // Replaces the lists. Counts are checked against the bytes left and a missing item
    // fails the stream; what is read is dirty.
    void read(io::IStream& s);

private:
    Game* owner_ = nullptr;
    NameMap items_;
    mutable int total_ = 0;
    mutable bool dirty_ = true;
};

class InventoryManager {
public:
    using Listener = std::function<void(InventoryManager&)>;

    explicit InventoryManager(Game* owner);
    // A manager is not copied: this throws "NOT IMPLEMENTED".
    InventoryManager(const InventoryManager& other);
    InventoryManager& operator=(const InventoryManager&) = delete;
    ~InventoryManager();

    // The kind's inventory, its owner set to this manager's; null for an unknown kind.
    Inventory* items(const std::string& kind);
    // The number of items of the item's kind and name; 0 when either is unknown.
    int items_count(const InventoryItem& item) const;
    // Into its kind's inventory (made when missing); then the listeners hear of it.
    void add(std::shared_ptr<InventoryItem> item);
    // Inventory::remove in the item's kind; the listeners hear of it when any went.
    int remove(const InventoryItem& item, int n);
    // Inventory::clean on every kind; the listeners hear of it once when any item went.
    void clean();
    void start_day();
    std::shared_ptr<InventoryItem> find(const InventoryItem& item) const;
    // A fresh empty inventory for the kind, made when missing.
    void reset_kind(const std::string& kind);

    // Listeners are called with the manager after each change, in the order they were
    // added; ids count up from 0.
    int add_listener(Listener listener);
    void remove_listener(int id);

    Game* owner() const { return owner_; }
    // The inventories by kind.
    const std::map<std::string, Inventory>& inventories() const;

private:
    friend io::OStream& operator<<(io::OStream& s, const InventoryManager& manager);
    friend io::IStream& operator>>(io::IStream& s, InventoryManager& manager);

    struct Impl;
    void notify();

    std::unique_ptr<Impl> impl_;
    Game* owner_;
};

// u32 version 0, the u32 number of kinds, then per kind in order the kind and its
// inventory. Listeners, owners and cached counts are not saved.
io::OStream& operator<<(io::OStream& s, const InventoryManager& manager);
// Replaces the inventories (the listeners stay) once the whole record has read; the first
// item of every name becomes that name's prototype in the owning game's catalogue.
io::IStream& operator>>(io::IStream& s, InventoryManager& manager);

}  // namespace kolta::verdane

#pragma once
// The items of one owner (a farm, the game) in lists by item name.
#include <list>
#include <map>
#include <memory>
#include <string>

#include "verdane/game/items.h"

namespace kolta::verdane {

class InventoryManager {
public:
    using ItemList = std::list<std::shared_ptr<InventoryItem>>;

    // Gives the name an empty list (kept when it has one).
    void add_kind(const std::string& name) { lists_[name]; }
    bool has_kind(const std::string& name) const { return lists_.count(name) != 0; }
    ItemList& items(const std::string& name) { return lists_[name]; }
    int items_count(const std::string& name) const;
    // Items of the kind over every list.
    int kind_count(const std::string& kind) const;
    void add(std::shared_ptr<InventoryItem> item);
    // Drops every item marked gone.
    void remove_gone();
    // Files every item again under its present item name (a plant that changed kind).
    void regroup();
    void start_day() {}

    // u32 version 0, the number of lists, then per list its name and its items as a list
    // of shared references.
    void write(io::OStream& s) const;
    // Replaces the lists; a damaged record fails the stream with the lists read so far.
    void read(io::IStream& s);

private:
    std::map<std::string, ItemList> lists_;
};

}  // namespace kolta::verdane

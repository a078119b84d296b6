#pragma once
// The game's registry and factory of inventory items by name: one prototype per name,
// and a new item of a name is a fresh clone of its prototype. The registry is rebuilt
// from the configuration when a game is set up or read (plant kinds, products, the
// current location's bug items, weapons, water), topped up with a location's bug items
// when the location changes, extended with quest items at run time and kept in the
// game's saved record. Main thread only.
#include <map>
#include <memory>
#include <string>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;
class GameHolder;
class InventoryItem;

class ItemCreator {
public:
    explicit ItemCreator(Game* game = nullptr);
    ~ItemCreator();
    ItemCreator(const ItemCreator&) = delete;
    ItemCreator& operator=(const ItemCreator&) = delete;

    void set_game(Game* game) { game_ = game; }

    // Empties the registry and registers, in this order: the plant kinds of
    // "root/vegetations", the products of "root/products" and the current location's
    // "dropped_bug_items" (each list stays bound: a design-mode edit registers the new
    // names), the weapons of the items file and water. A later name replaces an earlier
    // one: a name that is both a plant kind and a product is the product.
    void register_kinds(const std::shared_ptr<GameHolder>& holder);
    // The item becomes the prototype of its name, replacing an earlier one.
    void register_item(const std::shared_ptr<InventoryItem>& prototype);
    bool item_registered(const std::string& name) const;
    // A clone of the prototype; null for an unknown name.
    std::shared_ptr<InventoryItem> create_item(const std::string& name) const;
    // The prototype itself; null for an unknown name.
    std::shared_ptr<InventoryItem> prototype(const std::string& name) const;
    // Registers the location's bug items; the other kinds keep their location.
    void set_location(const std::string& location);

    const std::map<std::string, std::shared_ptr<InventoryItem>>& registry() const { return registry_; }

    // u32 version 0, the count, then per name in order the name and the prototype as a
    // shared reference.
    void write(io::OStream& s) const;
    // Stored prototypes replace configured ones of the same name; configured names the
    // record does not hold stay. The count may follow the marker -2. A damaged record
    // (count beyond the bytes left, a failed entry) fails the stream and leaves the
    // registry as it was.
    void read(io::IStream& s);

private:
    std::string current_location() const;
    void register_vegetations(const std::string& list);
    void register_products(const std::string& list);
    void register_bug_items(const std::string& list, const std::string& location);
    void bind_location(const std::string& location);

    std::map<std::string, std::shared_ptr<InventoryItem>> registry_;
    std::shared_ptr<fw::FwPropertyHolder> vegetations_;
    std::shared_ptr<fw::FwPropertyHolder> location_;
    std::shared_ptr<fw::FwPropertyHolder> products_;
    Game* game_ = nullptr;
};

}  // namespace kolta::verdane

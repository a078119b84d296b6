#pragma once
// The game's factory of inventory items by kind name: water, the plants the game starts
// with, and the quest items the game asks for. It follows the current location, which
// the items it makes belong to. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class GameHolder;
class InventoryItem;

class ItemCreator {
public:
    using Creator = std::function<std::shared_ptr<InventoryItem>(const std::string& location)>;

    // Registers the kinds every game knows: water and the starting plants.
    void register_kinds(const std::shared_ptr<GameHolder>& holder);
    // A name registered again replaces the earlier creator.
    void register_item(const std::string& name, Creator creator);
    // The item becomes the prototype of its name: new ones are its clones.
    void register_item(const std::shared_ptr<InventoryItem>& prototype);
    bool item_registered(const std::string& name) const { return creators_.count(name) != 0; }
    // A new item of the kind for the current location; null for an unknown kind.
    std::shared_ptr<InventoryItem> create_item(const std::string& name) const;
    void set_location(const std::string& location) { location_ = location; }
    const std::string& location() const { return location_; }

    // u32 version 0 and the location.
    void write(io::OStream& s) const;
    void read(io::IStream& s);

private:
    std::map<std::string, Creator> creators_;
    std::string location_;
    std::shared_ptr<GameHolder> holder_;
};

}  // namespace kolta::verdane

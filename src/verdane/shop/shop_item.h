#pragma once
// The farm shop's items as the game's actions see them: an item sells an inventory item
// (a storage building's item for the capacity items) or none (decorations). The shop
// registers its look-up of items by name; until it does, no name is known.
#include <functional>
#include <memory>
#include <string>

namespace kolta::verdane {

class InventoryItem;

class ShopItem {
public:
    virtual ~ShopItem() = default;
    // Empty for an item that sells none.
    virtual std::shared_ptr<InventoryItem> inventory_item() const = 0;
};

// A new copy of the item registered under the name; null for an unknown name.
using ShopItemFinder = std::function<std::shared_ptr<ShopItem>(const std::string& name)>;
void set_shop_item_finder(ShopItemFinder finder);
std::shared_ptr<ShopItem> find_shop_item(const std::string& name);

}  // namespace kolta::verdane

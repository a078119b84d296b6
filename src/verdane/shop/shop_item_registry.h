#pragma once
// The running game's table of shop items: a prototype per name, "water_storage",
// "product_storage", "well" and "ridges" from the start, decorations adding their own.
// A look-up hands out a fresh, refreshed copy, never the prototype, so that every shop
// screen works on items of its own. Main thread only.
#include <map>
#include <memory>
#include <string>

namespace kolta::verdane {

class Game;
class ShopItem;

class ShopItemRegistry {
public:
    explicit ShopItemRegistry(Game* game);
    ~ShopItemRegistry();
    ShopItemRegistry(const ShopItemRegistry&) = delete;
    ShopItemRegistry& operator=(const ShopItemRegistry&) = delete;

    // A refreshed copy of the prototype. An unknown name, or a name whose prototype is
    // empty, shows the "Error" box "Not found shop item:\"<name>\"" and gives null.
    std::shared_ptr<ShopItem> find(const std::string& name) const;
    // Replaces what was under the name.
    void set(const std::string& name, std::shared_ptr<ShopItem> item);
    // An unknown name changes nothing.
    void erase(const std::string& name);
    // Erases the name's entry only while it is that item: an owner leaves a namesake's
    // entry alone.
    void erase(const std::string& name, const ShopItem* only);
    // The prototype under the name; null when unknown.
    std::shared_ptr<ShopItem> prototype(const std::string& name) const;
    bool contains(const std::string& name) const;
    std::size_t size() const { return items_.size(); }

private:
    std::map<std::string, std::shared_ptr<ShopItem>> items_;
};

// The "Error" box of the shop (logged; shown where a display is available).
void show_shop_error(const std::string& text);

}  // namespace kolta::verdane

#pragma once
// The global shop's permanent bonuses of a player: one item per name of "items_names" at
// the list's path in the "global_shop" database ("root/game/global_shop_items"). An item
// once bought stays bought in the profile; a saved list replaces the configured one, so a
// profile keeps exactly the items it was saved with. Prices, bonuses and conditions come
// from the configuration and arrive with the global shop screens.
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

inline constexpr const char* global_shop_manager_id = "global_shop";

class GlobalShopItem : public io::Object {
public:
    // Empty, before a saved item is read into it.
    GlobalShopItem() = default;
    GlobalShopItem(std::string path, std::string name) : name_(std::move(name)), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool is_bought() const { return bought_; }

    // u32 version 0, path, name and the bought flag as a byte; any version reads as 0.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    std::string name_;
    std::string path_;
    bool bought_ = false;
};

class GlobalShopItemsManager : public io::Object {
public:
    // Empty, before a saved list is read into it.
    GlobalShopItemsManager();
    // Builds the items that the configuration lists, none bought.
    explicit GlobalShopItemsManager(std::string path);
    ~GlobalShopItemsManager() override;
    GlobalShopItemsManager(const GlobalShopItemsManager&) = delete;
    GlobalShopItemsManager& operator=(const GlobalShopItemsManager&) = delete;

    // In list order.
    const std::vector<std::shared_ptr<GlobalShopItem>>& items() const { return items_; }
    const std::string& path() const { return path_; }

    // u32 version 0, path, a u32 count and a shared reference per item.
    void save(io::OStream& s) const override;
    // Reads the path, builds the configured items, then replaces them by the saved ones;
    // a failed reference ends the list, keeping the items read before it.
    void load(io::IStream& s) override;

private:
    void init_properties();
    void on_items_names_changed(const std::string& list);

    std::vector<std::shared_ptr<GlobalShopItem>> items_;
    std::string path_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane

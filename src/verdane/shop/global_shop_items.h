#pragma once
// The global shop's permanent bonuses of a player: one item per name of "items_names" at
// the list's path in the "global_shop" database ("root/game/global_shop_items"). An item
// has prices in the money of one or more locations, bonuses of sixteen kinds that add to
// the running game's GameBonuses, and conditions that the shop screens test. An item once
// bought stays bought in the profile; a saved list replaces the configured one, so a
// profile keeps exactly the items it was saved with. Prices, bonuses and conditions are
// read again from the configuration whenever an item is built or loaded. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"
#include "kolta/text_params.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Game;

inline constexpr const char* global_shop_manager_id = "global_shop";

class GlobalShopItem : public io::Object {
public:
    // The bonus kinds an item can give, in the order the editor offers them.
    static const std::vector<std::string>& bonus_kinds();

    // Empty, before a saved item is read into it.
    GlobalShopItem();
    // Reads the item's configuration at once.
    GlobalShopItem(std::string path, std::string name, Game* game = nullptr);
    ~GlobalShopItem() override;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool is_bought() const { return bought_; }
    // Location to price, in byte-wise location order.
    const std::map<std::string, int>& prices() const { return prices_; }
    // Bonus kind to its value written with two decimals ("0.10"), in kind order.
    const std::map<std::string, std::string>& bonuses() const { return bonuses_; }
    // The property paths of the item's conditions, in configuration order.
    const std::vector<std::string>& condition_paths() const { return condition_paths_; }

    void set_game(Game* game) { game_ = game; }
    Game* game() const { return game_; }
    // Every location's money is at least its price; an item without prices always is.
    bool can_afford() const;
    // Takes every price, marks the item bought, adds its bonuses to the game and posts
    // "global_item_buy&name=". An item already bought, one the player cannot afford, or
    // one without a game is refused and nothing changes; false then.
    bool buy();
    // Adds the bonuses of a bought item to the game's record; nothing when not bought.
    void apply_bonuses(Game& game) const;

    std::string name_text_path() const { return "root/global_shop_items/" + name_ + "/@name"; }
    std::string desc_text_path() const { return "root/global_shop_items/" + name_ + "/@desc"; }
    std::string image_folder() const { return "data/global_shop_items/" + name_; }
    // "%kind%" of every bonus as whole per cent (0.15 shows "15").
    const TextParams& description_params();

    // u32 version 0, path, name and the bought flag as a byte; any version reads as 0. A
    // name that is not plain or a path that climbs ("..", "\\") fails the stream.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void init_properties();
    void on_bonus_changed(const std::string& list);
    void on_price_count_changed(int count);
    void on_condition_count_changed(int count);

    Game* game_ = nullptr;
    std::string name_;
    std::string path_;
    bool bought_ = false;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::vector<std::shared_ptr<fw::FwPropertyHolder>> bonus_holders_;
    std::map<std::string, std::string> bonuses_;
    std::vector<std::string> condition_paths_;
    std::map<std::string, int> prices_;
    TextParams description_params_;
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

    // Hands the game to every item.
    void set_game(Game* game);
    // The bonuses of every bought item, in list order.
    void apply_bonuses(Game& game) const;
    // Buys the first item of that exact name; false when there is none or it is refused.
    bool buy(const std::string& name);
    // Fewer price entries first; equal counts by their (location, price) entries compared
    // in order. A strict weak order: items that compare equal keep their list order.
    static bool item_order(const GlobalShopItem& a, const GlobalShopItem& b);
    void sort_items();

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
    Game* game_ = nullptr;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane

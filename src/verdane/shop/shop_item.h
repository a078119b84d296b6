#pragma once
// An offer of the farm shop: ridges and the plants on them, the next level of a storage
// building, a decoration's next level. A shop item is drawn among the ridges of the shop
// screen in depth order, answers the mouse and the questions of the shop's controls
// (title, price, icon, description, whether something is on offer) and carries out its
// own purchase. The registry hands out copies of its prototypes; the shop control owns
// the copies of the open shop and drives them through ShopItemList, which holds the
// order in which they are filled, updated, hovered and clicked. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "verdane/farm/farm_types.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {
class Control;
}

namespace kolta::verdane {

class Game;
class InventoryItem;
class ShopItemHost;

class ShopItem {
public:
    virtual ~ShopItem() = default;

    virtual int depth_key() const = 0;
    virtual void draw(Fw::Graphics& g) = 0;
    // Once per frame; true when the item changed its look. Caches the depth key.
    virtual bool update(float dt);
    virtual void on_mouse_move(const PointI& p) {}
    // The first call of a left click; true: the item handled it and nothing more happens.
    virtual bool on_click(ShopItemHost* control) { return false; }
    virtual void buy() {}
    // Recomputes cached texts and prices; every copy the registry hands out gets it.
    virtual void refresh() {}
    // Once, when the shop control takes the item into its list.
    virtual void attach(ShopItemHost* control) {}
    // The shop lists the item for the location only when this holds.
    virtual bool is_available(Game* game) { return true; }
    virtual const std::wstring& title() = 0;
    virtual int price() = 0;
    virtual bool has_offer() { return false; }
    virtual std::shared_ptr<Fw::Image> icon() = 0;
    virtual bool has_preview() { return false; }
    virtual void draw_preview(Fw::Graphics* g, const PointI& at) {}
    virtual const std::wstring& description() = 0;
    // A click on a locked item is ignored.
    virtual bool is_locked() = 0;
    virtual bool is_upgrade() { return false; }
    // The shop control knows the ridges item by the exact kind "ridge".
    virtual std::string kind() = 0;
    // A control to show in the pop-up in place of the standard buy control; null for none.
    virtual fw::Control* click_control() { return nullptr; }
    virtual bool hit_test(const PointI& p) { return false; }
    virtual std::shared_ptr<ShopItem> clone() const = 0;
    // 1 normal, 7 buy, 8 sell, 11 upgrade, 14 use.
    virtual int cursor() = 0;
    // What the item sells; the catalogue action "add_shop_items" gives copies of it.
    virtual std::shared_ptr<InventoryItem> inventory_item() const { return nullptr; }
    virtual void on_mouse_enter() {}
    virtual void on_mouse_leave() {}

    void hover();
    void unhover();
    bool is_hovered() const { return hovered_; }
    int cached_depth() const { return depth_cache_; }

protected:
    void cache_depth() { depth_cache_ = depth_key(); }

private:
    bool hovered_ = false;
    int depth_cache_ = 0;
};

// The texts of the standard buy pop-up.
struct BuyPopup {
    std::wstring title;
    std::wstring price_text;
    std::wstring description;
    // The money of the current location is at least the price.
    bool buy_enabled = false;
    // Where the pop-up grows out of.
    PointI from;
};

// What the shop's items and its item list ask of the shop's control (ShopControl in
// the widgets, a recording host in tests).
class ShopItemHost {
public:
    virtual ~ShopItemHost() = default;
    // The control the items put their panels on; null while there is none.
    virtual fw::Control* panel_parent() { return nullptr; }
    virtual void set_cursor(int kind) {}
    virtual void redraw() {}
    virtual void open_buy_popup(ShopItem& item, const BuyPopup& popup) {}
    virtual void open_click_control(ShopItem& item, fw::Control& control, const PointI& from) {}
    // A click on an item with nothing to show: an open pop-up goes at once.
    virtual void drop_popup() {}
    // The item click from its second step, for the items' own buy buttons.
    virtual void item_click(ShopItem& item, const PointI& p) {}
};

// The items of the open shop and the order in which the shop control drives them.
class ShopItemList {
public:
    using Finder = std::function<std::shared_ptr<ShopItem>(const std::string& name)>;

    ShopItemList(ShopItemHost& control, Game& game);

    // Empties the list; then, in order, a copy of every name the finder knows whose
    // is_available holds is appended and attached. The first of kind "ridge" is the ridges item.
    void fill(const std::vector<std::string>& names, const Finder& find);
    // update on every item in list order.
    void update(float dt);
    void mouse_move(const PointI& p);
    void left_press(const PointI& p);
    // The click from its second step: on_click, the lock, then the pop-up.
    void click(ShopItem& item, const PointI& p);

    // The first item whose hit test holds; null for none.
    ShopItem* item_at(const PointI& p);
    ShopItem* hovered() const { return hovered_; }
    ShopItem* ridges_item() const { return ridges_; }
    const std::vector<std::shared_ptr<ShopItem>>& items() const { return items_; }

private:
    ShopItemHost& control_;
    Game& game_;
    std::vector<std::shared_ptr<ShopItem>> items_;
    ShopItem* hovered_ = nullptr;
    ShopItem* ridges_ = nullptr;
};

// The shop's list of item names for a location: the attribute "items" of
// "root/locations/<location>/farm/shop/buy" in "xml/locations/<location>.xml", or,
// without it, the text of its child "items".
std::vector<std::string> shop_item_names(const std::string& location);

// A new copy of the item registered under the name; null for an unknown name. The game
// plugs its registry in here.
using ShopItemFinder = std::function<std::shared_ptr<ShopItem>(const std::string& name)>;
void set_shop_item_finder(ShopItemFinder finder);
std::shared_ptr<ShopItem> find_shop_item(const std::string& name);

}  // namespace kolta::verdane

#pragma once
// The shop item that sells the next level of a storage building. On the shop screen it
// stands in for its building: it draws the bought levels in the shop's depth order, lets
// a newly bought level blink, is hit on those levels, and offers the next level while the
// building can take one and the game holds the mark "<building>_<level + 1>". A purchase
// takes the money (half on a lucky roll of the cheap-buy perk), hands a fresh capacity
// item to the game, which raises the building's level, and reports
// "change_capacity_buy&name=<location>_<building>_<level>". The tank, the storage and
// the well each have their item. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "properties/fw_property_holder.h"
#include "verdane/shop/shop_item.h"

namespace kolta::fw::a3d {
class AnimationRender;
}
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class ChangeCapacityItem;
class ChangeCapacityObj;

// The farm shop's name of a building's level ("Barn, level 2"): the skin text of level n
// when the building names each level, of level 1 otherwise, with the level on offer in it.
std::wstring capacity_level_title(const ChangeCapacityObj& building, const std::string& location, int n);

class ChangeCapacityShopItem : public ShopItem {
public:
    struct LevelEntry {
        std::shared_ptr<fw::a3d::AnimationRender> render;
        int sort_index = 0;
        int level = 0;
    };

    ChangeCapacityShopItem(Game* game, const std::string& name);
    ~ChangeCapacityShopItem() override;

    int depth_key() const override;
    bool update(float dt) override;
    void draw(Fw::Graphics& g) override;
    void buy() override;
    void refresh() override;
    bool is_available(Game* game) override;
    const std::wstring& title() override { return title_; }
    int price() override;
    bool has_offer() override;
    std::shared_ptr<Fw::Image> icon() override { return icon_; }
    const std::wstring& description() override { return description_; }
    bool is_locked() override;
    bool hit_test(const PointI& p) override;
    int cursor() override;
    std::shared_ptr<InventoryItem> inventory_item() const override;

    // The building whose next level is sold (the current farm's); null without one.
    virtual ChangeCapacityObj* building() const = 0;
    virtual ChangeCapacityObj* target_building() const { return building(); }
    virtual std::shared_ptr<ChangeCapacityItem> make_inventory_item() const = 0;

    const std::string& name() const { return name_; }
    Game* game() const { return game_; }
    bool was_hit() const { return was_hit_; }
    bool sold_out() const { return sold_out_; }
    bool refresh_pending() const { return refresh_pending_; }
    const std::string& location() const { return location_; }
    const std::vector<LevelEntry>& levels() const { return levels_; }
    float blink_time_left() const { return blink_time_left_; }
    bool blink_on() const { return blink_on_; }
    // Whether the draw shows the building's current level now.
    bool current_level_shown() const { return blink_time_left_ == 0.0f || blink_on_; }

protected:
    // "<prefix>_" with the level on offer when there is one.
    std::string kind_with_level(const std::string& prefix);

private:
    void make_icon();
    // The level's main animation at the end of its play, drawn into a picture of its box;
    // null without one.
    static std::shared_ptr<Fw::Image> level_picture(ChangeCapacityObj& building, int level);

    Game* game_;
    std::wstring title_;
    std::wstring description_;
    std::shared_ptr<Fw::Image> icon_;
    bool was_hit_ = false;
    bool sold_out_ = false;
    std::string name_;
    bool refresh_pending_ = false;
    std::string location_;
    std::vector<LevelEntry> levels_;
    float buy_blink_time_ = 2.0f;
    float blink_time_left_ = 0.0f;
    float blink_delay_ = 0.15f;
    float phase_time_left_ = 0.0f;
    bool blink_on_ = false;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

class WaterStorageObjShopItem : public ChangeCapacityShopItem {
public:
    using ChangeCapacityShopItem::ChangeCapacityShopItem;
    bool update(float dt) override;
    // Opens the water purchase screen once the tank has been under the cursor, unless
    // the tank is full or water may not be bought; never the standard pop-up.
    bool on_click(ShopItemHost* control) override;
    void buy() override;
    void attach(ShopItemHost* control) override;
    std::string kind() override { return kind_with_level("water_storage"); }
    std::shared_ptr<ShopItem> clone() const override;
    int cursor() override;
    ChangeCapacityObj* building() const override;
    std::shared_ptr<ChangeCapacityItem> make_inventory_item() const override;

private:
    ShopItemHost* shop_control_ = nullptr;
    std::shared_ptr<screens::Screen> buy_water_screen_;
};

class ProductStorageObjShopItem : public ChangeCapacityShopItem {
public:
    using ChangeCapacityShopItem::ChangeCapacityShopItem;
    bool update(float dt) override;
    // Asks for the bouquets screen when there is something to sell; never the pop-up.
    bool on_click(ShopItemHost* control) override;
    void buy() override;
    void attach(ShopItemHost* control) override;
    std::string kind() override { return kind_with_level("product_storage"); }
    std::shared_ptr<ShopItem> clone() const override;
    int cursor() override;
    ChangeCapacityObj* building() const override;
    std::shared_ptr<ChangeCapacityItem> make_inventory_item() const override;

private:
    ShopItemHost* shop_control_ = nullptr;
};

class WellObjShopItem : public ChangeCapacityShopItem {
public:
    using ChangeCapacityShopItem::ChangeCapacityShopItem;
    bool update(float dt) override;
    void attach(ShopItemHost* control) override { shop_control_ = control; }
    // Locked, with the normal cursor, once the cursor has been on the well.
    bool is_locked() override;
    std::string kind() override { return kind_with_level("well"); }
    std::shared_ptr<ShopItem> clone() const override;
    int cursor() override;
    ChangeCapacityObj* building() const override;
    std::shared_ptr<ChangeCapacityItem> make_inventory_item() const override;

private:
    ShopItemHost* shop_control_ = nullptr;
};

}  // namespace kolta::verdane

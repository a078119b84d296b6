#pragma once
// What scripts may ask of the farm's screens and shop controls, as the game's script
// module binds it under the classes' Lua names ("BouquetsScreen", "TownScreen",
// "ShopScreenFarm", "GlobalMapScreen", "DragBouquetItemControl",
// "SellAllBouquetItemControl", "SellOneBouquetItemControl", "BouquetItems",
// "ShopControl", "RidgesShopItem"). Each screen or control implements its face and
// publishes itself through the script host's globals; the module binds the faces alone,
// so that it needs none of the screens. Main thread only.
#include <memory>

#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::verdane {

class Bouquet;
class BouquetItem;

class BouquetItemsScript {
public:
    virtual ~BouquetItemsScript() = default;
    virtual void remove_item(std::shared_ptr<BouquetItem> item) = 0;
};

class DragBouquetItemControlScript {
public:
    virtual ~DragBouquetItemControlScript() = default;
    virtual std::shared_ptr<BouquetItem> drag_item() const = 0;
    virtual void on_release(const math::Point2<int>& point) = 0;
    // Held weakly: the limit ends when the item goes.
    virtual void set_need_bi(std::shared_ptr<BouquetItem> item) = 0;
    virtual void reset_need_bi() = 0;
    virtual void set_need_bouquet_index(int index) = 0;
    virtual void reset_need_bouquet_index() = 0;
    virtual void set_bouquet_place_index(int index) = 0;
    virtual void reset_bouquet_place_index() = 0;
    virtual void set_drag_item(std::shared_ptr<BouquetItem> item) = 0;
    virtual void reset_drag_state_to_normal() = 0;
};

// The sell-all and sell-one buttons: the control operations scripts use and a hit test.
class SellBouquetItemControlScript {
public:
    virtual ~SellBouquetItemControlScript() = default;
    virtual math::Point2<int> absolute_position() const = 0;
    virtual math::Dimensions2<int> dimensions() const = 0;
    virtual void hide() = 0;
    virtual void show(bool visible) = 0;
    virtual bool inside(const math::Point2<int>& point) const = 0;
};

class BouquetsScreenScript {
public:
    virtual ~BouquetsScreenScript() = default;
    virtual int items_count() const = 0;
    virtual DragBouquetItemControlScript& drag_bouquet_item_control() = 0;
    virtual const BouquetItem* bi_by_index(int index) const = 0;
    virtual SellBouquetItemControlScript& sell_one_bouquet_item_control() = 0;
    virtual BouquetItemsScript* bouquets_items_by_index(int index) = 0;
    virtual int bouquets_items_count() const = 0;
    virtual Bouquet* timed_bouquet() = 0;
    virtual SellBouquetItemControlScript& sell_all_bouquet_item_control() = 0;
    virtual void set_normal_drag_state() = 0;
};

class TownScreenScript {
public:
    virtual ~TownScreenScript() = default;
    virtual bool large_quest_holder() = 0;
    virtual bool large_quest_full_showed() const = 0;
    virtual bool large_quest_on_top_screen() const = 0;
    virtual math::Point2<int> large_quest_holder_position() const = 0;
    virtual math::Dimensions2<int> large_quest_holder_dimensions() const = 0;
};

class RidgesShopItemScript {
public:
    virtual ~RidgesShopItemScript() = default;
    virtual bool have_sell_button() const = 0;
    virtual bool sell_button_visible() const = 0;
    virtual math::Point2<int> sell_button_center_position() const = 0;
};

class ShopControlScript {
public:
    virtual ~ShopControlScript() = default;
    virtual const RidgesShopItemScript* ridges_shop_item() const = 0;
};

class ShopScreenFarmScript {
public:
    virtual ~ShopScreenFarmScript() = default;
    virtual const ShopControlScript& shop_control() const = 0;
};

class GlobalMapScreenScript {
public:
    virtual ~GlobalMapScreenScript() = default;
    virtual int towns_count() = 0;
    virtual math::Point2<int> town_center_position(int index) = 0;
};

}  // namespace kolta::verdane

#pragma once
// The shop item that sells the next level of one decoration. It draws the decoration on
// the shop screen among the ridges and, after a purchase, cross-fades from the old look
// to the new one while the new one shrinks to its size. It is never under the cursor: the
// player buys it from the shop's item list while a next level is on offer (below
// max_level and that level's conditions met). A purchase raises the level, takes the
// money (half on a lucky roll of the cheap-buy perk) and reports
// "decoration_buy&name=<location>_<name>_<level>". Main thread only.
#include <memory>
#include <string>

#include "verdane/shop/shop_item.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class Decoration;

class DecorationShopItem : public ShopItem {
public:
    DecorationShopItem(Decoration* decoration, Game* game, const std::string& name, const std::string& location);
    ~DecorationShopItem() override;

    int depth_key() const override;
    bool update(float dt) override;
    void draw(Fw::Graphics& g) override;
    void buy() override;
    bool is_available(Game*) override { return true; }
    const std::wstring& title() override;
    int price() override;
    bool has_offer() override;
    std::shared_ptr<Fw::Image> icon() override;
    bool has_preview() override { return has_offer(); }
    void draw_preview(Fw::Graphics* g, const PointI& at) override;
    const std::wstring& description() override;
    bool is_locked() override { return false; }
    bool is_upgrade() override;
    std::string kind() override;
    std::shared_ptr<ShopItem> clone() const override;
    int cursor() override { return 1; }
    void attach(ShopItemHost* control) override { shop_control_ = control; }

    Decoration* decoration() const { return decoration_; }
    const std::string& name() const { return name_; }
    const std::string& location() const { return location_; }
    float effect_time_left() const { return effect_time_left_; }
    float buy_effect_time() const { return buy_effect_time_; }
    float buy_effect_zoom() const { return buy_effect_zoom_; }

private:
    Decoration* decoration_;
    Game* game_;
    ShopItemHost* shop_control_ = nullptr;
    std::wstring title_;
    std::wstring description_;
    std::string name_;
    float buy_effect_time_ = 0.5f;
    float effect_time_left_ = 0.0f;
    float buy_effect_zoom_ = 2.0f;
    std::string location_;
    std::shared_ptr<Fw::Image> icon_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::verdane

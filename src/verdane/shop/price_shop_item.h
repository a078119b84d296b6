#pragma once
// A shop item with a small buy panel on the shop screen: a picture for "can buy" or
// "cannot buy", a buy button and the price. The panel's place is the layout node
// "root/locations/<location>/shop_control/click_obj_buttons/<name>"; its picture and
// price follow the money of the current location. Main thread only.
#include <memory>
#include <string>

#include "verdane/shop/shop_item.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class FarmStrButton;
class StaticTextSpotPropFarm;

class PriceShopItem : public ShopItem {
public:
    PriceShopItem(Game* game, const std::string& name);
    // The name is prefix + "_" + suffix.
    PriceShopItem(Game* game, const std::string& prefix, const std::string& suffix);
    ~PriceShopItem() override;

    void set_name(const std::string& name);
    const std::string& name() const { return name_; }
    Game* game() const { return game_; }
    // Makes the panel on the shop control's panel parent (none without one).
    void attach(ShopItemHost* control) override;
    // False while the money is what it was at the last update; else the panel's picture
    // and price are brought up to date.
    bool update(float dt) override;

    fw::StaticImage* panel() const { return panel_.get(); }
    int seen_money() const { return seen_money_; }
    // The picture name the panel shows now: "buy_img" or "cant_buy_img" of the button set.
    std::string panel_image_name(const std::string& fallback_buy, const std::string& fallback_cant);

private:
    std::string panel_path() const;
    void refresh_panel_image(bool with_defaults);

    Game* game_;
    std::string name_;
    std::shared_ptr<fw::StaticImage> panel_;
    std::shared_ptr<FarmStrButton> buy_button_;
    std::shared_ptr<StaticTextSpotPropFarm> price_label_;
    std::shared_ptr<fw::PropertyControlHolder> panel_holder_;
    std::shared_ptr<fw::FwPropertyHolder> button_set_;
    int seen_money_ = 0;
};

}  // namespace kolta::verdane

#include "verdane/shop/price_shop_item.h"

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/farm_text_controls.h"

namespace kolta::verdane {

namespace {

std::wstring price_text(int price, bool separated) {
    TextParams params;
    params.set(L"%price%", separated ? delimiter_int(price) : std::to_wstring(price));
    return shop_text("root/shop_screen_farm/price/@text", params);
}

}  // namespace

PriceShopItem::PriceShopItem(Game* game, const std::string& name) : game_(game), name_(name) {
    seen_money_ = game_ ? game_->money() : 0;
}

PriceShopItem::PriceShopItem(Game* game, const std::string& prefix, const std::string& suffix)
    : PriceShopItem(game, prefix + "_" + suffix) {}

PriceShopItem::~PriceShopItem() = default;

std::string PriceShopItem::panel_path() const {
    const std::string location = game_ ? game_->current_location() : std::string();
    return "root/locations/" + location + "/shop_control/click_obj_buttons/" + name_;
}

void PriceShopItem::set_name(const std::string& name) {
    name_ = name;
    if (!fw::property_manager(fw::common_property_manager_id)) return;
    fw::FwPropertyHolder holder(panel_path(), true);
    holder.point_value("position", {0, 0});
    holder.dimensions_value("dimensions", {0, 0});
    if (panel_) panel_holder_ = std::make_shared<fw::PropertyControlHolder>(*panel_, panel_path(), true);
}

std::string PriceShopItem::panel_image_name(const std::string& fallback_buy, const std::string& fallback_cant) {
    const bool can_buy = game_ && game_->money() >= price();
    if (!button_set_) return can_buy ? fallback_buy : fallback_cant;
    return can_buy ? button_set_->value("buy_img", fallback_buy) : button_set_->value("cant_buy_img", fallback_cant);
}

void PriceShopItem::refresh_panel_image(bool with_defaults) {
    if (!panel_) return;
    const std::string name = with_defaults
                                 ? panel_image_name("root/shop/shop_button_small", "root/shop/shop_button_small_cant_buy")
                                 : panel_image_name("", "");
    panel_->set_image(VDResourceManager::instance()->image("shop", name));
}

void PriceShopItem::attach(ShopItemHost* control) {
    buy_button_.reset();
    price_label_.reset();
    panel_holder_.reset();
    panel_.reset();
    fw::Control* parent = control ? control->panel_parent() : nullptr;
    if (!parent) return;
    panel_ = std::make_shared<fw::StaticImage>(*parent);
    if (!fw::property_manager(fw::lang_property_manager_id) || !fw::property_manager(fw::common_property_manager_id))
        return;
    if (!button_set_)
        button_set_ = std::make_shared<fw::FwPropertyHolder>("root/shop_control/click_obj_buttons/buttons",
                                                             fw::lang_property_manager_id);
    panel_holder_ = std::make_shared<fw::PropertyControlHolder>(*panel_, panel_path(), true);
    refresh_panel_image(true);
    buy_button_ = std::make_shared<FarmStrButton>(*panel_, "root/shop_control/click_obj_buttons/buttons/buy_button",
                                                  "root/button_styles/shop");
    buy_button_->set_text_key("root/button/buy/@label");
    price_label_ = std::make_shared<StaticTextSpotPropFarm>(*panel_, "root/shop_control/click_obj_buttons/buttons/price",
                                                            std::string());
    if (const auto& spot = price_label_->text_spot().spot()) spot->set_text(price_text(price(), true));
    fw::Control* button = buy_button_.get();
    buy_button_->set_on_click([this, control, button] {
        const PointI at = button->get_absolute_position();
        const auto size = button->get_dimensions();
        control->item_click(*this, {at.x + size.width / 2, at.y + size.height / 2});
    });
    panel_holder_->set_dimensions(panel_->get_dimensions());
}

bool PriceShopItem::update(float dt) {
    ShopItem::update(dt);
    const int money = game_ ? game_->money() : 0;
    if (money == seen_money_) return false;
    if (panel_ && panel_holder_) refresh_panel_image(false);
    if (price_label_)
        if (const auto& spot = price_label_->text_spot().spot()) spot->set_text(price_text(price(), false));
    seen_money_ = money;
    return true;
}

}  // namespace kolta::verdane

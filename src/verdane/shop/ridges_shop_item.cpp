#include "verdane/shop/ridges_shop_item.h"

#include "framework/images/color.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/difficult_settings.h"
#include "verdane/game/farm_paths.h"
#include "verdane/game/game.h"
#include "verdane/game/game_bonuses.h"
#include "verdane/game/vd_resource_manager.h"
#include "verdane/shop/buy_ridges_screen.h"
#include "verdane/shop/product_storage.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

PointI plant_position(Ridge& ridge) {
    const auto p = ridge.pivot_point();
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// The sale price of a plant with the trade skill, plus the perks' trade bonus.
int plant_price(Game* game, const Vegetation& plant) {
    const int sale = shop_sell_price(game, plant.base_sell_price());
    const float trade = game ? game->bonuses().trade : 0.0f;
    return sale + static_cast<int>(trade * static_cast<float>(sale) + 0.5f);
}

}  // namespace

int ridge_price(const Game* game, int base) {
    const double skill = game ? game->skill("buy_goods") : 1.0;
    const double value = static_cast<double>(current_difficult().buy_price()) * (skill * base) + 0.5;
    return value > 0.0 && value < 2147483647.0 ? static_cast<int>(value) : 0;
}

bool plant_sellable(const Vegetation& plant) { return plant.can_sell(); }

bool plant_upgradable(const Vegetation& plant) {
    return !plant.upgrade_to_vegetation().empty() && plant.can_buy_upgrade();
}

bool RidgeShopEntry::update(float dt) {
    if (ridge) ridge->update(dt);
    return false;
}

bool RidgeShopEntry::contains(const PointI& p) const { return ridge && ridge->contains(p); }

void RidgeShopEntry::draw(Fw::Graphics& g) const {
    if (owned || !ridge) return;
    if (highlighted) {
        ridge->draw(g);
        return;
    }
    const Fw::Color kept = ridge->color();
    ridge->set_color(Fw::Color(255, 255, 255, 217));
    ridge->draw(g);
    ridge->set_color(kept);
}

void ShopButtonCtrl::move_to(const PointI& p) {
    position_ = p;
    ++moves_;
}

RidgesShopItem::RidgesShopItem(Game* game) : game_(game), seen_money_(game ? game->money() : 0) {}

RidgesShopItem::~RidgesShopItem() = default;

std::shared_ptr<ShopItem> RidgesShopItem::clone() const { return std::make_shared<RidgesShopItem>(game_); }

bool RidgesShopItem::trading_open() const { return game_ && game_->have_mark("shop_vegetation"); }

bool RidgesShopItem::farm_has_vegetations_for_sale() const {
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    return farm && !farm->buy_vegetation_set().empty();
}

int RidgesShopItem::base_price() const {
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    if (!farm) return 0;
    const auto node = items_xml().node("items/ridges/" + farm->location());
    if (!node) return 0;
    const auto* price = node->find_attribute("price");
    return price ? price->text_as_int() : 0;
}

void RidgesShopItem::refresh() {
    hovered_ = nullptr;
    title_ = shop_text("root/item_names/@ridge");
    description_ = shop_text("root/shop_screen_farm/desc/@ridge");
    ridge_price_ = verdane::ridge_price(game_, base_price());
    entries_.clear();
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    if (!farm) return;
    for (const auto& ridge : farm->ridges()) {
        if (!ridge || !ridge->is_installed()) continue;
        auto entry = std::make_shared<RidgeShopEntry>();
        entry->ridge = ridge;
        entry->owned = true;
        entry->price = ridge_price_;
        if (const auto& plant = ridge->vegetation()) entry->price = plant_price(game_, *plant);
        entry->position = plant_position(*ridge);
        entries_.push_back(entry);
    }
    if (game_->have_mark("shop_ridges")) {
        for (const auto& ridge : farm->not_installed_ridges()) {
            if (!ridge) continue;
            auto entry = std::make_shared<RidgeShopEntry>();
            entry->ridge = ridge;
            entry->price = ridge_price_;
            entry->position = plant_position(*ridge);
            entries_.push_back(entry);
        }
    }
}

bool RidgesShopItem::has_offer() {
    if (!game_ || !game_->have_mark("shop_ridges")) return false;
    for (const auto& entry : entries_)
        if (!entry->owned) return true;
    return false;
}

std::shared_ptr<Fw::Image> RidgesShopItem::icon() {
    if (!game_) return icon_;
    const std::string location = game_->current_location();
    icon_ = VDResourceManager::instance()->image(location, "data/shop_items/" + location + "/ridge");
    return icon_;
}

void RidgesShopItem::attach(ShopItemHost* control) {
    if (entries_.empty()) return;
    shop_control_ = control;
    update_buy_panel();
    update_sell_panel();
}

void RidgesShopItem::move_panel(ShopButtonCtrl& panel, const RidgeShopEntry& entry) {
    panel.move_to({entry.position.x - panel.width() / 2, entry.position.y + 20});
}

void RidgesShopItem::update_buy_panel() {
    if (!buy_panel_) buy_panel_ = std::make_unique<ShopButtonCtrl>();
    RidgeShopEntry* target = nullptr;
    for (const auto& entry : entries_)
        if (entry->owned && !entry->ridge->vegetation()) {
            target = entry.get();
            break;
        }
    if (!target) {
        buy_panel_->set_visible(false);
        return;
    }
    buy_target_ = target->ridge;
    move_panel(*buy_panel_, *target);
    buy_panel_->set_visible(farm_has_vegetations_for_sale());
}

void RidgesShopItem::update_sell_panel() {
    if (!sell_panel_) sell_panel_ = std::make_unique<ShopButtonCtrl>();
    RidgeShopEntry* target = nullptr;
    for (const auto& entry : entries_)
        if (entry->owned && entry->ridge->vegetation()) {
            target = entry.get();
            break;
        }
    if (!target) {
        sell_panel_->set_visible(false);
        return;
    }
    sell_target_ = target->ridge;
    move_panel(*sell_panel_, *target);
    const Vegetation& plant = *target->ridge->vegetation();
    sell_panel_->set_visible(trading_open() && (plant_sellable(plant) || plant_upgradable(plant)));
}

float RidgesShopItem::tooltip_delay() const {
    if (!fw::property_manager(fw::common_property_manager_id)) return 0.5f;
    fw::FwPropertyHolder holder("root/shop_screen/veg_name_tooltip", fw::common_property_manager_id);
    return holder.float_value("delay", 0.5f);
}

bool RidgesShopItem::update(float dt) {
    if (show_pending_ || hide_pending_) {
        if (tooltip_timer_ > 0.0f) tooltip_timer_ -= dt;
        if (tooltip_timer_ < 0.0f) tooltip_timer_ = 0.0f;
        if (show_pending_ && tooltip_timer_ == 0.0f) tooltip_shown_ = true;
        if (hide_pending_ && tooltip_timer_ == 0.0f) {
            hide_pending_ = false;
            tooltip_shown_ = false;
            tooltip_plant_.clear();
        }
    }
    for (const auto& entry : entries_) entry->update(dt);
    const int money = game_ ? game_->money() : 0;
    if (money != seen_money_) seen_money_ = money;
    if (buy_panel_) buy_panel_->update(dt);
    if (sell_panel_) sell_panel_->update(dt);
    return false;
}

bool RidgesShopItem::hit_test(const PointI& p) {
    RidgeShopEntry* found = nullptr;
    for (const auto& entry : entries_)
        if (entry->contains(p)) {
            found = entry.get();
            break;
        }
    if (!found) return false;
    if (found != hovered_) on_mouse_leave();
    hovered_ = found;
    const auto& plant = found->ridge->vegetation();
    if (found->owned && !plant) {
        if (!buy_panel_) buy_panel_ = std::make_unique<ShopButtonCtrl>();
        move_panel(*buy_panel_, *found);
        buy_target_ = found->ridge;
    } else if (found->owned && (plant_sellable(*plant) || plant_upgradable(*plant))) {
        if (!sell_panel_) sell_panel_ = std::make_unique<ShopButtonCtrl>();
        if (trading_open()) sell_panel_->set_visible(true);
        move_panel(*sell_panel_, *found);
        sell_target_ = found->ridge;
        const bool sellable = plant_sellable(*plant);
        const bool upgradable = plant_upgradable(*plant);
        sell_panel_->set_label(sellable && upgradable ? "root/button/sell_upgrade_veg/@label"
                               : upgradable           ? "root/button/upgrade_veg/@label"
                                                      : "root/button/sell_veg/@label");
    }
    return true;
}

int RidgesShopItem::cursor() {
    if (!hovered_) return 1;
    if (!hovered_->owned) return 7;
    const auto& plant = hovered_->ridge->vegetation();
    if (farm_has_vegetations_for_sale() && !plant) return 7;
    if (plant && trading_open() && plant_sellable(*plant)) return 8;
    if (plant && trading_open() && plant_upgradable(*plant)) return 14;
    return 1;
}

void RidgesShopItem::on_mouse_enter() {
    if (!hovered_) return;
    hovered_->highlight();
    const auto& plant = hovered_->ridge->vegetation();
    if (plant && !show_pending_) {
        // A tooltip still waiting to hide is replaced at once.
        tooltip_shown_ = false;
        tooltip_plant_ = plant->name();
        show_pending_ = true;
        hide_pending_ = false;
        tooltip_timer_ = tooltip_delay();
    }
}

void RidgesShopItem::on_mouse_leave() {
    if (hovered_) hovered_->unhighlight();
    hovered_ = nullptr;
    show_pending_ = false;
    hide_pending_ = true;
    tooltip_timer_ = tooltip_delay();
}

bool RidgesShopItem::on_click(ShopItemHost*) {
    if (!hovered_) return true;
    RidgeShopEntry& entry = *hovered_;
    if (entry.owned) {
        if (entry.ridge->vegetation())
            sell_action(entry);
        else if (farm_has_vegetations_for_sale())
            buy_vegetation_action(entry);
    }
    entry.unhighlight();
    return true;
}

void RidgesShopItem::buy() {
    if (!game_) return;
    purchase_screen_ = std::make_shared<BuyRidgesScreen>(this);
    push_shop_screen_over(*game_, purchase_screen_);
}

void RidgesShopItem::buy_vegetation_action(RidgeShopEntry& entry) {
    hovered_ = &entry;
    if (entry.owned && entry.ridge->vegetation()) return;
    if (game_) game_->set_planting_ridge(entry.ridge);
}

void RidgesShopItem::sell_action(RidgeShopEntry& entry) {
    hovered_ = &entry;
    const auto& plant = entry.ridge->vegetation();
    if (!game_ || !trading_open() || !plant || !(plant_sellable(*plant) || plant_upgradable(*plant))) return;
    // The sale is agreed on now: the entry may be replaced and the plant may go before
    // the player confirms.
    sale_ridge_ = entry.ridge;
    sale_plant_ = plant;
    sale_price_ = entry.price;
    sell_screen_ = make_sell_vegetation_screen(*game_, entry.ridge, entry.price,
                                               [this](Vegetation& sold) { confirm_sale(sold); });
    push_shop_screen_over(*game_, sell_screen_);
}

bool RidgesShopItem::confirm_sale(Vegetation& plant) {
    const auto agreed = sale_plant_.lock();
    if (!game_ || !sale_ridge_ || !agreed || agreed.get() != &plant || sale_ridge_->vegetation() != agreed) return false;
    game_->farm_parts().play_sound("data/sounds/vegetation_sell");
    game_->set_money_display(game_->money());
    game_->add_money(sale_price_);
    game_->show_money_change(game_->money(), plant_position(*sale_ridge_));
    sale_ridge_->remove_vegetation();
    game_->clean_inventories();
    sale_ridge_.reset();
    sale_plant_.reset();
    on_mouse_leave();
    refresh();
    if (!buy_panel_ || !buy_panel_->is_visible()) update_buy_panel();
    update_sell_panel();
    return true;
}

PointI RidgesShopItem::sell_button_center_position() const {
    if (!sell_panel_) return {0, 0};
    return {sell_panel_->position().x + sell_panel_->width() / 2, sell_panel_->position().y};
}

}  // namespace kolta::verdane

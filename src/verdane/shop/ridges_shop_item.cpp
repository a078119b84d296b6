#include "verdane/shop/ridges_shop_item.h"

#include "framework/images/color.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/shop/buy_ridges_screen.h"
#include "verdane/shop/product_storage.h"
#include "verdane/shop/shop_services.h"
#include "verdane/shop/water_storage.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/shop_button_ctrl.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

// Where the ridge's plant stands on the field: the ridge's pivot, which its animation
// gives relative to the ridge's corner.
PointI plant_position(Ridge& ridge) { return ridge.center_position(); }

// The sale price of a plant with the trade skill, plus the perks' trade bonus.
int plant_price(Game* game, const Vegetation& plant) {
    const int sale = shop_sell_price(game, plant.base_sell_price());
    const float trade = game ? game->bonuses().trade : 0.0f;
    return sale + static_cast<int>(trade * static_cast<float>(sale) + 0.5f);
}

bool layouts_loaded() {
    return fw::property_manager(fw::common_property_manager_id) && fw::property_manager(fw::lang_property_manager_id);
}

}  // namespace

int vegetation_buy_price(const Game* game, const std::string& kind) {
    return shop_buy_price(game, Vegetation::kind_buy_price(kind));
}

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

std::string RidgesShopItem::panels_path() const {
    const std::string location = game_ ? game_->current_location() : std::string();
    return "root/locations/" + location + "/shop_control/click_obj_buttons/ridges";
}

RidgeShopEntry* RidgesShopItem::entry_of(const std::shared_ptr<Ridge>& ridge) const {
    if (!ridge) return nullptr;
    for (const auto& entry : entries_)
        if (entry->ridge == ridge) return entry.get();
    return nullptr;
}

std::string RidgesShopItem::buy_image_key() const {
    Farm* farm = game_ ? game_->current_farm() : nullptr;
    if (farm)
        for (const std::string& kind : farm->buy_vegetation_set())
            if (vegetation_buy_price(game_, kind) <= game_->money()) return "buy_veg_img";
    return "cant_buy_veg_img";
}

std::shared_ptr<Fw::Image> RidgesShopItem::panel_image(const std::string& image_key) const {
    auto resources = VDResourceManager::instance();
    return resources && panel_holder_ ? resources->image("shop", panel_holder_->value(image_key, "")) : nullptr;
}

void RidgesShopItem::refresh_buy_panel_image() {
    if (buy_.panel && panel_holder_) buy_.panel->set_background(panel_image(buy_image_key()));
}

ShopButtonCtrl& RidgesShopItem::panel_made(Side& side, const std::string& image_key, const std::string& button_name,
                                           const std::string& label_key) {
    if (!side.panel) {
        side.panel = std::make_shared<ShopButtonCtrl>();
        if (fw::Control* parent = shop_control_ ? shop_control_->panel_parent() : nullptr) parent->add_child(*side.panel);
        if (layouts_loaded()) {
            if (!panel_holder_)
                panel_holder_ = std::make_unique<fw::FwPropertyHolder>(panels_path(), fw::lang_property_manager_id);
            side.panel->set_background(panel_image(image_key));
        }
    }
    if (!side.button && layouts_loaded()) {
        side.button = std::make_shared<VDStringButton>(side.panel.get(), panels_path() + "/" + button_name,
                                                       fw::lang_property_manager_id, label_key, false, -1, false);
        // The entry is looked up at the click: a refresh replaces the entries.
        side.button->set_on_click([this, &side] {
            if (RidgeShopEntry* entry = entry_of(side.target)) (this->*side.action)(*entry);
        });
        side.panel->add_control(side.button);
        side.panel->fit_to_background();
    }
    return *side.panel;
}

ShopButtonCtrl& RidgesShopItem::buy_panel_made() {
    // Hit tests reach here on every move: the kinds' prices are looked at only for a new
    // panel, and after that when the money changes.
    const std::string image_key = buy_.panel ? std::string() : buy_image_key();
    return panel_made(buy_, image_key, "buy_veg", "root/button/buy_veg/@label");
}

// The sell button's label follows the plant it serves.
ShopButtonCtrl& RidgesShopItem::sell_panel_made() { return panel_made(sell_, "sell_veg_img", "sell_veg", ""); }

void RidgesShopItem::label_sell_button(const Vegetation& plant) {
    if (!sell_.button) return;
    const bool sellable = plant_sellable(plant);
    const bool upgradable = plant_upgradable(plant);
    if (!sellable && !upgradable) return;
    sell_.button->set_text_key(sellable && upgradable ? "root/button/sell_upgrade_veg/@label"
                               : upgradable           ? "root/button/upgrade_veg/@label"
                                                      : "root/button/sell_veg/@label");
}

void RidgesShopItem::move_panel(ShopButtonCtrl& panel, const RidgeShopEntry& entry) {
    PointI at{entry.position.x - panel.get_dimensions().width / 2, entry.position.y + 20};
    // Neighbouring ridges stand closer than a plate is wide: where the other plate (Plant
    // beside Sell) stands or goes, this one stands under it rather than over it.
    const ShopButtonCtrl* other = &panel == buy_.panel.get() ? sell_.panel.get() : buy_.panel.get();
    if (other && other != &panel && other->placed() && other->is_visible()) {
        const PointI o = other->target();
        const auto os = other->get_dimensions();
        const auto ps = panel.get_dimensions();
        const bool across = at.x < o.x + os.width && o.x < at.x + ps.width;
        const bool along = at.y < o.y + os.height && o.y < at.y + ps.height;
        if (across && along) at.y = o.y + os.height + 4;
    }
    // The first place is taken at once; later the panel glides there.
    if (panel.placed()) panel.move_to(at);
    else panel.place_at(at);
}

void RidgesShopItem::update_buy_panel() {
    ShopButtonCtrl& panel = buy_panel_made();
    RidgeShopEntry* target = nullptr;
    for (const auto& entry : entries_)
        if (entry->owned && !entry->ridge->vegetation()) {
            target = entry.get();
            break;
        }
    if (!target) {
        panel.set_visible(false);
        return;
    }
    buy_.target = target->ridge;
    move_panel(panel, *target);
    panel.set_visible(farm_has_vegetations_for_sale());
}

void RidgesShopItem::update_sell_panel() {
    RidgeShopEntry* target = nullptr;
    for (const auto& entry : entries_)
        if (entry->owned && entry->ridge->vegetation()) {
            target = entry.get();
            break;
        }
    if (!target) {
        if (!sell_.panel) sell_panel_made();
        sell_.panel->set_visible(false);
        return;
    }
    ShopButtonCtrl& panel = sell_panel_made();
    const Vegetation& plant = *target->ridge->vegetation();
    label_sell_button(plant);
    sell_.target = target->ridge;
    move_panel(panel, *target);
    panel.set_visible(trading_open() && (plant_sellable(plant) || plant_upgradable(plant)));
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
    // A plant bought for the buy panel's ridge: the panel goes on to the next empty ridge
    // (or hides), and the sale panel serves the planted one.
    if (buy_.target && buy_.target->vegetation()) {
        update_buy_panel();
        update_sell_panel();
    }
    const int money = game_ ? game_->money() : 0;
    if (money != seen_money_) {
        refresh_buy_panel_image();
        seen_money_ = money;
    }
    if (buy_.panel) buy_.panel->update_fade(dt);
    if (sell_.panel) sell_.panel->update_fade(dt);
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
        move_panel(buy_panel_made(), *found);
        buy_.target = found->ridge;
    } else if (found->owned && (plant_sellable(*plant) || plant_upgradable(*plant))) {
        ShopButtonCtrl& panel = sell_panel_made();
        if (trading_open()) panel.set_visible(true);
        move_panel(panel, *found);
        sell_.target = found->ridge;
        label_sell_button(*plant);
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
    if (!buy_.panel || !buy_.panel->is_visible()) update_buy_panel();
    update_sell_panel();
    return true;
}

bool RidgesShopItem::sell_button_visible() const { return sell_.panel && sell_.panel->is_visible(); }

PointI RidgesShopItem::sell_button_center_position() const {
    if (!sell_.panel) return {0, 0};
    const PointI at = sell_.panel->get_position();
    const auto size = sell_.panel->get_dimensions();
    return {at.x + size.width / 2, at.y + size.height / 2};
}

}  // namespace kolta::verdane

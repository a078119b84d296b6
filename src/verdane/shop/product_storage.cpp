#include "verdane/shop/product_storage.h"

#include <cmath>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/profiles/user_options.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/progress/game_bonuses.h"
#include "verdane/shop/change_capacity_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/farm_shop_extras.h"

namespace kolta::verdane {

namespace {

int kind_count(InventoryManager* manager, const std::string& kind) {
    const Inventory* inventory = manager ? manager->items(kind) : nullptr;
    return inventory ? inventory->items_count() : 0;
}

// Words rising over the barn after a sale on the field: which fruit left the barn for its
// price, so that the gold rising beside them is not taken for the fruit just picked.
void tell_sold_from_barn(Game& game, const std::string& product, const PointI& barn) {
    TextParams params;
    params.set(L"%name%", fw::skin_text("root/bouquet_items/" + product + "/@name"));
    const std::wstring words = fw::skin_text("root/events/@sold_from_barn", params);
    if (words.empty()) return;
    const std::string style = "sold_from_barn";
    auto font = VDResourceManager::instance()->get_font(GameFeedback::flying_text_font(style, "bonus_events_white"));
    auto spot = std::make_shared<fw::StringSpot>();
    spot->set_font(font);
    spot->set_color(GameFeedback::flying_text_color(style, Fw::Color(255, 250, 230, 255)));
    spot->set_text(words);
    const auto [w, h] = spot->get_dimensions();
    spot->set_dimensions(w, h);
    const PointI at = centred_top_left({barn.x, barn.y - 60}, PointI(w, h));
    spot->set_position(at.x, at.y);
    game.feedback().show_flying_text(game, std::move(spot), std::move(font));
}

}  // namespace

int shop_sell_price(const Game* game, int price) {
    const double skill = game ? game->skill("sell_goods") : 1.0;
    const double value = skill * static_cast<double>(price) * current_difficult().sell_price() + 0.5;
    if (!(value < 2147483647.0)) return std::isnan(value) ? 0 : 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

bool can_sell_products(Game& game, InventoryManager& manager) {
    if (game.have_mark("cant_sell_items")) return false;
    if (Farm* farm = game.current_farm(); farm && farm->has_bouquet_items()) return true;
    return kind_count(&manager, "bug_item") + kind_count(&manager, "product") > 0;
}

ProductStorageObj::ProductStorageObj(Farm* farm) : ChangeCapacityObj(farm, "product_storage") {
    if (!farm || farm->location().empty()) return;
    // The farm builds its storage before the game files the farm: it listens to its own
    // farm's inventory from the start.
    listener_id_ = farm->inventory_manager().add_listener([this](InventoryManager& m) { on_inventory_changed(m); });
    Game* g = game();
    if (!g || !g->have_farm(farm->location())) return;
    on_update(0.0f);
    refresh_count_text();
    update_progress();
}

ProductStorageObj::~ProductStorageObj() {
    if (farm()) farm()->inventory_manager().remove_listener(listener_id_);
}

void ProductStorageObj::make_count_control() {
    // The control reads its layout from both databases.
    if (count_control_ || !farm() || !fw::property_manager(fw::common_property_manager_id) ||
        !fw::property_manager(fw::lang_property_manager_id))
        return;
    count_control_ = std::make_shared<ChangeCapacityCountControl>(
        "root/locations/" + farm()->location() + "/shop_control/click_obj_buttons/product_storage/product_count");
}

float ProductStorageObj::bonus() const {
    const Game* g = game();
    return g ? g->bonuses().product_capacity : 0.0f;
}

int ProductStorageObj::share(int max_capacity) const {
    return max_capacity + static_cast<int>(bonus() * static_cast<float>(max_capacity) + 0.5f);
}

int ProductStorageObj::stored_count() const {
    InventoryManager* manager = farm() ? &farm()->inventory_manager() : nullptr;
    return kind_count(manager, "product") + kind_count(manager, "bug_item");
}

int ProductStorageObj::capacity() const {
    ensure_levels();
    if (level_map_empty()) return 0;
    int c = 0;
    for (int i = 1; i <= level(); ++i)
        if (const auto data = level_data(i)) c += data->max_capacity;
    return share(c);
}

void ProductStorageObj::update_progress() {
    ensure_levels();
    if (level_map_empty()) return;
    int rest = stored_count();
    for (int i = 1; i <= level(); ++i) {
        const auto data = level_data(i);
        if (!data) continue;
        const int part = share(data->max_capacity);
        if (part < rest) {
            data->amount = part;
            rest -= part;
        } else {
            data->amount = rest;
            rest = 0;
        }
    }
    if (count_control_) refresh_count_text();
}

void ProductStorageObj::refresh_count_text() {
    if (!count_control_) return;
    const int n = stored_count();
    TextParams params;
    params.set(L"%max%", delimiter_int(farm() ? farm()->product_capacity() : 0));
    params.set(L"%count%", delimiter_int(n));
    count_control_->set_value_text(shop_text("root/product_storage/@value", params));
    Game* g = game();
    if (g && g->have_mark("cant_sell_items")) {
        count_control_->disable_buttons();
    } else if ((farm() && farm()->has_bouquet_items()) || n > 0) {
        count_control_->enable_buttons();
    } else {
        count_control_->disable_buttons();
    }
}

std::wstring ProductStorageObj::full_words() const {
    if (!farm() || !can_upgrade() || !level_data(level() + 1)) return shop_text("root/common/@storage_full");
    const std::string& location = farm()->location();
    TextParams params;
    params.set(L"%name%", capacity_level_title(*this, location, level() + 1));
    params.set(L"%places%", delimiter_int(share(level_data(level() + 1)->max_capacity)));
    params.set(L"%price%", delimiter_int(next_level_price()));
    params.set(L"%money%", shop_text("root/" + location + "/money/@text"));
    return shop_text("root/common/@storage_full_upgrade", params);
}

void ProductStorageObj::on_update(float dt) {
    const bool full = is_full();
    if (full) offer_next_level();
    if (full_sign_) {
        // Fruit a full barn cannot take stays on its plant and is gone when the day ends:
        // the field says so while the barn is full, and names the level that holds more.
        if (full && game_warnings_option()) {
            if (!full_told_) {
                if (full_sign_->text()) full_sign_->text()->spot()->set_text(full_words());
                full_sign_->start_blink();
            }
            full_told_ = true;
            full_sign_->update_blink(dt);
        } else {
            full_told_ = false;
            full_sign_->hide();
        }
    }
    if (!count_control_) return;
    if (stored_count() >= capacity() - 5) {
        count_control_->show();
        count_control_->set_button_visible(true);
    } else if (count_control_->get_mode() != ChangeCapacityCountControl::button_and_text) {
        count_control_->set_button_visible(true);
    }
}

void ProductStorageObj::on_inventory_changed(InventoryManager&) {
    on_update(0.0f);
    refresh_count_text();
    update_progress();
}

void ProductStorageObj::attach_to_field(fw::Control& field) {
    if (!full_sign_ && farm() && fw::property_manager(fw::common_property_manager_id) &&
        fw::property_manager(fw::lang_property_manager_id)) {
        full_sign_ = std::make_shared<StorageFullSignControl>(farm()->location(), "storage_full");
        full_sign_->hide();
    }
    if (full_sign_) field.add_child(*full_sign_);
    full_told_ = false;
    make_count_control();
    if (!count_control_) return;
    field.add_child(*count_control_);
    count_control_->set_mode(ChangeCapacityCountControl::background_and_text);
    count_control_->set_button_on_click([this] { sell_one(); });
    count_control_->hide();
}

void ProductStorageObj::attach_to_shop(fw::Control& parent) {
    make_count_control();
    if (!count_control_) return;
    parent.add_child(*count_control_);
    count_control_->set_mode(ChangeCapacityCountControl::button_and_text);
    count_control_->set_button_on_click([this] { request_bouquets_screen(); });
    Game* g = game();
    count_control_->set_visible(!(g && g->have_mark("cant_sell_items")));
}

void ProductStorageObj::sell_one() {
    Game* g = game();
    if (!g) return;
    const PointI point = center();
    post_shop_statistics("day_sell_flower&cur_money=" + std::to_string(g->money()) +
                         "&space_left=" + std::to_string(capacity() - stored_count()));
    const Product probe;
    Inventory* products = g->inventory_manager(probe).items("product");
    if (!products) return;
    std::shared_ptr<InventoryItem> sold;
    for (const auto& [name, list] : products->items()) {
        for (const auto& item : list)
            if (item && !item->is_removed()) {
                sold = item;
                break;
            }
        if (sold) break;
    }
    int price = 0;
    if (sold) {
        sold->mark_removed();
        price = shop_sell_price(g, sold->base_sell_price());
    }
    g->set_money_display(g->money());
    g->add_money(price);
    g->show_money_change(g->money(), point);
    g->clean_inventories();
    g->farm_parts().play_sound("data/sounds/sell_one");
    if (sold) tell_sold_from_barn(*g, sold->name(), point);
}

void ProductStorageObj::request_bouquets_screen() {
    Game* g = game();
    if (!g) return;
    if (auto town = g->current_town()) town->set_bouquets_requested(true);
}

PointI ProductStorageObj::gather_point() const {
    ensure_levels();
    if (level() <= 0 || level_map_empty()) return center();
    int held = stored_count();
    int chosen = level();
    for (int i = 1; i <= level(); ++i) {
        const auto data = level_data(i);
        if (!data) continue;
        const int room = share(data->max_capacity);
        if (held < room) {
            chosen = i;
            break;
        }
        held -= room;
    }
    const auto data = level_data(chosen);
    if (!data) return center();
    return {data->position.x + data->dimensions.width / 2, data->position.y + data->dimensions.height / 2};
}

void ProductStorageObj::on_hover_begin() {
    if (count_control_) count_control_->show();
}

void ProductStorageObj::on_hover_end() {
    if (count_control_) count_control_->start_hide();
}

}  // namespace kolta::verdane

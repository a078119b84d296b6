#include "verdane/shop/water_storage.h"

#include <cmath>
#include <cstdint>

#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/capacity_count_control.h"

namespace kolta::verdane {

namespace {

bool has_common_properties() { return fw::property_manager(fw::common_property_manager_id) != nullptr; }

int kind_count(InventoryManager* manager, const std::string& kind) {
    const Inventory* inventory = manager ? manager->items(kind) : nullptr;
    return inventory ? inventory->items_count() : 0;
}

}  // namespace

int shop_buy_price(const Game* game, int price) {
    const double skill = game ? game->skill("buy_goods") : 1.0;
    const double value = skill * static_cast<double>(price) * current_difficult().buy_price() + 0.5;
    if (!(value < 2147483647.0)) return std::isnan(value) ? 0 : 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

int water_needed_today(Farm& farm) {
    int need = 0;
    for (const auto& ridge : farm.ridges()) {
        const auto& plant = ridge ? ridge->vegetation() : nullptr;
        if (!plant) continue;
        const float t = farm.time_left() - plant->water_left();
        if (t <= 0.0f) continue;
        const float period = plant->expected_water_period();
        need += static_cast<int>(t / period + 0.5f) + 1;
    }
    return need;
}

int base_water_price(Game& game) {
    const Water water(game.current_location());
    const int p = shop_buy_price(&game, water.base_buy_price());
    return p <= 0 ? 1 : p;
}

bool water_not_full(Game& game, InventoryManager& manager) {
    Farm* farm = game.current_farm();
    return kind_count(&manager, "water") != (farm ? farm->water_capacity() : 0);
}

WaterStorageObj::WaterStorageObj(Farm* farm) : ChangeCapacityObj(farm, "water_storage") {
    if (!farm || farm->location().empty()) return;
    make_count_control();
    if (count_control_) count_control_->set_button_on_click([this] { open_buy_water_screen(); });
    // The farm builds its tank before the game files the farm: the tank listens to its
    // own farm's inventory from the start, but asks the game nothing until the game
    // knows the farm (asking for the current farm would make it again).
    listener_id_ = farm->inventory_manager().add_listener([this](InventoryManager& m) { on_inventory_changed(m); });
    Game* g = game();
    if (!g || !g->have_farm(farm->location())) return;
    on_update(0.0f);
    refresh_count_text();
    update_progress();
}

WaterStorageObj::~WaterStorageObj() {
    if (farm()) farm()->inventory_manager().remove_listener(listener_id_);
    // The holders' updaters point at this tank.
    levels_holder_.reset();
    common_holder_.reset();
}

InventoryManager* WaterStorageObj::inventory() const { return farm() ? &farm()->inventory_manager() : nullptr; }

void WaterStorageObj::make_count_control() {
    // The control reads its layout from both databases.
    if (count_control_ || !farm() || !has_common_properties() || !fw::property_manager(fw::lang_property_manager_id))
        return;
    count_control_ = std::make_shared<ChangeCapacityCountControl>(
        "root/locations/" + farm()->location() + "/shop_control/click_obj_buttons/water_storage/water_count");
}

int WaterStorageObj::water_count() const { return kind_count(inventory(), "water"); }

int WaterStorageObj::capacity() const {
    ensure_levels();
    if (level_map_empty() || level() <= 0) return 0;
    int sum = 0;
    for (int i = 1; i <= level(); ++i)
        if (const auto data = level_data(i)) sum += data->max_capacity;
    return sum;
}

bool WaterStorageObj::is_full() const { return !farm() || water_count() >= capacity(); }

int WaterStorageObj::water_price() const {
    const std::string location = farm() ? farm()->location() : std::string();
    const Water water(location);
    return price_with_surcharge(shop_buy_price(game(), water.base_buy_price()));
}

int WaterStorageObj::price_with_surcharge(int p) const {
    if (p <= 0) p = 1;
    return static_cast<int>(water_price_multipler_ * static_cast<float>(p) + 0.5f);
}

void WaterStorageObj::update_progress() {
    ProfileBlock scope("WaterStorageObj::update_progress()");
    ensure_levels();
    int rest = water_count();
    if (!level_map_empty()) {
        for (int i = 1; i <= level(); ++i) {
            const auto data = level_data(i);
            if (!data) continue;
            if (data->max_capacity < rest) {
                data->amount = data->max_capacity;
                rest -= data->max_capacity;
            } else {
                data->amount = rest;
                rest = 0;
            }
        }
    }
    if (count_control_) refresh_count_text();
}

void WaterStorageObj::refresh_count_text() {
    if (!count_control_) return;
    TextParams params;
    params.set(L"%max%", delimiter_int(farm() ? farm()->water_capacity() : 0));
    params.set(L"%count%", delimiter_int(water_count()));
    count_control_->set_value_text(shop_text("root/water_storage/@value", params));
    Game* g = game();
    // The tank's own farm: the count may be asked for while the game files the farm.
    const bool full = water_count() >= capacity();
    if (full || (g && g->have_mark("cant_buy_water")))
        count_control_->disable_buttons();
    else
        count_control_->enable_buttons();
}

void WaterStorageObj::on_update(float dt) {
    Farm* f = farm();
    if (!f) return;
    if (is_full()) offer_next_level();
    if (count_control_) {
        int need = water_needed_today(*f);
        int have = water_count();
        if (have < need) {
            count_control_->show();
            Game* g = game();
            count_control_->set_not_enough_money(g && g->money() < water_price());
            count_control_->set_button_visible(true);
            shortage_shown_ = true;
        } else if (count_control_->get_mode() != ChangeCapacityCountControl::button_and_text) {
            count_control_->set_button_visible(true);
        }
        need = water_needed_today(*f);
        have = water_count();
        if (have >= need && shortage_shown_) {
            shortage_shown_ = false;
            // In the farm shop the count is the tank's Buy and stays; only the field lets it go.
            if (!in_shop()) count_control_->start_hide();
        }
    }
    if (auto_fill_mode_) {
        const int cap = f->water_capacity();
        if (water_count() < cap) {
            auto_fill_timer_ -= dt;
            if (auto_fill_timer_ < 0.0f) {
                auto_fill_timer_ = auto_fill_delay_;
                if (Game* g = game()) g->add_item(std::make_shared<Water>());
                update_progress();
            }
        }
    }
}

void WaterStorageObj::on_levels_loaded() {
    if (!has_common_properties()) {
        auto_fill_timer_ = auto_fill_delay_;
        return;
    }
    Game* g = game();
    const std::string town_location = g ? g->current_location() : std::string();
    common_holder_ = std::make_shared<fw::FwPropertyHolder>("root/locations/" + town_location + "/common",
                                                            fw::common_property_manager_id);
    water_price_multipler_ = common_holder_->float_value("water_price_multipler", 3.0f,
                                                         properties::make_value_updater(&water_price_multipler_));
    levels_holder_ = std::make_shared<fw::FwPropertyHolder>(levels_path(), fw::common_property_manager_id);
    auto_fill_mode_ =
        levels_holder_->bool_value("auto_fill_mode", false, properties::make_value_updater(&auto_fill_mode_));
    auto_fill_delay_ =
        levels_holder_->float_value("auto_fill_delay", 10.0f, properties::make_value_updater(&auto_fill_delay_));
    auto_fill_timer_ = auto_fill_delay_;
}

void WaterStorageObj::on_inventory_changed(InventoryManager&) {
    on_update(0.0f);
    refresh_count_text();
    update_progress();
}

void WaterStorageObj::attach_to_field(fw::Control& field) {
    make_count_control();
    if (!count_control_) return;
    field.add_child(*count_control_);
    count_control_->set_mode(ChangeCapacityCountControl::background_and_text);
    count_control_->set_button_on_click([this] { buy_water_in_field(); });
    count_control_->set_not_enough_money_on_click([this] { report_no_money(); });
    count_control_->hide();
}

void WaterStorageObj::attach_to_shop(fw::Control& parent) {
    make_count_control();
    if (!count_control_) return;
    parent.add_child(*count_control_);
    count_control_->set_mode(ChangeCapacityCountControl::button_and_text);
    count_control_->set_button_on_click([this] { open_buy_water_screen(); });
    count_control_->set_not_enough_money_on_click([this] { open_buy_water_screen(); });
    refresh_cant_buy();
    Game* g = game();
    count_control_->set_visible(!(g && g->have_mark("cant_buy_water")));
}

void WaterStorageObj::refresh_cant_buy() {
    Game* g = game();
    if (count_control_ && g) count_control_->set_not_enough_money(g->money() < base_water_price(*g));
}

void WaterStorageObj::buy_water_in_field() {
    Game* g = game();
    if (!g) return;
    auto water = g->create_item("water");
    g->add_item(water ? water : std::make_shared<Water>());
    post_shop_statistics("day_buy_water&cur_water=" + std::to_string(water_count()));
    g->set_money_display(g->money());
    g->add_money(-water_price());
    g->show_money_change(g->money(), {0, 0});
    const auto data = level_data(level());
    // The feedback plays "data/sounds/buy_water_in_game".
    g->feedback().on_buy_water_in_game(*g, data ? data->position : PointI{0, 0});
    g->clean_inventories();
}

void WaterStorageObj::open_buy_water_screen() {
    Game* g = game();
    if (!g) return;
    buy_water_screen_ = make_buy_water_screen(*g);
    push_shop_screen_over(*g, buy_water_screen_);
    g->clean_inventories();
}

void WaterStorageObj::report_no_money() {
    if (Game* g = game()) g->feedback().on_no_money(g->mouse_position());
}

void WaterStorageObj::on_hover_begin() {
    if (count_control_) count_control_->show();
}

void WaterStorageObj::on_hover_end() {
    if (count_control_ && !in_shop()) count_control_->start_hide();
}

bool WaterStorageObj::in_shop() const {
    return count_control_ && count_control_->get_mode() == ChangeCapacityCountControl::button_and_text;
}

void WaterStorageObj::save(io::OStream& s) const {
    ChangeCapacityObj::save(s);
    s << std::uint32_t(1) << auto_fill_timer_;
    io::write_byte(s, shortage_shown_);
}

void WaterStorageObj::load(io::IStream& s) {
    std::int32_t first = 0;
    s >> first;
    if (!s.ok()) return;
    if (s.seek_relative(-4) < 0) {
        s.set_state(io::Stream::failbit);
        return;
    }
    if (first <= 0) {
        auto_fill_timer_ = auto_fill_delay_;
        ChangeCapacityObj::load(s);
        return;
    }
    ChangeCapacityObj::load(s);
    std::uint32_t version = 0;
    float timer = 0.0f;
    s >> version >> timer;
    if (!s.ok()) return;
    auto_fill_timer_ = timer;
    if (version >= 1) {
        bool shown = false;
        io::read_byte(s, shown);
        if (s.ok()) shortage_shown_ = shown;
    }
}

}  // namespace kolta::verdane

// What the player earns and spends and what scripts test: money per location, marks,
// items and the wanted bug items, the combo table, the magic timers.
#include <algorithm>
#include <cmath>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/items/items.h"
#include "verdane/game/state/named_action.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

fw_game::logic::ActionType custom_action_type() {
    static const fw_game::logic::ActionType type("custom_action");
    return type;
}

int quest_status(const std::string& name) {
    if (name == "quest_status_active") return 1;
    if (name == "quest_status_done") return 2;
    if (name == "quest_status_debug") return 3;
    return 0;
}

int Game::money() const { return money_at(current_location()); }

int Game::money_at(const std::string& location) const {
    const auto found = state_->money.find(location);
    return found == state_->money.end() ? 0 : found->second;
}

void Game::set_money(int value) {
    state_->money[current_location()] = value;
    channels::information().stream() << "Stats: money " << value << "\n";
}

void Game::add_money(int amount) { add_money_at(amount, current_location()); }

void Game::add_money_at(int amount, const std::string& location) {
    std::int32_t& money = state_->money[location];
    money = std::max(money + amount, 0);
    if (amount > 0) total_money_ += amount;
    // The purse after each change, as the money panel shows it, for a day followed from the outside.
    if (amount != 0) channels::information().stream() << "Stats: money " << money << "\n";
}

void Game::set_mark(const std::string& name) { state_->marks.insert(name); }
void Game::reset_mark(const std::string& name) { state_->marks.erase(name); }
bool Game::have_mark(const std::string& name) const { return state_->marks.count(name) != 0; }

InventoryManager& Game::inventory_manager(const InventoryItem& item) {
    ProfileBlock profile("Game::inventory_manager");
    if (item.is_farm_item()) {
        if (Farm* farm = current_farm()) return farm->inventory_manager();
    }
    return state_->inventory;
}

InventoryManager* Game::inventory_manager_at(const InventoryItem& item, const std::string& location) {
    if (!item.is_farm_item()) return &state_->inventory;
    const auto found = state_->farms.find(location);
    return found == state_->farms.end() ? nullptr : &found->second->inventory_manager();
}

void Game::add_item(std::shared_ptr<InventoryItem> item) {
    if (!item) return;
    if (const auto* product = dynamic_cast<const Product*>(item.get()); product && !product->bonuses().empty()) return;
    const std::string name = item->name();
    inventory_manager(*item).add(std::move(item));
    auto& left = state_->bug_items_left;
    if (auto found = left.find(name); found != left.end() && --found->second == 0) {
        left.erase(found);
        state_->bug_items_total.erase(name);
    }
}

int Game::remove_items(const InventoryItem& item, int count) { return inventory_manager(item).remove(item, count); }

int Game::remove_items_at(const InventoryItem& item, int count, const std::string& location) {
    InventoryManager* manager = inventory_manager_at(item, location);
    return manager ? manager->remove(item, count) : 0;
}

void Game::clean_inventories() {
    state_->inventory.clean();
    // Only a farm that exists: cleaning never builds one.
    const auto farm = state_->farms.find(current_location());
    if (farm != state_->farms.end()) farm->second->inventory_manager().clean();
}

void Game::register_quest_item(const std::string& name) {
    if (state_->item_creator.item_registered(name)) return;
    state_->item_creator.register_item(std::make_shared<QuestItem>(name, current_location()));
}

void Game::enable_bug_item(const std::string& name, int count) {
    register_quest_item(name);
    state_->bug_items_left[name] = count;
    state_->bug_items_total[name] = count;
}

void Game::reset_bug_item(const std::string& name) {
    register_quest_item(name);
    if (auto item = create_item(name)) inventory_manager(*item).remove(*item, 1000);
    state_->bug_items_left[name] = 0;
    state_->bug_items_total[name] = 0;
}

bool Game::bug_item_wanted(const std::string& name) const { return bug_items_left(name) > 0; }

int Game::bug_items_left(const std::string& name) const {
    const auto found = state_->bug_items_left.find(name);
    return found == state_->bug_items_left.end() ? 0 : found->second;
}

int Game::bug_items_total(const std::string& name) const {
    const auto found = state_->bug_items_total.find(name);
    return found == state_->bug_items_total.end() ? 0 : found->second;
}

int Game::water_count() {
    const Water water;
    return inventory_manager(water).items_count(water);
}

namespace {

// The items of a kind in a manager; 0 when it holds none of the kind.
int kind_count(InventoryManager& manager, const std::string& kind) {
    const Inventory* inventory = manager.items(kind);
    return inventory ? inventory->items_count() : 0;
}

int planted_ridges(Farm& farm) {
    return static_cast<int>(std::count_if(farm.ridges().begin(), farm.ridges().end(),
                                          [](const auto& ridge) { return ridge && ridge->vegetation(); }));
}

}  // namespace

bool Game::low_water() const {
    auto& game = const_cast<Game&>(*this);
    Farm* farm = game.current_farm();
    if (!farm || !farm->buy_water_enabled()) return false;
    const int water = game.water_count();
    int need = 0;
    for (const auto& ridge : farm->ridges()) {
        if (!ridge || !ridge->vegetation()) continue;
        const float period = ridge->vegetation()->water_period();
        if (period > 0.0f) need += static_cast<int>(farm->total_time() / period + 0.5f);
    }
    return water < need && water < farm->water_capacity();
}

bool Game::full_storage() {
    Farm* farm = current_farm();
    return farm && kind_count(farm->inventory_manager(), "product") == farm->product_capacity();
}

bool Game::storage_full() const { return const_cast<Game&>(*this).full_storage(); }

bool Game::low_storage() const {
    Farm* farm = const_cast<Game&>(*this).current_farm();
    if (!farm) return false;
    const int products = kind_count(farm->inventory_manager(), "product");
    const int bug_items = kind_count(farm->inventory_manager(), "bug_item");
    if (products + bug_items == 0) return false;
    const int ridges = planted_ridges(*farm);
    return farm->product_capacity() - products - bug_items < 2 * ridges;
}

int Game::items_count(const std::string& name) {
    const std::string& location = current_location();
    if (!have_farm(location) || !have_town(location)) return -1;
    if (name.empty()) return -1;
    if (name == "money") return money();
    auto item = create_item(name);
    if (!item) return 0;
    const int count = inventory_manager(*item).items_count(*item);
    return item->has_own_count() ? item->own_count() : count;
}

void Game::load_combo_set() {
    if (!fw::property_manager(fw::common_property_manager_id)) {
        load_combos(0);
        return;
    }
    state_->combo_set = std::make_shared<fw::FwPropertyHolder>("root/combo_set", fw::common_property_manager_id);
    const int count = state_->combo_set->int_value(
        "combos_count", 0, properties::make_property_value_updater<int>([this](int n) { load_combos(n); }));
    load_combos(count);
}

void Game::load_combos(int count) {
    ComboTable& combos = state_->combos;
    combos.clear();
    for (int i = 1; i <= count; ++i) {
        fw::FwPropertyHolder entry("root/combo_set/combo." + format_index(i), fw::common_property_manager_id);
        combos.push_back({entry.int_value("comobos_count", 0), entry.float_value("damage", 1.0f)});
    }
    std::stable_sort(combos.begin(), combos.end(),
                     [](const Combo& a, const Combo& b) { return a.comobos_count < b.comobos_count; });
}

const ComboTable& Game::combos() const { return state_->combos; }

namespace {

float common_time(const std::string& path) {
    fw::Skin* skin = fw::common_skin();
    return skin ? skin->float_variator_(path, "time", true, 30.0f) : 30.0f;
}

}  // namespace

float Game::time_to_tamsel_fire() const { return common_time("root/common/time_to_tamsel_fire"); }

float Game::time_to_gather_magic() const {
    const float t = common_time("root/common/time_to_geather_magic");
    return t - t * state_->bonuses.gather_magic_wait;
}

}  // namespace kolta::verdane

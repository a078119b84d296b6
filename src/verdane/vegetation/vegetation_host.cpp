#include "verdane/vegetation/vegetation_host.h"

#include <iterator>

#include "kolta/fw/web_statistics.h"
#include "kolta/log_channels.h"
#include "verdane/farm/bonus.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/items/items.h"

namespace kolta::verdane {

namespace {

VegetationHost*& installed() {
    static VegetationHost* host = nullptr;
    return host;
}

}  // namespace

void VegetationHost::vegetation_killed(Vegetation&) { play_sound("data/sounds/vegetation_die", false); }
void VegetationHost::vegetation_dried(Vegetation&) { play_sound("data/sounds/vegetation_die", false); }
void VegetationHost::vegetation_want_water(Vegetation&) { play_sound("data/sounds/vegetation_hunger", false); }
void VegetationHost::no_water(Vegetation&) { play_sound("data/sounds/no_water", false); }
void VegetationHost::product_appeared(Vegetation&, Product&) { play_sound("data/sounds/product_appear", false); }
void VegetationHost::no_room(const PointI&) { play_sound("data/sounds/no_room", false); }

void VegetationHost::product_gathered(Vegetation& plant, Product& product, const PointI& p, bool by_helper) {
    play_sound("data/sounds/product_harvest", false);
}

int VegetationHost::play_sound(const std::string&, bool) { return -1; }
void VegetationHost::stop_sound(int) {}

void VegetationHost::post_statistics(const std::string& line) {
    fw::WebStatistics::instance().post(line);
}

bool VegetationHost::tutorial_active(Game* game) const { return game && game->tutorial_active(); }
float VegetationHost::skill(Game* game, const std::string& name) const { return game ? game->skill(name) : 1.0f; }

std::shared_ptr<Fw::Image> VegetationHost::image(const std::string& name) {
    return VDResourceManager::instance()->image(name);
}

namespace {

// The water items of the game's water inventory; none without one.
const Inventory::ItemList* water_items(Game& game) {
    const Water probe;
    const Inventory* water = game.inventory_manager(probe).items(probe.kind());
    if (!water) return nullptr;
    const auto found = water->items().find(probe.name());
    return found == water->items().end() ? nullptr : &found->second;
}

}  // namespace

std::shared_ptr<InventoryItem> VegetationHost::find_water(Game* game) {
    const Inventory::ItemList* items = game ? water_items(*game) : nullptr;
    if (!items) return nullptr;
    for (const auto& item : *items)
        if (item && !item->is_removed() && dynamic_cast<Water*>(item.get())) return item;
    return nullptr;
}

void VegetationHost::clean_inventories(Game* game) {
    if (game) game->clean_inventories();
}

bool VegetationHost::water_tank_full(Game* game) const {
    Farm* farm = game ? game->current_farm() : nullptr;
    return !farm || const_cast<VegetationHost*>(this)->water_count(game) >= farm->water_capacity();
}

int VegetationHost::water_count(Game* game) {
    const Inventory::ItemList* items = game ? water_items(*game) : nullptr;
    if (!items) return 0;
    int count = 0;
    for (const auto& item : *items)
        if (item && !item->is_removed()) ++count;
    return count;
}

int VegetationHost::cursor_kind(const std::string& name) const {
    static const char* const names[] = {"normal", "gather_product", "select", "select_helper", "pour", "attack",
                                        "buy", "sell", "talk", "helper_pour", "upgrade", "enciting",
                                        "cursor_water_from_well", "use", "take", "kirka", "exit", "exit_right_top",
                                        "skip_dialog_page"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        if (name == names[i]) return i + 1;
    return 0;
}

void VegetationHost::add_water(Game* game) {
    if (game) game->add_item(std::make_shared<Water>());
}

void VegetationHost::apply_bonuses(Game* game, const std::list<std::string>& bonuses) {
    if (game) verdane::apply_bonuses(*game, bonuses);
}

void VegetationHost::store_product(Game* game, std::shared_ptr<Product> product) {
    if (!game || !product || !product->bonuses().empty()) return;
    channels::information().stream() << "Farm: a plant gave its fruit\n";
    game->add_item(std::move(product));
}

VegetationHost& vegetation_host() {
    static VegetationHost plain;
    return installed() ? *installed() : plain;
}

void set_vegetation_host(VegetationHost* host) { installed() = host; }

VegetationHost* installed_vegetation_host() { return installed(); }

}  // namespace kolta::verdane

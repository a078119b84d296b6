#include "verdane/game/items/item_creator.h"

#include <cstdint>

#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<fw::FwPropertyHolder> common_holder(const std::string& path) {
    if (!fw::property_manager(fw::common_property_manager_id)) return nullptr;
    return std::make_shared<fw::FwPropertyHolder>(path, fw::common_property_manager_id);
}

// Reads a list key and keeps it bound: every later value registers its names too.
template <class Register>
void read_list(fw::FwPropertyHolder* holder, const char* key, Register registration) {
    if (!holder) return;
    const std::string list = holder->value(
        key, "", properties::make_property_value_updater<const std::string&>(
                     [registration](const std::string& text) { registration(text); }));
    registration(list);
}

}  // namespace

ItemCreator::ItemCreator(Game* game)
    : vegetations_(common_holder("root/vegetations")), products_(common_holder("root/products")), game_(game) {}

ItemCreator::~ItemCreator() = default;

std::string ItemCreator::current_location() const { return game_ ? game_->current_location() : std::string(); }

void ItemCreator::register_vegetations(const std::string& list) {
    for (const std::string& name : split_semicolon_list(list)) {
        auto plant = std::make_shared<Vegetation>();
        plant->init_kind(name, std::string());
        register_item(plant);
    }
}

void ItemCreator::register_products(const std::string& list) {
    const std::string location = current_location();
    for (const std::string& name : split_semicolon_list(list)) register_item(std::make_shared<Product>(name, location));
}

void ItemCreator::register_bug_items(const std::string& list, const std::string& location) {
    for (const std::string& name : split_semicolon_list(list))
        register_item(std::make_shared<DroppedBugItem>(name, location));
}

void ItemCreator::bind_location(const std::string& location) {
    location_ = common_holder("root/locations/" + location + "/dropped_bug_items");
    read_list(location_.get(), "dropped_bug_items",
              [this, location](const std::string& list) { register_bug_items(list, location); });
}

void ItemCreator::register_kinds(const std::shared_ptr<GameHolder>& holder) {
    if (holder && holder->game()) game_ = holder->game();
    registry_.clear();
    // The property databases may have come after the creator.
    if (!vegetations_) vegetations_ = common_holder("root/vegetations");
    if (!products_) products_ = common_holder("root/products");
    const std::string location = current_location();
    location_ = common_holder("root/locations/" + location + "/dropped_bug_items");
    read_list(vegetations_.get(), "vegetations", [this](const std::string& list) { register_vegetations(list); });
    read_list(products_.get(), "products", [this](const std::string& list) { register_products(list); });
    read_list(location_.get(), "dropped_bug_items",
              [this, location](const std::string& list) { register_bug_items(list, location); });
    if (const auto weapons = items_xml().node("weapons")) {
        for (const auto& child : weapons->children()) {
            if (!child) continue;
            auto weapon = std::make_shared<Weapon>();
            weapon->configure(child->name());
            register_item(weapon);
        }
    }
    register_item(std::make_shared<Water>());
}

void ItemCreator::set_location(const std::string& location) { bind_location(location); }

void ItemCreator::register_item(const std::shared_ptr<InventoryItem>& prototype) {
    if (prototype) registry_[prototype->name()] = prototype;
}

bool ItemCreator::item_registered(const std::string& name) const {
    ProfileBlock profile("ItemCreator::item_registered");
    return registry_.count(name) != 0;
}

std::shared_ptr<InventoryItem> ItemCreator::prototype(const std::string& name) const {
    ProfileBlock profile("ItemCreator::create_item");
    const auto found = registry_.find(name);
    return found == registry_.end() ? nullptr : found->second;
}

std::shared_ptr<InventoryItem> ItemCreator::create_item(const std::string& name) const {
    ProfileBlock profile("ItemCreator::create_item");
    const auto found = registry_.find(name);
    return found == registry_.end() || !found->second ? nullptr : found->second->clone();
}

void ItemCreator::write(io::OStream& s) const {
    s << std::uint32_t(0) << static_cast<std::int32_t>(registry_.size());
    for (const auto& [name, item] : registry_) {
        io::write_string(s, name);
        s << item;
    }
}

void ItemCreator::read(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    std::uint32_t count = 0;
    // Each entry takes at least its name's count and a reference; the marker -2 stands
    // before the real count.
    if (!io::read_array_count(s, count, 8)) return;
    std::map<std::string, std::shared_ptr<InventoryItem>> stored;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        std::shared_ptr<InventoryItem> item;
        io::read_string(s, name);
        s >> item;
        if (s.ok()) stored[name] = std::move(item);
    }
    if (!s.ok()) return;
    for (auto& [name, item] : registry_) stored.emplace(name, item);
    registry_ = std::move(stored);
}

}  // namespace kolta::verdane

#include "verdane/shop/global_shop_items.h"

#include "fw_game/logic/saved_lists.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::verdane {

void GlobalShopItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, path_);
    io::write_string(s, name_);
    io::write_byte(s, bought_);
}

void GlobalShopItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, path_);
    io::read_string(s, name_);
    io::read_byte(s, bought_);
}

GlobalShopItemsManager::GlobalShopItemsManager() = default;

GlobalShopItemsManager::GlobalShopItemsManager(std::string path) : path_(std::move(path)) { init_properties(); }

GlobalShopItemsManager::~GlobalShopItemsManager() = default;

void GlobalShopItemsManager::init_properties() {
    holder_.reset();
    if (!fw::property_manager(global_shop_manager_id)) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>(path_, global_shop_manager_id);
    const auto apply = [this](const std::string& list) { on_items_names_changed(list); };
    apply(holder_->value("items_names", "", properties::make_property_value_updater<const std::string&>(apply)));
}

void GlobalShopItemsManager::on_items_names_changed(const std::string& list) {
    items_.clear();
    for (const std::string& name : split_semicolon_list(list)) {
        if (!name.empty()) items_.push_back(std::make_shared<GlobalShopItem>(path_, name));
    }
}

void GlobalShopItemsManager::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, path_);
    s << std::uint32_t(items_.size());
    for (const auto& item : items_) {
        if (!s.ok()) break;
        s << item;
    }
}

void GlobalShopItemsManager::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, path_);
    if (!s.ok()) return;
    init_properties();
    items_.clear();
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, fw_game::logic::kMinReferenceBytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<GlobalShopItem> item;
        s >> item;
        if (s.ok() && item) items_.push_back(std::move(item));
    }
}

}  // namespace kolta::verdane

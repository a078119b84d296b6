#include "verdane/shop/shop_item_registry.h"

#include "kolta/log_channels.h"
#include "platform/message_box.h"
#include "verdane/shop/change_capacity_shop_item.h"
#include "verdane/shop/ridges_shop_item.h"

namespace kolta::verdane {

void show_shop_error(const std::string& text) {
    channels::warning().stream() << "Error: " << text << '\n';
    if (platform::display_available()) (void)platform::show_error_box("Error", text, platform::MessageBoxButtons::ok);
}

ShopItemRegistry::ShopItemRegistry(Game* game) {
    set("water_storage", WaterStorageObjShopItem(game, "water_storage").clone());
    set("product_storage", ProductStorageObjShopItem(game, "product_storage").clone());
    set("well", WellObjShopItem(game, "well").clone());
    set("ridges", RidgesShopItem(game).clone());
}

ShopItemRegistry::~ShopItemRegistry() = default;

std::shared_ptr<ShopItem> ShopItemRegistry::find(const std::string& name) const {
    const auto found = items_.find(name);
    if (found == items_.end() || !found->second) {
        show_shop_error("Not found shop item:\"" + name + "\"");
        return nullptr;
    }
    auto copy = found->second->clone();
    if (copy) copy->refresh();
    return copy;
}

void ShopItemRegistry::set(const std::string& name, std::shared_ptr<ShopItem> item) { items_[name] = std::move(item); }

void ShopItemRegistry::erase(const std::string& name, const ShopItem* only) {
    const auto found = items_.find(name);
    if (found != items_.end() && found->second.get() == only) items_.erase(found);
}

std::shared_ptr<ShopItem> ShopItemRegistry::prototype(const std::string& name) const {
    const auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second;
}

void ShopItemRegistry::erase(const std::string& name) { items_.erase(name); }

bool ShopItemRegistry::contains(const std::string& name) const { return items_.count(name) != 0; }

}  // namespace kolta::verdane

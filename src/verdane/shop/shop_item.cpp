#include "verdane/shop/shop_item.h"

namespace kolta::verdane {

namespace {

ShopItemFinder& finder() {
    static ShopItemFinder registered;
    return registered;
}

}  // namespace

void set_shop_item_finder(ShopItemFinder find) { finder() = std::move(find); }

std::shared_ptr<ShopItem> find_shop_item(const std::string& name) { return finder() ? finder()(name) : nullptr; }

}  // namespace kolta::verdane

#include "verdane/shop/shop_item.h"

#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "kolta/xml/xml_node_reader.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/location_xml.h"
#include "verdane/shop/shop_item_registry.h"
#include "verdane/shop/shop_services.h"

namespace kolta::verdane {

bool ShopItem::update(float) {
    cache_depth();
    return false;
}

void ShopItem::hover() {
    hovered_ = true;
    on_mouse_enter();
}

void ShopItem::unhover() {
    hovered_ = false;
    on_mouse_leave();
}

ShopItemList::ShopItemList(ShopItemHost& control, Game& game) : control_(control), game_(game) {}

void ShopItemList::fill(const std::vector<std::string>& names, const Finder& find) {
    hovered_ = nullptr;
    ridges_ = nullptr;
    items_.clear();
    for (const std::string& name : names) {
        auto item = find ? find(name) : nullptr;
        if (!item || !item->is_available(&game_)) continue;
        items_.push_back(item);
        item->attach(&control_);
        if (!ridges_ && item->kind() == "ridge") ridges_ = item.get();
    }
}

void ShopItemList::update(float dt) {
    for (const auto& item : items_) item->update(dt);
}

ShopItem* ShopItemList::item_at(const PointI& p) {
    for (const auto& item : items_)
        if (item->hit_test(p)) return item.get();
    return nullptr;
}

void ShopItemList::mouse_move(const PointI& p) {
    ShopItem* found = item_at(p);
    if (hovered_ && hovered_ != found) {
        control_.set_cursor(1);
        ShopItem* old = hovered_;
        hovered_ = nullptr;
        old->unhover();
        control_.redraw();
    }
    if (found && found != hovered_) {
        hovered_ = found;
        found->hover();
        control_.redraw();
    }
    if (hovered_) {
        hovered_->on_mouse_move(p);
        if (hovered_->hit_test(p)) control_.set_cursor(hovered_->cursor());
    }
}

void ShopItemList::left_press(const PointI& p) {
    control_.set_cursor(1);
    if (ShopItem* item = item_at(p)) click(*item, p);
}

void ShopItemList::click(ShopItem& item, const PointI& p) {
    if (item.on_click(&control_)) return;
    if (item.is_locked()) return;
    if (fw::Control* content = item.click_control()) {
        control_.open_click_control(item, *content, p);
        return;
    }
    if (!item.icon() && !item.has_preview()) {
        control_.drop_popup();
        return;
    }
    BuyPopup popup;
    popup.title = item.title();
    TextParams params;
    params.set(L"%price%", delimiter_int(item.price()));
    popup.price_text = shop_text("root/shop_screen_farm/buy_item_price/@text", params);
    popup.description = item.description();
    popup.buy_enabled = game_.money() >= item.price();
    popup.from = p;
    control_.open_buy_popup(item, popup);
}

std::vector<std::string> shop_item_names(const std::string& location) {
    const auto& file = location_xml(location);
    const std::string base = "root/locations/" + location + "/farm/shop/buy";
    const std::wstring* wide = nullptr;
    const auto node = file.node(base);
    if (node)
        if (const auto* attribute = node->find_attribute("items")) wide = &attribute->text();
    const auto child = wide ? nullptr : file.node(base + "/items");
    if (child) wide = &child->text();
    if (!wide) return {};
    std::string text;
    text.reserve(wide->size());
    for (const wchar_t c : *wide) text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return split_semicolon_list(text);
}

namespace {

ShopItemFinder& finder() {
    static ShopItemFinder registered;
    return registered;
}

}  // namespace

void set_shop_item_finder(ShopItemFinder find) { finder() = std::move(find); }

std::shared_ptr<ShopItem> find_shop_item(const std::string& name) {
    if (finder()) return finder()(name);
    show_shop_error("Not found shop item:\"" + name + "\"");
    return nullptr;
}

}  // namespace kolta::verdane

#include "verdane/shop/global_shop_items.h"

#include <algorithm>
#include <cstdlib>

#include "fw_game/game_helpers.h"
#include "fw_game/logic/saved_lists.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/saved_names.h"
#include "verdane/shop/shop_services.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {

namespace {

template <typename T, typename F>
properties::UpdaterPtr on_change(F&& f) {
    return properties::make_property_value_updater<T>(std::forward<F>(f));
}

float text_value(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

}  // namespace

const std::vector<std::string>& GlobalShopItem::bonus_kinds() {
    static const std::vector<std::string> kinds{"percent_hero_attack_bug_add",
                                                "percent_helper_speed_add",
                                                "percent_add_price_to_sell_bouquet",
                                                "percent_add_time_to_timed_bouquet",
                                                "percent_add_fast_pour_producing",
                                                "percent_add_vegetation_life",
                                                "percent_bug_items_add",
                                                "percent_add_exp_on_gather_product",
                                                "percent_time_upgrade_vegetation_decress",
                                                "percent_helper_attack_add",
                                                "percent_bug_speed_decress",
                                                "percent_helper_fire_attack_add",
                                                "percent_helper_fire_attack_interval_decress",
                                                "double_prizes",
                                                "percent_money_to_exp_on_sell_bouquet",
                                                "percent_produce_on_pour"};
    return kinds;
}

GlobalShopItem::GlobalShopItem() = default;

GlobalShopItem::GlobalShopItem(std::string path, std::string name, Game* game)
    : game_(game), name_(std::move(name)), path_(std::move(path)) {
    init_properties();
}

GlobalShopItem::~GlobalShopItem() = default;

void GlobalShopItem::init_properties() {
    holder_.reset();
    bonus_holders_.clear();
    if (!fw::property_manager(global_shop_manager_id)) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>(path_ + "/" + name_, global_shop_manager_id);
    const auto bonus = [this](const std::string& list) { on_bonus_changed(list); };
    bonus(holder_->value("bonus", "", on_change<const std::string&>(bonus)));
    const auto prices = [this](int count) { on_price_count_changed(count); };
    prices(holder_->int_value("price_count", 0, on_change<int>(prices)));
    const auto conditions = [this](int count) { on_condition_count_changed(count); };
    conditions(holder_->int_value("condition_count", 0, on_change<int>(conditions)));
}

void GlobalShopItem::on_bonus_changed(const std::string& list) {
    if (!holder_) return;
    bonus_holders_.clear();
    for (const std::string& item : split_semicolon_list(list)) {
        if (item.empty()) continue;
        auto holder = std::make_shared<fw::FwPropertyHolder>(holder_->path() + "/" + item, global_shop_manager_id);
        std::string kind = item;
        fw_game::remove_number_suffix(kind);
        bonuses_[kind] = utils::float_text(holder->float_value("percent", 0.0f));
        bonus_holders_.push_back(std::move(holder));
    }
}

void GlobalShopItem::on_price_count_changed(int count) {
    prices_.clear();
    if (!holder_) return;
    for (int i = 1; i <= count; ++i) {
        fw::FwPropertyHolder entry(holder_->path() + "/prices/price." + std::to_string(i), global_shop_manager_id);
        const std::string location = entry.value("money_location", "location_1");
        if (location.empty()) continue;
        prices_[location] = entry.int_value("price_value", 0);
    }
}

void GlobalShopItem::on_condition_count_changed(int count) {
    condition_paths_.clear();
    if (!holder_) return;
    for (int i = 1; i <= count; ++i) condition_paths_.push_back(holder_->path() + "/conditions." + std::to_string(i));
}

bool GlobalShopItem::can_afford() const {
    if (prices_.empty()) return true;
    if (!game_) return false;
    for (const auto& [location, price] : prices_)
        if (game_->money_at(location) < price) return false;
    return true;
}

bool GlobalShopItem::buy() {
    if (!game_ || bought_ || !can_afford()) return false;
    for (const auto& [location, price] : prices_) game_->add_money_at(-price, location);
    bought_ = true;
    apply_bonuses(*game_);
    post_shop_statistics("global_item_buy&name=" + name_);
    return true;
}

void GlobalShopItem::apply_bonuses(Game& game) const {
    if (!bought_) return;
    const auto& kinds = bonus_kinds();
    for (const auto& [kind, value] : bonuses_) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
        game.state().bonuses.add_trophy(kind, text_value(value));
    }
}

const TextParams& GlobalShopItem::description_params() {
    description_params_.clear();
    for (const auto& [kind, value] : bonuses_) {
        const int percent = static_cast<int>(text_value(value) * 100.0f + 0.5f);
        description_params_.set(L"%" + std::wstring(kind.begin(), kind.end()) + L"%", delimiter_int(percent));
    }
    return description_params_;
}

void GlobalShopItem::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, path_);
    io::write_string(s, name_);
    io::write_byte(s, bought_);
}

void GlobalShopItem::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::string path;
    std::string name;
    s >> version;
    io::read_string(s, path);
    io::read_string(s, name);
    if (!s.ok()) return;
    if (!is_saved_property_path(path) || !is_plain_name(name)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    path_ = std::move(path);
    name_ = std::move(name);
    init_properties();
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
    apply(holder_->value("items_names", "", on_change<const std::string&>(apply)));
}

void GlobalShopItemsManager::on_items_names_changed(const std::string& list) {
    items_.clear();
    for (const std::string& name : split_semicolon_list(list)) {
        if (!name.empty()) items_.push_back(std::make_shared<GlobalShopItem>(path_, name, game_));
    }
}

void GlobalShopItemsManager::set_game(Game* game) {
    game_ = game;
    for (const auto& item : items_) item->set_game(game);
}

void GlobalShopItemsManager::apply_bonuses(Game& game) const {
    for (const auto& item : items_)
        if (item->is_bought()) item->apply_bonuses(game);
}

bool GlobalShopItemsManager::buy(const std::string& name) {
    for (const auto& item : items_)
        if (item->name() == name) return item->buy();
    return false;
}

bool GlobalShopItemsManager::item_order(const GlobalShopItem& a, const GlobalShopItem& b) {
    const auto& pa = a.prices();
    const auto& pb = b.prices();
    if (pa.size() != pb.size()) return pa.size() < pb.size();
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

void GlobalShopItemsManager::sort_items() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const auto& a, const auto& b) { return item_order(*a, *b); });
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
    std::string path;
    s >> version;
    io::read_string(s, path);
    if (!s.ok()) return;
    if (!is_saved_property_path(path)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    path_ = std::move(path);
    init_properties();
    items_.clear();
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, fw_game::logic::kMinReferenceBytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<GlobalShopItem> item;
        s >> item;
        if (!s.ok() || !item) continue;
        item->set_game(game_);
        items_.push_back(std::move(item));
    }
}

}  // namespace kolta::verdane

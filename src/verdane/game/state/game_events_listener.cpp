#include "verdane/game/state/game_events_listener.h"

#include <algorithm>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/sound_facade.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/creatures/bug.h"
#include "verdane/game/state/game.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/item_stat_control.h"

namespace kolta::verdane {

namespace {

const std::string& bug_kind_name(const Bug& bug) { return bug.name(); }

constexpr const char* kLangManager = "lang_property_manager_id";
constexpr const char* kStylePath = "root/common/flying_text/";

// The kind's holder over the default node; none before the language properties exist.
std::shared_ptr<fw::FwPropertyHolder> style_holder(const std::string& kind) {
    auto* selecter = fw::PropertyManagerSelecter::instance();
    if (!selecter || !selecter->manager(kLangManager)) return nullptr;
    auto holder = std::make_shared<fw::FwPropertyHolder>(kStylePath + kind, kLangManager);
    holder->set_base_holder(std::string(kStylePath) + "default", kLangManager);
    return holder;
}

std::shared_ptr<fw::FwPropertyHolder> default_style_holder() {
    return std::make_shared<fw::FwPropertyHolder>(std::string(kStylePath) + "default", kLangManager);
}

}  // namespace

GameEventsListener::~GameEventsListener() {
    // The hub's own list entry of this listener goes; the hubs themselves stay.
    for (auto* hub : std::vector<GameFeedback*>(hubs_)) hub->remove_listener(this);
}

GameFeedback::GameFeedback(SoundPlayer sounds) : sounds_(std::move(sounds)) {
    if (!sounds_) sounds_ = [](const std::string& name) { fw::play_sound(name, false, true); };
}

GameFeedback::~GameFeedback() {
    for (auto* listener : listeners_)
        if (listener) std::erase(listener->hubs_, this);
}

void GameFeedback::forget(GameEventsListener* listener) {
    for (auto& entry : listeners_)
        if (entry == listener) entry = nullptr;
}

void GameFeedback::compact() {
    if (broadcasting_ == 0) std::erase(listeners_, nullptr);
}

void GameFeedback::add_listener(GameEventsListener* listener) {
    if (!listener || listener == this) return;
    forget(listener);
    compact();
    listeners_.push_back(listener);
    if (std::find(listener->hubs_.begin(), listener->hubs_.end(), this) == listener->hubs_.end())
        listener->hubs_.push_back(this);
}

void GameFeedback::remove_listener(GameEventsListener* listener) {
    if (!listener) return;
    forget(listener);
    compact();
    std::erase(listener->hubs_, this);
}

std::vector<GameEventsListener*> GameFeedback::listeners() const {
    std::vector<GameEventsListener*> live;
    for (auto* listener : listeners_)
        if (listener) live.push_back(listener);
    return live;
}

template <class Call>
void GameFeedback::broadcast(Call&& call) {
    // Entries are walked by index up to the count at the start: one added meanwhile waits
    // for the next event, one removed meanwhile reads null and is skipped.
    ++broadcasting_;
    struct Done {
        GameFeedback* hub;
        ~Done() {
            --hub->broadcasting_;
            hub->compact();
        }
    } done{this};
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (GameEventsListener* listener = listeners_[i]) call(*listener);
}

std::string GameFeedback::flying_text_font(const std::string& kind, const std::string& fallback) {
    auto holder = style_holder(kind);
    if (!holder) return fallback;
    const std::string base = default_style_holder()->value("font", fallback);
    return holder->value("font", base);
}

Fw::Color GameFeedback::flying_text_color(const std::string& kind, const Fw::Color& fallback) {
    auto holder = style_holder(kind);
    if (!holder) return fallback;
    const Fw::Color base = default_style_holder()->color_value("color", fallback);
    return holder->color_value("color", base);
}

PointI centred_top_left(const PointI& centre, const PointI& size) {
    return PointI(centre.x - size.x / 2, centre.y - size.y / 2);
}

void GameFeedback::on_no_money_on_screen(Game& game, const PointI& p) {
    auto spot = std::make_shared<fw::StringSpot>();
    auto font = VDResourceManager::instance()->get_font(flying_text_font("on_no_money", "bonus_events_white"));
    spot->set_font(font);
    spot->set_color(flying_text_color("on_no_money", Fw::Color(255, 0, 0, 255)));
    if (auto* skin = fw::skin()) spot->set_text(skin->get_text("root/events/@no_money"));
    const auto [w, h] = spot->get_dimensions();
    spot->set_dimensions(w, h);
    const PointI at = centred_top_left(p, PointI(w, h));
    spot->set_position(at.x, at.y);
    if (flying_texts_) flying_texts_(game, spot, font);
    game.blink_money();
    if (ItemStatControl* stats = game.item_stat_control()) stats->blink_money();
    broadcast([&](GameEventsListener& l) { l.on_no_money_on_screen(game, p); });
}

void GameFeedback::on_update(float dt) {
    broadcast([&](GameEventsListener& l) { l.on_update(dt); });
}
void GameFeedback::on_attack_bug(Bug& bug, float damage) {
    broadcast([&](GameEventsListener& l) { l.on_attack_bug(bug, damage); });
}
void GameFeedback::on_attack_boss_bug(BossBug& boss, float damage) {
    play("data/sounds/boss_bug_hit");
    broadcast([&](GameEventsListener& l) { l.on_attack_boss_bug(boss, damage); });
}
void GameFeedback::on_bug_die(Bug& bug) {
    play("data/sounds/bug_" + bug_kind_name(bug) + "_die");
    broadcast([&](GameEventsListener& l) { l.on_bug_die(bug); });
}
void GameFeedback::on_boss_bug_die(BossBug& boss) {
    play("data/sounds/boss_bug_die");
    broadcast([&](GameEventsListener& l) { l.on_boss_bug_die(boss); });
}
void GameFeedback::on_product_appear(Vegetation* plant, Product& product) {
    play("data/sounds/product_appear");
    broadcast([&](GameEventsListener& l) { l.on_product_appear(plant, product); });
}
void GameFeedback::on_gather_product(Vegetation* plant, Product& product, const PointI& p, bool by_helper) {
    play("data/sounds/product_harvest");
    broadcast([&](GameEventsListener& l) { l.on_gather_product(plant, product, p, by_helper); });
}
void GameFeedback::on_gather_quest_item(InventoryItem& item, Game& game) {
    broadcast([&](GameEventsListener& l) { l.on_gather_quest_item(item, game); });
}
void GameFeedback::on_gather_dropped_item(DroppedItem& prize, Game& game) {
    play("data/sounds/gather_dropped_item");
    broadcast([&](GameEventsListener& l) { l.on_gather_dropped_item(prize, game); });
}
void GameFeedback::on_gather_dropped_bug_item(InventoryItem& item, Game& game) {
    play("data/sounds/dropped_bug_item_harvest");
    broadcast([&](GameEventsListener& l) { l.on_gather_dropped_bug_item(item, game); });
}
void GameFeedback::on_attack_vegetation(Vegetation* plant, float damage) {
    broadcast([&](GameEventsListener& l) { l.on_attack_vegetation(plant, damage); });
}
void GameFeedback::on_vegetation_killed(Vegetation* plant) {
    play("data/sounds/vegetation_die");
    broadcast([&](GameEventsListener& l) { l.on_vegetation_killed(plant); });
}
void GameFeedback::on_vegetation_die(Vegetation* plant) {
    play("data/sounds/vegetation_die");
    broadcast([&](GameEventsListener& l) { l.on_vegetation_die(plant); });
}
void GameFeedback::on_vegetation_hunger(Vegetation* plant) {
    play("data/sounds/vegetation_hunger");
    broadcast([&](GameEventsListener& l) { l.on_vegetation_hunger(plant); });
}
void GameFeedback::on_helper_hunger(Helper& helper) {
    play("data/sounds/vegetation_hunger");
    broadcast([&](GameEventsListener& l) { l.on_helper_hunger(helper); });
}
void GameFeedback::on_pour(Vegetation* plant, bool by_player, bool no_bonus) {
    broadcast([&](GameEventsListener& l) { l.on_pour(plant, by_player, no_bonus); });
}
void GameFeedback::on_helper_hunger_start(Helper& helper) {
    broadcast([&](GameEventsListener& l) { l.on_helper_hunger_start(helper); });
}
void GameFeedback::on_fast_pour() {
    broadcast([&](GameEventsListener& l) { l.on_fast_pour(); });
}
void GameFeedback::on_fast_gather() {
    broadcast([&](GameEventsListener& l) { l.on_fast_gather(); });
}
void GameFeedback::on_day_start() {
    broadcast([&](GameEventsListener& l) { l.on_day_start(); });
}
void GameFeedback::on_day_end() {
    play("data/sounds/day_end");
    broadcast([&](GameEventsListener& l) { l.on_day_end(); });
}
void GameFeedback::on_reserved_22() {
    broadcast([&](GameEventsListener& l) { l.on_reserved_22(); });
}
void GameFeedback::on_buy_water_in_game(Game& game, const PointI& p) {
    play("data/sounds/buy_water_in_game");
    broadcast([&](GameEventsListener& l) { l.on_buy_water_in_game(game, p); });
}
void GameFeedback::on_combo_attack(Bug& bug, int hits, float factor) {
    broadcast([&](GameEventsListener& l) { l.on_combo_attack(bug, hits, factor); });
}
void GameFeedback::on_combo_attack_boss(BossBug& boss, int hits, float factor) {
    broadcast([&](GameEventsListener& l) { l.on_combo_attack_boss(boss, hits, factor); });
}
void GameFeedback::on_no_room(const PointI& p, Game& game) {
    play("data/sounds/no_room");
    broadcast([&](GameEventsListener& l) { l.on_no_room(p, game); });
}
void GameFeedback::on_no_room_water(const PointI& p, Game& game) {
    play("data/sounds/no_room_water");
    broadcast([&](GameEventsListener& l) { l.on_no_room_water(p, game); });
}
void GameFeedback::on_no_water(Vegetation* plant) {
    play("data/sounds/no_water");
    broadcast([&](GameEventsListener& l) { l.on_no_water(plant); });
}
void GameFeedback::on_no_water_helper(Helper& helper) {
    play("data/sounds/no_water");
    broadcast([&](GameEventsListener& l) { l.on_no_water_helper(helper); });
}
void GameFeedback::on_reserved_30(int value) {
    broadcast([&](GameEventsListener& l) { l.on_reserved_30(value); });
}
void GameFeedback::on_sell(int money) {
    broadcast([&](GameEventsListener& l) { l.on_sell(money); });
}
void GameFeedback::on_water_from_well(int amount, const PointI& p, Game& game) {
    broadcast([&](GameEventsListener& l) { l.on_water_from_well(amount, p, game); });
}
void GameFeedback::on_critial_attack(Bug& bug) {
    play("data/sounds/critial_attack");
    broadcast([&](GameEventsListener& l) { l.on_critial_attack(bug); });
}
void GameFeedback::on_produce_on_pour_perk(Vegetation* plant) {
    broadcast([&](GameEventsListener& l) { l.on_produce_on_pour_perk(plant); });
}
void GameFeedback::on_upgrade_on_pour_perk(Vegetation* plant) {
    broadcast([&](GameEventsListener& l) { l.on_upgrade_on_pour_perk(plant); });
}
void GameFeedback::on_pour_all_on_pour_perk(Vegetation* plant) {
    broadcast([&](GameEventsListener& l) { l.on_pour_all_on_pour_perk(plant); });
}
void GameFeedback::on_perk_no_water_pour(Vegetation* plant) {
    broadcast([&](GameEventsListener& l) { l.on_perk_no_water_pour(plant); });
}
void GameFeedback::on_perk_multuple_exp_on_kill(Bug& bug) {
    broadcast([&](GameEventsListener& l) { l.on_perk_multuple_exp_on_kill(bug); });
}
void GameFeedback::on_perk_stun(Bug& bug) {
    broadcast([&](GameEventsListener& l) { l.on_perk_stun(bug); });
}
void GameFeedback::on_perk_chance_sell_bouquet_2_price(const PointI& p) {
    broadcast([&](GameEventsListener& l) { l.on_perk_chance_sell_bouquet_2_price(p); });
}
void GameFeedback::on_perk_chance_buy_items_cheap(const PointI& p) {
    broadcast([&](GameEventsListener& l) { l.on_perk_chance_buy_items_cheap(p); });
}
void GameFeedback::on_no_money(const PointI& p) {
    broadcast([&](GameEventsListener& l) { l.on_no_money(p); });
}

}  // namespace kolta::verdane

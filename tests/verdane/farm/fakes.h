#pragma once
// Stand-ins of the game, its parts, plants, bugs and the helper for the farm's tests and
// benchmark.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kolta/crt_rand.h"
#include "kolta/fw/web_statistics.h"
#include "properties/property_manager_selecter.h"
#include "properties/fw_property_holder.h"
#include "fw_game/named_properties.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/dialogs/tutorial_manager.h"
#include "verdane/farm/bonus.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_parts.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/rain.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/state/location_xml.h"
#include "verdane/hud/field_control.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/vegetation/vegetation.h"

namespace farm_fakes {

using namespace kolta::verdane;

// Saved bytes: a little-endian u32, and a text as its count and bytes.
inline std::string u32(std::uint32_t v) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
}
inline std::string text(const std::string& s) { return u32(static_cast<std::uint32_t>(s.size())) + s; }

// Every event by name, with the last position and multiplier.
class RecordingListener : public GameEventsListener {
public:
    std::vector<std::string> events;
    float last_multiplier = 0.0f;
    int last_count = 0;
    void on_gather_product(Vegetation*, Product&, const PointI&, bool) override { events.push_back("gather_product"); }
    void on_gather_quest_item(InventoryItem&, Game&) override { events.push_back("gather_quest_item"); }
    void on_gather_dropped_item(DroppedItem&, Game&) override { events.push_back("gather_prize_item"); }
    void on_gather_dropped_bug_item(InventoryItem&, Game&) override { events.push_back("gather_dropped_bug_item"); }
    void on_day_start() override { events.push_back("day_start"); }
    void on_combo_attack(Bug&, int count, float m) override {
        events.push_back("combo_attack");
        last_count = count;
        last_multiplier = m;
    }
    void on_combo_attack_boss(BossBug&, int count, float m) override {
        events.push_back("combo_attack_boss");
        last_count = count;
        last_multiplier = m;
    }
    void on_no_room(const PointI&, Game&) override { events.push_back("no_room"); }
    void on_no_room_water(const PointI&, Game&) override { events.push_back("no_room_water"); }
    void on_no_water_helper(Helper&) override { events.push_back("no_water_helper"); }
    void on_critial_attack(Bug&) override { events.push_back("critial_attack"); }
    void on_perk_stun(Bug&) override { events.push_back("perk_stun"); }
    void on_produce_on_pour_perk(Vegetation*) override { events.push_back("produce_on_pour_perk"); }
    void on_sell(int money) override { events.push_back("sell " + std::to_string(money)); }
    void on_perk_chance_sell_bouquet_2_price(const PointI&) override { events.push_back("double_price"); }
    int count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

// A bug whose place, radius, life and shape test the test sets.
class FakeBug : public Bug {
public:
    // Stands nowhere on the walk grid and never moves.
    FakeBug(const std::string& name, const PointF& position, Farm* farm) : Bug(name, position, farm) {
        mover().release_occupancy();
    }
    void update(float) override {}
    void init() override {
        if (name() == "broken") throw std::runtime_error("no such kind");
    }
    int radius() const override { return radius_; }
    bool hit_test(const PointI& p) const override { return shape_hit; }
    bool alive() const override { return life > 0.0f; }
    bool finished() override { return !alive(); }
    bool hit(float damage, float multiplier, bool) override {
        hits.push_back({damage, multiplier});
        life -= damage * multiplier;
        return true;
    }
    float full_life() const override { return 100.0f; }
    void mark_combo_hit() override { ++combo_marks; }
    void reset_combo_mark() override { ++combo_resets; }
    bool has_target_zone() const override { return zone; }
    PointI target_zone_position() const override { return {0, 0}; }
    SizeI target_zone_size() const override { return {10, 10}; }
    int target_zone_growth() const override { return 2; }

    int radius_ = 20;
    bool shape_hit = false;
    float life = 1000.0f;
    bool zone = false;
    int combo_marks = 0;
    int combo_resets = 0;
    std::vector<std::pair<float, float>> hits;
};

class FakeBoss : public BossBug {
public:
    using BossBug::BossBug;
    bool hit_test(const PointI&) const override { return true; }
    void hit(float damage, float m) override { hits.push_back({damage, m}); }
    std::vector<std::pair<float, float>> hits;
};

// A plant with scripted answers.
class FakePlant : public Vegetation {
public:
    explicit FakePlant(const std::string& name = "daisy") : Vegetation(name) {}
    bool take_upgrade(std::string& name) override { return take(upgrade_to, name); }
    bool take_degrade(std::string& name) override { return take(degrade_to, name); }
    void update(float dt) override {
        lived += dt;
        if (die_at_update) dead = true;
    }
    bool is_dead() const override { return dead; }
    bool is_dried() const override { return dried; }
    bool degraded_for_water() const override { return degraded_thirsty; }
    void restart() override {
        dead = false;
        ++days;
    }
    bool is_hungry() const override { return hungry; }
    bool take_water(int amount) override {
        if (!hungry) return false;
        water += amount;
        hungry = false;
        return true;
    }
    int quality() const override { return 5; }
    int cursor_at(const PointI& p, Ridge&, Game&) override { return on_me(p) ? 8 : 0; }
    bool on_click(const PointI& p, Ridge&, Game&) override {
        if (!on_me(p)) return false;
        ++clicks;
        if (hungry) {
            water += 1;
            hungry = false;
        }
        return true;
    }
    bool on_me(const PointI& p) const;

    std::string upgrade_to;
    std::string degrade_to;
    bool die_at_update = false;
    bool dead = false;
    bool dried = false;  // with die_at_update: it dies dried up
    bool degraded_thirsty = false;  // with degrade_to: it falls back for want of water
    bool hungry = false;
    int water = 0;
    int clicks = 0;
    int days = 0;
    float lived = 0.0f;

private:
    static bool take(std::string& pending, std::string& out) {
        if (pending.empty()) return false;
        out = pending;
        pending.clear();
        return true;
    }
};

class FakeHelper : public Helper {
public:
    PointF position() const override { return {500.0f, 500.0f}; }
    bool can_boost() const override { return can_select; }
    void click() override { ++selects; }
    bool hunger_warned() const override { return thirsty; }
    void feed() override { ++refills; }
    bool can_whistle() const override { return whistles == 0; }
    void whistle() override { ++whistles; }
    void clear_target() override { ++cleared_targets; }
    void update(float) override { ++updates; }
    int click_radius() const override { return 30; }
    bool can_select = false;
    bool thirsty = false;
    int selects = 0;
    int refills = 0;
    int whistles = 0;
    int cleared_targets = 0;
    int updates = 0;
};

class FakeParts : public FarmParts {
public:
    std::shared_ptr<Bug> make_bug(const std::string& name, const PointF& position, Farm* farm) override {
        if (real_bugs) return FarmParts::make_bug(name, position, farm);
        return std::make_shared<FakeBug>(name, position, farm);
    }
    std::shared_ptr<BossBug> make_boss_bug(const std::string& name, const PointF& position, Farm* farm) override {
        if (real_bugs) return FarmParts::make_boss_bug(name, position, farm);
        return std::make_shared<FakeBoss>(name, position, farm);
    }
    void play_sound(const std::string& name) override { sounds.push_back(name); }
    void show_message(const std::string& caption, const std::string& text) override {
        messages.push_back(caption + ": " + text);
    }
    int drop_radius() override { return radius; }
    SizeI field_size() override { return {1024, 768}; }

    bool real_bugs = false;
    int radius = 10;
    std::vector<std::string> sounds;
    std::vector<std::string> messages;
};

class FakeGame : public Game {
public:
    FakeGame() : feedback_([this](const std::string& name) { parts.sounds.push_back(name); }) {
        feedback_.add_listener(&listener);
    }
    GameFeedback& feedback() override { return feedback_; }
    int subscribe_custom_actions(std::function<void(const std::string&)> handler) override {
        handlers[next_id] = std::move(handler);
        return next_id++;
    }
    void unsubscribe_custom_actions(int id) override { handlers.erase(id); }
    void custom_action(const std::string& name) {
        for (auto& [id, handler] : handlers) handler(name);
    }
    GameBonuses bonuses() const override { return bonus; }
    const ComboTable& combo_table() const override { return combos; }
    void add_item(std::shared_ptr<InventoryItem> item) override { inventory_manager(*item).add(std::move(item)); }
    bool wants_item(const std::string& name) const override { return wanted.count(name) && wanted.at(name) > 0; }
    void clean_inventories() override {
        ++cleanings;
        inventory.clean();
        if (farm) farm->inventory_manager().clean();
    }
    // The current farm's for farm items, else the game-wide one.
    InventoryManager& inventory_manager(const InventoryItem& item) override {
        return farm && item.is_farm_item() ? farm->inventory_manager() : inventory;
    }
    void run_actions(const std::list<std::string>& actions) override {
        for (const auto& a : actions) ran_actions.push_back(a);
    }
    int hero_exp() const override { return exp; }
    void add_hero_exp(int amount) override { exp += amount; }
    void set_exp_display(int value) override { exp_display = value; }
    void show_exp_change(int value, const PointI&) override { exp_display = value; }
    int day_number() const override { return day; }
    bool tutorial_active() const override { return tutorial_paused; }
    void close_day_change_tutorial() override { ++tutorial_closes; }
    VDTutorialManager* tutorial_manager() override { return &tutorials; }
    Helper* helper() override { return helper_; }
    ItemStatControl* item_stat_control() override { return stats.get(); }
    bool low_water() const override { return water_low; }
    bool low_storage() const override { return storage_low; }
    bool storage_full() const override { return full; }
    float skill(const std::string& name) const override {
        const auto found = skills.find(name);
        return found == skills.end() ? 1.0f : found->second;
    }
    int difficulty() const override { return difficulty_id; }
    std::string weapon_name() const override { return "stick"; }
    float weapon_attack_factor() const override { return weapon_factor; }
    void save_session() override { ++saves; }
    FarmParts& farm_parts() override { return parts; }
    Farm* current_farm() override { return farm; }
    BonusFactory& bonus_factory() override { return bonus_kinds; }
    int money() const override { return money_; }
    void add_money(int amount) override { money_ += amount; }
    void set_money_display(int value) override { money_display = value; }
    void show_money_change(int value, const PointI& from) override {
        money_display = value;
        money_change_from = from;
    }
    kolta::fw_game::NamedProperties* user_properties() override { return &user; }
    void add_auto_bouquet_items(const std::string& location, int items) override { auto_bouquet[location] += items; }
    std::shared_ptr<InventoryItem> create_item(const std::string& name) override {
        if (const auto found = prototypes.find(name); found != prototypes.end()) return found->second->clone();
        return catalogue.count(name) ? std::make_shared<Product>(name, "loc") : nullptr;
    }
    void register_item(std::shared_ptr<InventoryItem> item) override {
        if (item) prototypes[item->name()] = std::move(item);
    }

    FakeParts parts;
    RecordingListener listener;
    Farm* farm = nullptr;
    BonusFactory bonus_kinds;
    GameBonuses bonus;
    ComboTable combos;
    InventoryManager inventory{this};
    std::map<std::string, int> wanted;
    std::map<std::string, float> skills;
    std::map<int, std::function<void(const std::string&)>> handlers;
    std::vector<std::string> ran_actions;
    VDTutorialManager tutorials{this};
    // None unless a test builds one (it needs the layout databases).
    std::unique_ptr<ItemStatControl> stats;
    Helper* helper_ = nullptr;
    int difficulty_id = 2;  // neither casual nor hardcore
    float weapon_factor = 1.0f;
    int next_id = 0;
    int exp = 0;
    int exp_display = 0;
    int day = 1;
    int cleanings = 0;
    int tutorial_closes = 0;
    int saves = 0;
    bool tutorial_paused = false;
    bool water_low = false;
    bool storage_low = false;
    bool full = false;
    int money_ = 0;
    int money_display = 0;
    // Where the last money change was to rise from.
    PointI money_change_from{0, 0};
    kolta::fw_game::NamedProperties user;
    std::map<std::string, int> auto_bouquet;
    std::set<std::string> catalogue;
    std::map<std::string, std::shared_ptr<InventoryItem>> prototypes;

private:
    GameFeedback feedback_;
};

inline bool FakePlant::on_me(const PointI& p) const {
    if (!ridge()) return false;
    const PointI at = ridge()->position();
    const SizeI size = ridge()->size();
    return at.x <= p.x && p.x < at.x + size.width && at.y <= p.y && p.y < at.y + size.height;
}

// A fresh statistics queue that keeps what the farm posts.
struct RecordingStatistics {
    RecordingStatistics() { statistics.set_enabled(true); }
    // The texts posted, without the session prefix.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const auto& line : statistics.queue()) {
            const auto at = line.find("value=");
            texts.push_back(at == std::string::npos ? line : line.substr(at + 6));
        }
        return texts;
    }
    kolta::fw::WebStatistics statistics;
};

// The first crt seed whose first draw is the value.
inline unsigned seed_for_first_draw(int value) {
    for (unsigned seed = 1;; ++seed) {
        kolta::crt_srand(seed);
        if (kolta::crt_rand() == value) {
            kolta::crt_srand(seed);
            return seed;
        }
    }
}

}  // namespace farm_fakes

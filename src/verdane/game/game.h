#pragma once
// The running game as the farm sees it: events, actions, bonuses, inventories, money
// and experience, the day, the tutorial, the player's skills and weapon. The farm game's
// application implements it; tests implement it with fakes.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "verdane/farm/farm_types.h"

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::verdane {

class BonusFactory;
class Farm;
class FarmParts;
class GameFeedback;
class Helper;
class InventoryItem;
class InventoryManager;
class ItemStatControl;
class VDTutorialManager;
class WeatherCoefficients;

// The player's bonuses that the farm reads (sums over perks, skills and the shop).
struct GameBonuses {
    int perk_ridges = 0;                 // "add_count_ridges"
    int extra_bouquet_targets = 0;       // "add_count_bouquets"
    float critical_hit_chance = 0.0f;    // "percent_critical_hero_add", a fraction
    float stun_chance = 0.0f;            // "percent_hero_stun_bug"
    float hero_stun_time_add = 0.0f;     // "percent_hero_stun_time_add"
    float helper_stun_time_add = 0.0f;   // "percent_helper_stun_time_add"
    int combo_level = 0;                 // "perk_combo_attack_level"
    float hero_attack_add = 0.0f;        // "percent_hero_attack_bug_add"
    float bug_item_bonus = 0.0f;
    float prize_bonus = 0.0f;
    bool double_prizes = false;
    // The companion's shares, by their names.
    float percent_critical_helper_add = 0.0f;
    float percent_helper_speed_add = 0.0f;
    float percent_helper_fire_attack_add = 0.0f;
    float percent_helper_stun_bug = 0.0f;
    float percent_helper_speed_on_attack_bug = 0.0f;
    float percent_decreas_time_to_tamsel_candle = 0.0f;
    float percent_increas_time_tamsel_candle_effect = 0.0f;
    float percent_helper_attack_add = 0.0f;
    float percent_helper_fire_attack_interval_decress = 0.0f;
    int level_helper_geather_prizes = 0;
    float double_bouquet_price_chance = 0.0f;
    float bouquet_exp_per_money = 0.0f;
};

// (hit count, multiplier), in the order of "root/combo_set".
using ComboTable = std::vector<std::pair<int, float>>;

class Game {
public:
    virtual ~Game() = default;

    virtual GameFeedback& feedback() = 0;
    // The handler receives the name of every action of the type "custom_action"; the id
    // unsubscribes it.
    virtual int subscribe_custom_actions(std::function<void(const std::string& name)> handler) = 0;
    virtual void unsubscribe_custom_actions(int id) = 0;
    virtual GameBonuses bonuses() const = 0;
    virtual const ComboTable& combo_table() const = 0;

    // Into the inventory the item belongs to; lowers the request count of its name.
    virtual void add_item(std::shared_ptr<InventoryItem> item) = 0;
    virtual bool wants_item(const std::string& name) const = 0;
    // Removes every item marked removed.
    virtual void clean_inventories() = 0;
    virtual InventoryManager& inventory_manager(const InventoryItem& item) = 0;
    // Runs the named actions in order.
    virtual void run_actions(const std::list<std::string>& actions) = 0;

    virtual int hero_exp() const = 0;
    virtual void add_hero_exp(int amount) = 0;
    // The experience display: its value, then the change flying from a point.
    virtual void set_exp_display(int value) = 0;
    virtual void show_exp_change(int value, const PointI& from) = 0;

    virtual int day_number() const = 0;
    virtual bool tutorial_active() const = 0;
    virtual void close_day_change_tutorial() = 0;
    virtual VDTutorialManager* tutorial_manager() = 0;
    virtual Helper* helper() = 0;
    virtual ItemStatControl* item_stat_control() = 0;
    virtual bool low_water() const = 0;
    virtual bool low_storage() const = 0;
    virtual bool storage_full() const = 0;

    // 1.0 when the player has no such skill.
    virtual float skill(const std::string& name) const = 0;
    // The level of a skill; 0 when the player has no such skill.
    virtual int skill_level(const std::string& name) const { return 0; }
    // The companion's experience level.
    virtual int tamsel_level() const { return 0; }
    virtual std::string difficulty() const = 0;
    virtual std::string weapon_name() const = 0;
    virtual float weapon_attack_factor() const = 0;
    virtual void save_session() = 0;

    // Makes the farm's bugs, controls and other parts.
    virtual FarmParts& farm_parts() = 0;
    // The money display of the item-statistics panel blinks (a purchase fell short).
    virtual void blink_money() {}
    // The farm of the current location; none outside a farm.
    virtual Farm* current_farm() { return nullptr; }
    // The registry of the bonuses gathered products carry (one shared default until the
    // game state keeps its own).
    virtual BonusFactory& bonus_factory();
    // "adventure", or "champing" while a challenge is played.
    virtual std::string kind_name() const { return "adventure"; }
    // The challenge being played; empty outside one.
    virtual std::string champing_name() const { return {}; }
    // The factors of the weather kinds; none until the game state makes them.
    virtual const WeatherCoefficients* weather_coefficients() const { return nullptr; }

    // Money and its display: the value, then the change flying from a point.
    virtual int money() const { return 0; }
    virtual void add_money(int amount) {}
    virtual void set_money_display(int value) {}
    virtual void show_money_change(int value, const PointI& from) {}
    // The user's named counters ("bouquet_selled"); null without a user.
    virtual fw_game::NamedProperties* user_properties() { return nullptr; }
    // Adds sold bouquet items to the user's automatic-bouquet level of a location.
    virtual void add_auto_bouquet_items(const std::string& location, int items) {}
    // A new item of the kind named so, null for a name the catalogue does not know.
    virtual std::shared_ptr<InventoryItem> create_item(const std::string& name) { return nullptr; }
    // Keeps the item as the prototype of its name, of which create_item makes clones (an
    // inventory read from a saved game hands in the first item of each name).
    virtual void register_item(std::shared_ptr<InventoryItem> item) {}
};

}  // namespace kolta::verdane

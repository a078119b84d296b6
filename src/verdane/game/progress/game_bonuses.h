#pragma once
// The bonus coefficients of one game: what the player's perks, trophies and global-shop
// purchases add up to, read by the farm, the plants, the helper and the shops. Every
// source adds its value to the fields its key names; nothing is ever subtracted, and the
// block is rebuilt from zero whenever the sources change.
#include <string>

namespace kolta::verdane {

struct GameBonuses {
    float exp_hero = 0.0f;
    float bug_items = 0.0f;
    float trade = 0.0f;
    float prizes_bonus = 0.0f;
    float prizes_chance = 0.0f;
    float product_capacity = 0.0f;
    float critical_hero = 0.0f;
    float critical_helper = 0.0f;
    float produce_on_pour_hero = 0.0f;
    float produce_on_pour_helper = 0.0f;
    float upgrade_on_pour_hero = 0.0f;
    float upgrade_on_pour_helper = 0.0f;
    float pour_all_hero = 0.0f;
    float pour_all_helper = 0.0f;
    float pour_no_water = 0.0f;
    float multiple_exp_hero = 0.0f;
    float multiple_exp_helper = 0.0f;
    float helper_speed = 0.0f;
    float helper_fire_attack = 0.0f;
    float hero_stun = 0.0f;
    float helper_stun = 0.0f;
    float hero_stun_time = 0.0f;
    float helper_stun_time = 0.0f;
    float helper_speed_on_attack = 0.0f;
    float helper_attack_speed = 0.0f;
    float exp_helper = 0.0f;
    float gather_magic_wait = 0.0f;
    float sell_bouquet_double_price = 0.0f;
    float buy_items_cheap = 0.0f;
    float tamsel_candle_wait = 0.0f;
    float tamsel_candle_effect = 0.0f;
    float timed_bouquet_time = 0.0f;
    float fast_pour_producing = 0.0f;
    float vegetation_life = 0.0f;
    float exp_on_gather = 0.0f;
    float upgrade_time_decrease = 0.0f;
    float helper_attack = 0.0f;
    float bug_speed_decrease = 0.0f;
    float helper_fire_interval_decrease = 0.0f;
    float hero_attack = 0.0f;
    float sell_bouquet_price = 0.0f;
    float money_to_exp_on_bouquet = 0.0f;
    float exp_fast_actions = 0.0f;
    float helper_gather_speed = 0.0f;
    float upgrade_price_decrease = 0.0f;
    float flycatcher_speed = 0.0f;
    float decoration_price_decrease = 0.0f;
    int extra_ridges = 0;
    int extra_bouquets = 0;
    int helper_prizes_level = 0;
    int perk_quest_level = 0;
    int gather_magic_level = 0;
    int combo_attack_level = 0;
    bool double_prizes = false;

    // A perk's bonus under its key ("add_exp_per", "add_count_ridges", ...); integer
    // fields take the level, the others the value. False for a key no field has.
    bool add_perk(const std::string& key, float value, int level);
    // A trophy's or a global-shop item's bonus ("percent_bug_items_add", "double_prizes",
    // ...). Some keys feed two fields. False for a key no field has.
    bool add_trophy(const std::string& key, float value);
    // The share a float field holds, named by its perk key or its trophy or shop key (a
    // key that feeds two fields names the first); 0 for a key no float field has.
    float share(const std::string& key) const;
};

}  // namespace kolta::verdane

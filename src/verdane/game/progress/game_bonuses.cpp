#include "verdane/game/progress/game_bonuses.h"

#include <initializer_list>
#include <utility>

namespace kolta::verdane {

namespace {

using FloatField = float GameBonuses::*;
using IntField = int GameBonuses::*;

struct FloatKey {
    const char* key;
    FloatField field;
};

// Perk keys of the float fields.
constexpr FloatKey perk_floats[] = {
    {"add_exp_per", &GameBonuses::exp_hero},
    {"add_bug_items_per", &GameBonuses::bug_items},
    {"add_trade_bonus_per", &GameBonuses::trade},
    {"add_prizes_bonus_per", &GameBonuses::prizes_bonus},
    {"add_prizes_chance_per", &GameBonuses::prizes_chance},
    {"add_product_capacity_per", &GameBonuses::product_capacity},
    {"percent_critical_hero_add", &GameBonuses::critical_hero},
    {"percent_critical_helper_add", &GameBonuses::critical_helper},
    {"percent_produce_on_pour_hero", &GameBonuses::produce_on_pour_hero},
    {"percent_produce_on_pour_helper", &GameBonuses::produce_on_pour_helper},
    {"percent_upgrade_veg_on_pour_hero", &GameBonuses::upgrade_on_pour_hero},
    {"percent_upgrade_veg_on_pour_helper", &GameBonuses::upgrade_on_pour_helper},
    {"percent_chance_pour_all_vegetation_hero", &GameBonuses::pour_all_hero},
    {"percent_chance_pour_all_vegetation_helper", &GameBonuses::pour_all_helper},
    {"percent_chance_pour_no_water", &GameBonuses::pour_no_water},
    {"percent_chance_multiple_exp_hero", &GameBonuses::multiple_exp_hero},
    {"percent_chance_multiple_exp_helper", &GameBonuses::multiple_exp_helper},
    {"percent_helper_speed_add", &GameBonuses::helper_speed},
    {"percent_helper_fire_attack_add", &GameBonuses::helper_fire_attack},
    {"percent_hero_stun_bug", &GameBonuses::hero_stun},
    {"percent_helper_stun_bug", &GameBonuses::helper_stun},
    {"percent_hero_stun_time_add", &GameBonuses::hero_stun_time},
    {"percent_helper_stun_time_add", &GameBonuses::helper_stun_time},
    {"percent_helper_speed_on_attack_bug", &GameBonuses::helper_speed_on_attack},
    {"percent_helper_attack_speed", &GameBonuses::helper_attack_speed},
    {"add_exp_per_helper", &GameBonuses::exp_helper},
    {"percent_time_waiting_geather_magic", &GameBonuses::gather_magic_wait},
    {"percent_chance_sell_bouquet_2_price", &GameBonuses::sell_bouquet_double_price},
    {"percent_chance_buy_items_cheap", &GameBonuses::buy_items_cheap},
    {"percent_decreas_time_to_tamsel_candle", &GameBonuses::tamsel_candle_wait},
    {"percent_increas_time_tamsel_candle_effect", &GameBonuses::tamsel_candle_effect},
};

struct IntKey {
    const char* key;
    IntField field;
};

constexpr IntKey perk_ints[] = {
    {"add_count_ridges", &GameBonuses::extra_ridges},
    {"add_count_bouquets", &GameBonuses::extra_bouquets},
    {"level_helper_geather_prizes", &GameBonuses::helper_prizes_level},
    {"perk_quest_level", &GameBonuses::perk_quest_level},
    {"perk_geather_magic_level", &GameBonuses::gather_magic_level},
    {"perk_combo_attack_level", &GameBonuses::combo_attack_level},
};

struct TrophyKey {
    const char* key;
    FloatField field;
    FloatField also;  // a second field the key feeds, or null
};

constexpr TrophyKey trophy_floats[] = {
    {"percents_add_to_exp_hero_and_tamsel", &GameBonuses::exp_hero, &GameBonuses::exp_helper},
    {"percent_bug_items_add", &GameBonuses::bug_items, nullptr},
    {"percent_chance_prizes_add", &GameBonuses::prizes_chance, nullptr},
    {"percent_produce_on_pour", &GameBonuses::produce_on_pour_hero, &GameBonuses::produce_on_pour_helper},
    {"percent_chance_pour_all_vegetation_helper", &GameBonuses::pour_all_helper, nullptr},
    {"percent_chance_pour_no_water", &GameBonuses::pour_no_water, nullptr},
    {"percent_helper_speed_add", &GameBonuses::helper_speed, nullptr},
    {"percent_helper_fire_attack_add", &GameBonuses::helper_fire_attack, nullptr},
    {"percent_add_time_to_timed_bouquet", &GameBonuses::timed_bouquet_time, nullptr},
    {"percent_add_fast_pour_producing", &GameBonuses::fast_pour_producing, nullptr},
    {"percent_add_vegetation_life", &GameBonuses::vegetation_life, nullptr},
    {"percent_add_exp_on_gather_product", &GameBonuses::exp_on_gather, nullptr},
    {"percent_time_upgrade_vegetation_decress", &GameBonuses::upgrade_time_decrease, nullptr},
    {"percent_helper_attack_add", &GameBonuses::helper_attack, nullptr},
    {"percent_bug_speed_decress", &GameBonuses::bug_speed_decrease, nullptr},
    {"percent_helper_fire_attack_interval_decress", &GameBonuses::helper_fire_interval_decrease, nullptr},
    {"percent_hero_attack_bug_add", &GameBonuses::hero_attack, nullptr},
    {"percent_add_price_to_sell_bouquet", &GameBonuses::sell_bouquet_price, nullptr},
    {"percent_money_to_exp_on_sell_bouquet", &GameBonuses::money_to_exp_on_bouquet, nullptr},
    {"percent_exp_add_for_fast_actions", &GameBonuses::exp_fast_actions, nullptr},
    {"percent_decrease_price_update_veg", &GameBonuses::upgrade_price_decrease, nullptr},
    {"percent_flycatcher_head_speed_add", &GameBonuses::flycatcher_speed, nullptr},
    {"percent_decrease_price_decoration", &GameBonuses::decoration_price_decrease, nullptr},
};

}  // namespace

bool GameBonuses::add_perk(const std::string& key, float value, int level) {
    for (const auto& entry : perk_floats) {
        if (key == entry.key) {
            this->*entry.field += value;
            return true;
        }
    }
    for (const auto& entry : perk_ints) {
        if (key == entry.key) {
            this->*entry.field += level;
            return true;
        }
    }
    return false;
}

bool GameBonuses::add_trophy(const std::string& key, float value) {
    if (key == "double_prizes") {
        double_prizes = true;
        return true;
    }
    for (const auto& entry : trophy_floats) {
        if (key == entry.key) {
            this->*entry.field += value;
            if (entry.also) this->*entry.also += value;
            return true;
        }
    }
    return false;
}

float GameBonuses::share(const std::string& key) const {
    for (const auto& entry : perk_floats)
        if (key == entry.key) return this->*entry.field;
    for (const auto& entry : trophy_floats)
        if (key == entry.key) return this->*entry.field;
    return 0.0f;
}

}  // namespace kolta::verdane

// The handlers of items, plants, weapons and the helper, enabled farms and towns, the
// end of a game, the music and messages.
#include <algorithm>

#include "kolta/fw/music_player.h"
#include "kolta/log_channels.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/string_helpers.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/progress/change_value_effect.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/item_creator.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/game_actions_internal.h"
#include "verdane/screens/trophies/high_scores_opener.h"
#include "verdane/shop/shop_item.h"
#include "verdane/shop/storages.h"
#include "verdane/vegetation/vegetation.h"

namespace kolta::verdane {

using detail::on_current_farm;

namespace {

template <class Act>
void for_each_name(const std::string& names, Act act) {
    for (const std::string& name : split_semicolon_list(names)) act(name);
}

template <class Act>
void for_each_plant(Farm& farm, Act act) {
    for (const auto& ridge : farm.ridges())
        if (const auto& plant = ridge->vegetation()) act(*ridge, *plant);
}

bool water_tank_full(Game& game) { return Water().is_full(&game); }

// One action adds at most this many items of a name: a count mistyped in a property
// file must not hang the game or fill its memory.
constexpr int kMaxItemsPerAction = 10000;

int bounded_count(int count, const std::string& name) {
    if (count <= kMaxItemsPerAction) return count;
    kolta::channels::warning().stream() << "Adding " << count << " of \"" << name << "\": only "
                                        << kMaxItemsPerAction << " are added\n";
    return kMaxItemsPerAction;
}

void set_farm_flag(const std::string& location, Game& game, void (Farm::*set)(bool), bool value) {
    if (auto farm = game.farm(detail::location_or_current(location, game))) ((*farm).*set)(value);
}

}  // namespace

void add_weapon_action(const std::string& name, Game& game) {
    if (name.empty()) return;
    auto weapon = std::make_shared<Weapon>();
    weapon->configure(name);
    game.choose_weapon(weapon);
}

void enable_helper_action(Game& game) { game.set_helper(std::make_shared<Helper>()); }
void disable_helper_action(Game& game) { game.set_helper(nullptr); }

void clear_bouquets_action(Game& game) {
    on_current_farm(game, [](Farm& farm) { farm.clear_bouquets(); });
}

void remove_all_vegetations_action(Game& game) {
    on_current_farm(game, [](Farm& farm) { for_each_plant(farm, [](Ridge& ridge, Vegetation&) { ridge.remove_vegetation(); }); });
}

void set_helper_grab_action(bool value, const std::string& veg_name, Game& game) {
    on_current_farm(game, [&](Farm& farm) {
        for_each_plant(farm, [&](Ridge&, Vegetation& plant) {
            if (plant.name() == veg_name) plant.set_cant_grab_helper(!value);
        });
    });
}

void set_barrels_action(int count, Game& game) {
    auto farm = game.current_farm_ptr();
    if (!farm) return;
    WaterStorageObj& tank = farm->water_storage();
    if (!tank.is_loaded()) tank.load_levels();
    if (count >= 0 && count <= tank.levels_count()) tank.set_level(count);
    // Fill up to the capacity; an item the inventory does not take ends the filling.
    while (!water_tank_full(game)) {
        const int before = game.water_count();
        game.add_item(std::make_shared<Water>());
        if (game.water_count() <= before) break;
    }
}

void save_first_dieing_vegetation_action(Game& game) {
    on_current_farm(game, [](Farm& farm) {
        for (const auto& ridge : farm.ridges())
            if (const auto& plant = ridge->vegetation(); plant && plant->is_dried()) {
                plant->revive();
                return;
            }
    });
}

void remove_vegetation_action(const std::string& names, Game& game) {
    on_current_farm(game, [&](Farm& farm) {
        for_each_name(names, [&](const std::string& name) {
            for (const auto& ridge : farm.ridges())
                if (ridge->vegetation() && ridge->vegetation_name() == name) {
                    ridge->remove_vegetation();
                    return;
                }
        });
    });
}

void add_vegetation_action(const std::string& names, Game& game) {
    auto farm = game.current_farm_ptr();
    if (!farm) return;
    for_each_name(names, [&](const std::string& name) {
        if (!game.item_creator().item_registered(name)) return;
        auto item = game.create_item(name);
        if (!item) return;
        game.add_item(item);
        auto plant = std::dynamic_pointer_cast<Vegetation>(item);
        if (!plant || !farm->plant_vegetation(plant)) game.remove_items(*item, 1);
    });
}

void enable_buy_vegetation_action(const std::string& names, Game& game) {
    on_current_farm(game, [&](Farm& farm) { for_each_name(names, [&](const std::string& n) { farm.enable_buy_vegetation(n); }); });
}

void disable_buy_vegetation_action(const std::string& names, Game& game) {
    on_current_farm(game,
                    [&](Farm& farm) { for_each_name(names, [&](const std::string& n) { farm.disable_buy_vegetation(n); }); });
}

void set_no_producing_flowers_mode_action(bool enable, const std::string& location, Game& game) {
    set_farm_flag(location, game, &Farm::set_no_producing_flowers_mode, enable);
}

void set_no_want_water_flowers_mode_action(bool enable, const std::string& location, Game& game) {
    set_farm_flag(location, game, &Farm::set_no_want_water_flowers_mode, enable);
}

void set_no_price_bouquets_mode_action(bool enable, const std::string& location, Game& game) {
    set_farm_flag(location, game, &Farm::set_no_price_bouquets_mode, enable);
}

void set_disabled_dead_anim_on_quest_action(const std::string& bugs, const std::string& location, Game& game) {
    if (auto farm = detail::farm_with_town(detail::location_or_current(location, game), game))
        farm->add_dead_anim_disabled_bugs(bugs);
}

void reset_disabled_dead_anim_on_quest_action(const std::string& bugs, const std::string& location, Game& game) {
    if (auto farm = detail::farm_with_town(detail::location_or_current(location, game), game))
        farm->remove_dead_anim_disabled_bugs(bugs);
}

void enable_farm_action(const std::string& names, Game& game) {
    for_each_name(names, [&](const std::string& name) { game.enable_farm(name); });
}

void enable_town_action(const std::string& names, Game& game) {
    for_each_name(names, [&](const std::string& name) { game.enable_town(name); });
}

void disable_farm_action(const std::string& names, Game& game) {
    for_each_name(names, [&](const std::string& name) { game.disable_farm(name); });
}

void disable_town_action(const std::string& names, Game& game) {
    for_each_name(names, [&](const std::string& name) { game.disable_town(name); });
}

void add_shop_item_action(const std::string& name, int count, Game& game) {
    if (count <= 0) return;
    // An unknown name is reported by the look-up.
    const auto shop_item = find_shop_item(name);
    if (!shop_item) return;
    const auto sold = shop_item->inventory_item();
    if (!sold) {
        detail::show_message("Error", "Shop item sells no item:\"" + name + "\"");
        return;
    }
    const int repetitions = bounded_count(count, name);
    for (int i = 0; i < repetitions; ++i)
        if (auto copy = sold->clone()) game.add_item(copy);
}

void add_items_loc_action(const std::string& names, int count, const std::string& location, Game& game) {
    const std::string place = detail::location_or_current(location, game);
    if (!detail::farm_with_town(place, game)) return;
    for_each_name(names, [&](const std::string& name) {
        if (name == "money") {
            game.add_money_at(count, place);
            game.money_change_effect().set_value(game.money());
        } else {
            const int repetitions = bounded_count(count, name);
            for (int i = 0; i < repetitions; ++i) {
                if (name == "water" && water_tank_full(game)) break;
                auto item = game.create_item(name);
                if (!item) {
                    // Once per list item: the other repetitions would fail the same way.
                    detail::show_message("Warning", "Can't create item:" + names);
                    break;
                }
                game.add_item(item);
            }
        }
        game.inventory_manager(Product()).clean();
        game.inventory_manager(DroppedItem()).clean();
    });
}

void add_items_action(const std::string& names, int count, Game& game) {
    add_items_loc_action(names, count, game.current_location(), game);
}

void remove_items_action(const std::string& names, int count, const std::string& location, Game& game) {
    const std::string place = detail::location_or_current(location, game);
    if (!detail::farm_with_town(place, game)) return;
    for_each_name(names, [&](const std::string& name) {
        if (name == "money") {
            ChangeValueEffect& effect = game.money_change_effect();
            effect.set_value(game.money());
            game.add_money_at(-count, place);
            effect.show_change(game.money(), false, PointI());
            return;
        }
        if (auto item = game.create_item(name)) game.remove_items_at(*item, count, place);
        game.clean_inventories();
    });
}

namespace {

void win_game(bool end_game, bool total_money, Game& game) {
    const std::string kind = game.kind_name();
    const std::string table = kind + "_" + (kind == kAdventureGame ? difficult_name(game.difficulty()) : game.champing_name());
    auto scores = HighScores::instance(table);
    HighScoreRecord record;
    User* user = game.user();
    if (user) record.player_name = user->display_name();
    record.days = game.day();
    record.money = total_money ? game.total_money() : game.money();
    record.earned = true;
    record.game_name = kind;
    record.champing_name = game.champing_name();
    record.hero_level = user ? user->hero_level() : 0;
    record.tamsel_level = user ? user->tamsel_level() : 0;
    record.hero_exp = user ? user->hero_exp() : 0;
    record.tamsel_exp = user ? user->tamsel_exp() : 0;
    record.difficulty = game.difficulty();
    if (scores) scores->add(record);
    fw::WebStatistics::instance().post("game_" + table + "&action=complete&money=" + std::to_string(game.total_money()) +
                                       "&days=" + std::to_string(game.day()));
    open_high_scores_screen(game, table);
    if (kind == kChampingGame && user) user->add_mark(game.champing_name() + "_completed");
    if (end_game)
        if (auto* session = dynamic_cast<GameSession*>(game.session())) session->set_end_game(true);
}

}  // namespace

void win_game_action(bool end_game, Game& game) { win_game(end_game, true, game); }
void win_game_no_total_money_action(bool end_game, Game& game) { win_game(end_game, false, game); }

void play_music_playlist_action(const std::string& play_list_name, const std::string& play_type, Game& game) {
    auto* session = dynamic_cast<GameSession*>(game.session());
    App* app = session ? session->app() : nullptr;
    fw::MusicPlayer* player = app ? app->music_player() : nullptr;
    if (!player || player->get_play_list_name() == play_list_name) return;
    player->load_play_list(play_list_name);
    player->set_order_mode(play_type == "next" ? 0 : 1);
    player->play();
}

void debug_message_action(const std::string& text) { detail::show_message(text, text); }

}  // namespace kolta::verdane

#include "verdane/scripting/game_script_functions.h"

#include "scripting/luabind_support.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/conditions.h"

namespace kolta::verdane {
namespace {

// Scripts pass the game before the screen name.
void start_dialog_path_script(const std::string& name, const std::string& location, const std::string& quest_path,
                              Game& game, const std::string& screen) {
    start_dialog_path_action(name, location, quest_path, screen, game);
}

}  // namespace

void register_game_functions(lua_State* state) {
    using luabind::def;
    luabind::module(state)[(
        def("set_mark_action", &set_mark_action),
        def("reset_mark_action", &reset_mark_action),
        def("start_mini_game_action", &start_mini_game_action),
        def("start_script_func_action", &start_script_func_action),
        def("set_pests_key_action", &set_pests_key_action),
        def("set_waves_name_key_action", &set_waves_name_key_action),
        def("set_boss_bug_action", &set_boss_bug_action),
        def("add_exp_action", &add_exp_action),
        def("add_exp_tamsel_action", &add_exp_tamsel_action),
        def("set_money_action", &set_money_action),
        def("set_no_bugs_action", &set_no_bugs_action),
        def("set_boxes_action", &set_boxes_action),
        def("add_items_action", &add_items_action),
        def("add_shop_item_action", &add_shop_item_action),
        def("remove_items_action", &remove_items_action),
        def("enable_farm_action", &enable_farm_action),
        def("enable_town_action", &enable_town_action),
        def("disable_farm_action", &disable_farm_action),
        def("disable_town_action", &disable_town_action),
        def("add_weapon_action", &add_weapon_action),
        def("remove_vegetation_action", &remove_vegetation_action),
        def("add_vegetation_action", &add_vegetation_action),
        def("enable_buy_vegetation_action", &enable_buy_vegetation_action),
        def("disable_buy_vegetation_action", &disable_buy_vegetation_action),
        def("enable_helper_action", &enable_helper_action),
        def("disable_helper_action", &disable_helper_action),
        def("clear_bouquets_action", &clear_bouquets_action),
        def("remove_all_vegetations_action", &remove_all_vegetations_action),
        def("save_first_dieing_vegetation_action", &save_first_dieing_vegetation_action),
        def("enable_bug_item_action", &enable_bug_item_action),
        def("reset_bug_item_action", &reset_bug_item_action),
        def("enable_buy_water_action", &enable_buy_water_action),
        def("set_grab_product_mark_mode_action", &set_grab_product_mark_mode_action),
        def("enable_manual_work_action", &enable_manual_work_action),
        def("set_farm_day_loop_action", &set_farm_day_loop_action),
        def("set_helper_grab_action", &set_helper_grab_action),
        def("set_enciting_mode_action", &set_enciting_mode_action),
        def("set_enciting_mode_radius_action", &set_enciting_mode_radius_action),
        def("set_barrels_action", &set_barrels_action),
        def("set_ridges_action", &set_ridges_action),
        def("set_need_to_go_town_action", &set_need_to_go_town_action),
        def("start_day_action", &start_day_action),
        def("set_quest_status_by_path_action", &set_quest_status_by_path_action),
        def("quest_enable_by_path_action", &quest_enable_by_path_action),
        def("quest_disable_by_path_action", &quest_disable_by_path_action),
        def("complete_task_path_action", &complete_task_path_action),
        def("set_quest_group_id_action", &set_quest_group_id_action),
        def("reset_delay_action", &reset_delay_action),
        def("debug_message_action", &debug_message_action),
        def("store_state_action", &store_state_action),
        def("restore_state_action", &restore_state_action),
        def("save_farm_action", &save_farm_action),
        def("save_money_action", &save_money_action),
        def("load_money_action", &load_money_action),
        def("load_add_money_action", &load_add_money_action),
        def("load_farm_action", &load_farm_action),
        def("set_geather_magic_action", &set_geather_magic_action),
        def("set_tamsel_fire_action", &set_tamsel_fire_action),
        def("set_decoration_level_action", &set_decoration_level_action),
        def("set_bouquets_count_action", &set_bouquets_count_action),
        def("start_tutorial_action", &start_tutorial_action),
        def("start_tutorial_force_action", &start_tutorial_force_action),
        def("start_task_path_action", &start_task_path_action),
        def("set_no_producing_flowers_mode_action", &set_no_producing_flowers_mode_action),
        def("set_no_want_water_flowers_mode_action", &set_no_want_water_flowers_mode_action),
        def("set_no_price_bouquets_mode_action", &set_no_price_bouquets_mode_action),
        def("pause_action", &pause_action),
        def("unpause_action", &unpause_action),
        def("start_script_text_action", &start_script_text_action),
        def("activate_all_task_action", &activate_all_task_action),
        def("clear_quests_texts_action", &clear_quests_texts_action),
        def("show_town_decoration_action", &show_town_decoration_action),
        def("hide_town_decoration_action", &hide_town_decoration_action),
        def("win_game_action", &win_game_action),
        def("win_game_no_total_money_action", &win_game_no_total_money_action),
        def("reset_disabled_dead_anim_on_quest_action", &reset_disabled_dead_anim_on_quest_action),
        def("set_disabled_dead_anim_on_quest_action", &set_disabled_dead_anim_on_quest_action),
        def("add_items_loc_action", &add_items_loc_action),
        def("have_marks", &have_marks),
        def("in_screen", &in_screen),
        def("have_vegetations_count_from_list", &have_vegetations_count_from_list),
        def("have_not_vegetations_all_from_list", &have_not_vegetations_all_from_list),
        def("have_vegetations", &have_vegetations),
        def("have_decoration_level", &have_decoration_level),
        def("have_items", &have_items),
        def("day_delay", &day_delay),
        def("bouqets_selled_counts", &bouqets_selled_counts),
        def("killed_vegs_counts", &killed_vegs_counts),
        def("have_empty_ridge", &have_empty_ridge),
        def("have_tamsel", &have_tamsel),
        def("can_level_up", &can_level_up),
        def("can_level_up_tamsel", &can_level_up_tamsel),
        def("quest_status", &quest_status),
        def("have_bug", &have_bug),
        def("have_prize_item", &have_prize_item),
        def("have_product_on_vegetation", &have_product_on_vegetation),
        def("water_is_full", &water_is_full),
        def("have_vetation_want_water", &have_vetation_want_water),
        def("have_dieing_vegetation", &have_dieing_vegetation),
        def("ridge_has_vegetation", &ridge_has_vegetation),
        def("can_complete_task_path", &can_complete_task_path),
        def("need_sell_flowers", &need_sell_flowers),
        def("have_dropped_bug_item", &have_dropped_bug_item)
        , def("start_dialog_path_action", &start_dialog_path_script))];
}

}  // namespace kolta::verdane

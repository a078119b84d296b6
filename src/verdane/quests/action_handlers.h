#pragma once
// The farm game's action handlers: one free function per action kind, named after the
// kind with "_action" appended, taking the action's values and then the game. The game's
// dispatcher (Game::do_action) calls them for action records; scripts call them by the
// same names. A handler finds what it acts on (the game, the user, the farm or town of a
// location, a quest or a task) and does nothing when that does not exist. "(list)"
// arguments are ";" lists; an empty location "(defaults)" stands for the current one.
// Main thread only.
#include <string>

namespace kolta::verdane {

class Game;

// Marks, money, experience, tutorials, scripts and the user's flags.
void set_mark_action(const std::string& name, Game& game);
void reset_mark_action(const std::string& name, Game& game);
void start_mini_game_action(const std::string& name, Game& game);
void add_exp_action(int count, Game& game);
void add_exp_tamsel_action(int count, Game& game);
void set_money_action(int count, Game& game);
void enable_bug_item_action(const std::string& item, int count, Game& game);
void reset_bug_item_action(const std::string& item, Game& game);
void start_script_func_action(const std::string& name, Game& game);
void start_day_action(bool flag, Game& game);
void set_geather_magic_action(bool flag, Game& game);
void set_tamsel_fire_action(bool flag, Game& game);
void start_tutorial_action(const std::string& name, Game& game);
void start_tutorial_force_action(const std::string& name, Game& game);
void pause_action(Game& game);
void unpause_action(Game& game);
// Asks the application's main window to close.
void close_app_action(Game& game);
// Compiles and runs the text on the game's Lua state; a failure is reported and the
// state's stack is left as it was.
void start_script_text_action(const std::string& text);

// The current farm.
void set_pests_key_action(const std::string& key, Game& game);
void set_waves_name_key_action(const std::string& key, Game& game);
void enable_buy_water_action(bool flag, Game& game);
void set_grab_product_mark_mode_action(bool flag, Game& game);
void enable_manual_work_action(bool flag, Game& game);
void set_no_bugs_action(int count, Game& game);
// Radius 100.
void set_enciting_mode_action(bool flag, Game& game);
void set_enciting_mode_radius_action(bool flag, float radius, Game& game);
void set_farm_day_loop_action(bool flag, Game& game);
void set_boxes_action(int count, Game& game);
void set_ridges_action(int installed, int not_installed, Game& game);
void set_need_to_go_town_action(bool flag, Game& game);
void set_boss_bug_action(const std::string& boss_name, Game& game);
void clear_bouquets_action(Game& game);
void remove_all_vegetations_action(Game& game);
void set_helper_grab_action(bool value, const std::string& veg_name, Game& game);
// Sets the tank's level when 0 <= count <= the level count, then fills the tank.
void set_barrels_action(int count, Game& game);
void save_first_dieing_vegetation_action(Game& game);
void remove_vegetation_action(const std::string& names, Game& game);
void add_vegetation_action(const std::string& names, Game& game);
void enable_buy_vegetation_action(const std::string& names, Game& game);
void disable_buy_vegetation_action(const std::string& names, Game& game);

// Farms of a location. The decoration's level, then every decoration's bonuses rebuilt.
void set_decoration_level_action(const std::string& name, const std::string& location, int level, Game& game);
void set_bouquets_count_action(const std::string& location, int count, Game& game);
void set_no_producing_flowers_mode_action(bool enable, const std::string& location, Game& game);
void set_no_want_water_flowers_mode_action(bool enable, const std::string& location, Game& game);
void set_no_price_bouquets_mode_action(bool enable, const std::string& location, Game& game);
void set_disabled_dead_anim_on_quest_action(const std::string& bugs, const std::string& location, Game& game);
void reset_disabled_dead_anim_on_quest_action(const std::string& bugs, const std::string& location, Game& game);

// Towns, quests and tasks.
void quest_enable_by_path_action(const std::string& location, const std::string& quest_path, Game& game);
void quest_disable_by_path_action(const std::string& location, const std::string& quest_path, Game& game);
void set_quest_status_by_path_action(const std::string& location, const std::string& quest_path,
                                     const std::string& quest_status, Game& game);
void complete_task_path_action(const std::string& location, const std::string& path, Game& game);
void set_quest_group_id_action(const std::string& location, const std::string& id, Game& game);
void start_dialog_path_action(const std::string& name, const std::string& location, const std::string& q_path,
                              const std::string& screen, Game& game);
void start_task_path_action(const std::string& name, const std::string& path, const std::string& location,
                            Game& game);
// Every task of every quest of the location's town, in that town's task manager.
void activate_all_task_action(const std::string& location, Game& game);
void store_state_action(const std::string& id, Game& game);
void restore_state_action(const std::string& id, Game& game);
void save_farm_action(const std::string& id, Game& game);
void save_money_action(const std::string& id, Game& game);
void load_money_action(const std::string& id, Game& game);
void load_add_money_action(const std::string& id, Game& game);
void load_farm_action(const std::string& id, Game& game);
void reset_delay_action(const std::string& id, Game& game);
void show_town_decoration_action(const std::string& name, const std::string& location, float show_time, Game& game);
void hide_town_decoration_action(const std::string& name, const std::string& location, float hide_time, Game& game);
void enable_farm_action(const std::string& names, Game& game);
void enable_town_action(const std::string& names, Game& game);
void disable_farm_action(const std::string& names, Game& game);
void disable_town_action(const std::string& names, Game& game);
// Keeps only the skin's quest texts of the location that its quests use (quest_texts.h).
void clear_quests_texts_action(const std::string& location, Game& game);

// Items, weapons, the helper.
void add_weapon_action(const std::string& name, Game& game);
void enable_helper_action(Game& game);
void disable_helper_action(Game& game);
// An unknown name, or a shop item that sells nothing, is reported once and adds nothing.
// The item handlers add at most 10000 items of a name per call.
void add_shop_item_action(const std::string& name, int count, Game& game);
void add_items_loc_action(const std::string& names, int count, const std::string& location, Game& game);
void add_items_action(const std::string& names, int count, Game& game);
void remove_items_action(const std::string& names, int count, const std::string& location, Game& game);

// The end of a game, the music and messages.
void win_game_action(bool end_game, Game& game);
void win_game_no_total_money_action(bool end_game, Game& game);
void play_music_playlist_action(const std::string& play_list_name, const std::string& play_type, Game& game);
void debug_message_action(const std::string& text);

// Whether Game::do_action runs a handler for records of the kind.
bool game_action_kind_known(const std::string& kind);

}  // namespace kolta::verdane

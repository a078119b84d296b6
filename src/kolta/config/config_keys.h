#pragma once
// Every setting of the program, with its path and default. Missing ones are written into
// the configuration files with these defaults when the files are read at start-up; the
// order of definition is the order of registration.
#include <string>

#include "kolta/config/config_value.h"

namespace kolta::fw::settings {

// Application configuration, read-only.
extern ConfigValueReadOnly<bool> app_allow_sleep;
extern ConfigValueReadOnly<bool> app_grm_create;
extern ConfigValueReadOnly<bool> app_save_window_pos;
extern ConfigValueReadOnly<bool> app_use_visual_property_holders;
extern ConfigValueReadOnly<bool> bugs_debug_draw_mask;
extern ConfigValueReadOnly<bool> debug_always_blink;
extern ConfigValueReadOnly<bool> debug_can_edit_text;
extern ConfigValueReadOnly<bool> debug_can_restart_dialog;
extern ConfigValueReadOnly<bool> debug_cheats_enabled;
extern ConfigValueReadOnly<bool> debug_create_path_in_language_xml;
extern ConfigValueReadOnly<bool> debug_debug_draw_bouquet;
extern ConfigValueReadOnly<bool> debug_debug_draw_bugs;
extern ConfigValueReadOnly<bool> debug_debug_draw_cursors_points;
extern ConfigValueReadOnly<bool> debug_debug_draw_prior;
extern ConfigValueReadOnly<bool> debug_debug_draw_quality;
extern ConfigValueReadOnly<bool> debug_debug_quests;
extern ConfigValueReadOnly<bool> debug_design_mode;
extern ConfigValueReadOnly<bool> debug_edit_vegetation_info;
extern ConfigValueReadOnly<bool> debug_log_script_name;
extern ConfigValueReadOnly<bool> debug_lua_profile;
extern ConfigValueReadOnly<bool> debug_mini_game_fast_skip;
extern ConfigValueReadOnly<bool> debug_need_log;
extern ConfigValueReadOnly<bool> debug_product_placement;
extern ConfigValueReadOnly<bool> debug_saved_game_mailer;
extern ConfigValueReadOnly<bool> debug_show_load_progress;
extern ConfigValueReadOnly<bool> debug_stop_timed_bouquet;
extern ConfigValueReadOnly<bool> game_use_auto_patches_updates;
extern ConfigValueReadOnly<bool> game_use_patches;
extern ConfigValueReadOnly<bool> product_export_product_zoom;
extern ConfigValueReadOnly<bool> properties_conditions_debug_debug_conditions;
extern ConfigValueReadOnly<bool> properties_perk_debug_debug_perk;
extern ConfigValueReadOnly<bool> properties_quests_debug_debug_dont_skip_dialog;
extern ConfigValueReadOnly<bool> properties_quests_debug_debug_quests;
extern ConfigValueReadOnly<bool> properties_task_debug_debug_tasks;
extern ConfigValueReadOnly<bool> survey_mode_survey_mode_enabled;
extern ConfigValueReadOnly<bool> vegetation_debug_draw_pour_mask;
extern ConfigValueReadOnly<bool> vegetation_debug_draw_vegetation;
extern ConfigValueReadOnly<bool> vegetation_export_vegetation_zoom;
extern ConfigValueReadOnly<bool> version_cfg_full_version;

// Application configuration, captured by demo recordings.
extern DemoConfigValueReadOnly<float> demo_app_dt;
extern DemoConfigValueReadOnly<bool> demo_app_dt_fixed;
extern DemoConfigValueReadOnly<int> demo_app_mouse_hover_time;
extern DemoConfigValueReadOnly<bool> demo_debug_cheat_enabled;
extern DemoConfigValueReadOnly<bool> demo_debug_collect_whole_group;
extern DemoConfigValueReadOnly<bool> demo_debug_design_mode;
extern DemoConfigValueReadOnly<bool> demo_debug_fast_start;
extern DemoConfigValueReadOnly<bool> demo_debug_pause_on_lost_focus;
extern DemoConfigValueReadOnly<bool> demo_debug_show_all_diary_records;
extern DemoConfigValueReadOnly<bool> demo_debug_show_logo;
extern DemoConfigValueReadOnly<std::string> demo_debug_start_level;
extern DemoConfigValueReadOnly<bool> demo_debug_unlimit_hint;

// User configuration.
extern UserConfigValue<bool> options_acceleration;
extern UserConfigValue<bool> options_custom_cursor;
extern UserConfigValue<bool> options_full_screen;
extern UserConfigValue<bool> options_game_warnings;
extern UserConfigValue<int> options_music_volume_int;
extern UserConfigValue<unsigned int> options_music_volume;
extern UserConfigValue<unsigned int> options_sfx_volume;
extern UserConfigValue<int> options_show_capacity;
extern UserConfigValue<int> options_sound_volume;
extern UserConfigValue<bool> options_wide_screen;

// The options of the application layer, read from and written to the user configuration.
bool get_full_screen();
void set_full_screen(bool value);
bool get_wide_screen();
void set_wide_screen(bool value);
bool get_custom_cursor();
void set_custom_cursor(bool value);
// Volumes in per cent; a value above 100 is stored as 100.
unsigned int get_sfx_volume();
void set_sfx_volume(unsigned int value);
unsigned int get_music_volume();
void set_music_volume(unsigned int value);

}  // namespace kolta::fw::settings

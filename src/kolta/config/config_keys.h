#pragma once
// Every setting of the program, with its path and default. Missing ones are written into
// the configuration files with these defaults when the files are read at start-up.
//
// The table is made, and each value registered with its configuration in the order of
// the members below, by register_config_keys (the core library's start-up
// registration) or by the first call of config_keys.
#include <string>

#include "kolta/config/config_value.h"

namespace kolta::fw::settings {

struct ConfigKeys {
    ConfigKeys() = default;
    // Each value is registered once, by its construction.
    ConfigKeys(const ConfigKeys&) = delete;
    ConfigKeys& operator=(const ConfigKeys&) = delete;

    // Application configuration, read-only.
    ConfigValueReadOnly<bool> app_allow_sleep{"app/@allow_sleep", true};
    ConfigValueReadOnly<bool> app_grm_create{"app/@grm_create", false};
    ConfigValueReadOnly<bool> app_save_window_pos{"app/@save_window_pos", false};
    ConfigValueReadOnly<bool> app_use_visual_property_holders{"app/@use_visual_property_holders", false};
    ConfigValueReadOnly<bool> bugs_debug_draw_mask{"bugs/@debug_draw_mask", false};
    ConfigValueReadOnly<bool> debug_always_blink{"debug/@always_blink", false};
    ConfigValueReadOnly<bool> debug_can_edit_text{"debug/@can_edit_text", false};
    ConfigValueReadOnly<bool> debug_can_restart_dialog{"debug/@can_restart_dialog", false};
    ConfigValueReadOnly<bool> debug_cheats_enabled{"debug/@cheats_enabled", false};
    ConfigValueReadOnly<bool> debug_create_path_in_language_xml{"debug/@create_path_in_language_xml", false};
    ConfigValueReadOnly<bool> debug_debug_draw_bouquet{"debug/@debug_draw_bouquet", false};
    ConfigValueReadOnly<bool> debug_debug_draw_bugs{"debug/@debug_draw_bugs", false};
    ConfigValueReadOnly<bool> debug_debug_draw_cursors_points{"debug/@debug_draw_cursors_points", false};
    ConfigValueReadOnly<bool> debug_debug_draw_prior{"debug/@debug_draw_prior", false};
    ConfigValueReadOnly<bool> debug_debug_draw_quality{"debug/@debug_draw_quality", false};
    // The developer keys (F3, F5, F8, F10, F11) from the start, as Ctrl+Alt+D switches them.
    ConfigValueReadOnly<bool> debug_debug_keys{"debug/@debug_keys", false};
    ConfigValueReadOnly<bool> debug_debug_quests{"debug/@debug_quests", false};
    ConfigValueReadOnly<bool> debug_design_mode{"debug/@design_mode", false};
    ConfigValueReadOnly<bool> debug_edit_vegetation_info{"debug/@edit_vegetation_info", false};
    ConfigValueReadOnly<bool> debug_log_script_name{"debug/@log_script_name", false};
    ConfigValueReadOnly<bool> debug_lua_profile{"debug/@lua_profile", false};
    ConfigValueReadOnly<bool> debug_mini_game_fast_skip{"debug/@mini_game_fast_skip", false};
    ConfigValueReadOnly<bool> debug_need_log{"debug/@need_log", false};
    ConfigValueReadOnly<bool> debug_product_placement{"debug/@product_placement", false};
    ConfigValueReadOnly<bool> debug_saved_game_mailer{"debug/@saved_game_mailer", false};
    ConfigValueReadOnly<bool> debug_show_load_progress{"debug/@show_load_progress", true};
    ConfigValueReadOnly<bool> debug_stop_timed_bouquet{"debug/@stop_timed_bouquet", false};
    ConfigValueReadOnly<bool> game_use_auto_patches_updates{"game/@use_auto_patches_updates", true};
    ConfigValueReadOnly<bool> game_use_patches{"game/@use_patches", true};
    ConfigValueReadOnly<bool> product_export_product_zoom{"product/@export_product_zoom", false};
    ConfigValueReadOnly<bool> properties_conditions_debug_debug_conditions{"properties_conditions_debug/@debug_conditions", false};
    ConfigValueReadOnly<bool> properties_perk_debug_debug_perk{"properties_perk_debug/@debug_perk", false};
    ConfigValueReadOnly<bool> properties_quests_debug_debug_dont_skip_dialog{"properties_quests_debug/@debug_dont_skip_dialog", false};
    ConfigValueReadOnly<bool> properties_quests_debug_debug_quests{"properties_quests_debug/@debug_quests", false};
    ConfigValueReadOnly<bool> properties_task_debug_debug_tasks{"properties_task_debug/@debug_tasks", false};
    ConfigValueReadOnly<bool> survey_mode_survey_mode_enabled{"survey_mode/@survey_mode_enabled", false};
    ConfigValueReadOnly<bool> vegetation_debug_draw_pour_mask{"vegetation/@debug_draw_pour_mask", false};
    ConfigValueReadOnly<bool> vegetation_debug_draw_vegetation{"vegetation/@debug_draw_vegetation", false};
    ConfigValueReadOnly<bool> web_patches_allow_loopback_http{"web/@patches_allow_loopback_http", false};
    ConfigValueReadOnly<bool> vegetation_export_vegetation_zoom{"vegetation/@export_vegetation_zoom", false};
    ConfigValueReadOnly<bool> version_cfg_full_version{"version/@cfg_full_version", false};
    // The hosts that usage statistics and crash reports go to, each "host", "host:port",
    // "http://host" or "https://host" (the request paths are fixed);
    // empty sends nothing. The CA file, when set, is trusted in place of the system's store.
    ConfigValueReadOnly<std::string> web_ca_file{"web/@ca_file", std::string()};
    ConfigValueReadOnly<std::string> web_crash_submit_host{"web/@crash_submit_host", std::string()};
    ConfigValueReadOnly<std::string> web_patches_url{"web/@patches_url", std::string()};
    ConfigValueReadOnly<std::string> web_statistics_host{"web/@statistics_host", std::string()};
    // MiB a downloaded patch may have when the patch list gives no size.
    ConfigValueReadOnly<unsigned> web_patches_max_size{"web/@patches_max_size", 32};

    // Application configuration, captured by demo recordings.
    DemoConfigValueReadOnly<float> demo_app_dt{"app/@dt", 0.032f};
    DemoConfigValueReadOnly<bool> demo_app_dt_fixed{"app/@dt_fixed", false};
    DemoConfigValueReadOnly<int> demo_app_mouse_hover_time{"app/@mouse_hover_time", -1};
    DemoConfigValueReadOnly<bool> demo_debug_cheat_enabled{"debug/@cheat_enabled", false};
    DemoConfigValueReadOnly<bool> demo_debug_collect_whole_group{"debug/@collect_whole_group", false};
    DemoConfigValueReadOnly<bool> demo_debug_design_mode{"debug/@design_mode", false};
    DemoConfigValueReadOnly<bool> demo_debug_fast_start{"debug/@fast_start", false};
    DemoConfigValueReadOnly<bool> demo_debug_pause_on_lost_focus{"debug/@pause_on_lost_focus", true};
    DemoConfigValueReadOnly<bool> demo_debug_show_all_diary_records{"debug/@show_all_diary_records", false};
    DemoConfigValueReadOnly<bool> demo_debug_show_logo{"debug/@show_logo", true};
    DemoConfigValueReadOnly<std::string> demo_debug_start_level{"debug/@start_level", std::string()};
    DemoConfigValueReadOnly<bool> demo_debug_unlimit_hint{"debug/@unlimit_hint", false};

    // User configuration.
    UserConfigValue<bool> options_acceleration{"options/@acceleration", true};
    UserConfigValue<bool> options_custom_cursor{"options/@custom_cursor", true};
    UserConfigValue<bool> options_full_screen{"options/@full_screen", true};
    UserConfigValue<bool> options_game_warnings{"options/@game_warnings", true};
    UserConfigValue<int> options_music_volume_int{"options/@music_volume", 50};
    UserConfigValue<unsigned int> options_music_volume{"options/@music_volume", 50u};
    UserConfigValue<unsigned int> options_sfx_volume{"options/@sfx_volume", 75u};
    UserConfigValue<int> options_show_capacity{"options/@show_capacity", 1};
    UserConfigValue<int> options_sound_volume{"options/@sound_volume", 100};
    UserConfigValue<bool> options_wide_screen{"options/@wide_screen", true};
};

ConfigKeys& config_keys();
void register_config_keys();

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

#pragma once
// The scene engine's data layout: every file path (pak-relative) and configuration key
// of scenes, objects, saved games and the scenario is built here from scene and object
// names. Constants are made once and kept until exit; prepare_engine_paths builds them
// (and the objects-folder table read from the scenario file) on the main thread at
// start-up, so that the next-scene preparer's worker only ever reads them.
#include <cstdint>
#include <map>
#include <string>

namespace kolta::fw_game::lw_engine {

// Builds every constant and the objects-folder table now. Called at start-up, once the
// paks are mounted and the skin language is known; later calls change nothing.
void prepare_engine_paths();

// Scene name to objects folder, as read once from the scenario file.
const std::map<std::string, std::string>& scenario_objects_folders();
// Forgets the table: the next use reads the scenario file again. Main thread, while no
// scene is being prepared (tests that write their own scenario).
void forget_scenario_objects_folders();

const std::string& common_params_path();
const std::string& common_scene_name();
const std::string& xml_folder();
const std::string& data_folder();
const std::string& sub_scenes_folder_name();
const std::string& profiles_folder();
const std::string& scenario_file();
const std::string& user_defined_actions_file();
const std::string& object_names_file();
const std::string& default_scores_file();
const std::string& language_data_folder();
const std::string& particles_folder();
const std::string& high_scores_file();
const std::string& in_game_menu_button_sound();

// A user id that would leave its folder ("/", "\" or "..") gives an empty path and a
// logged error, so that no file outside the profiles folder is read or written.
std::string saved_game_file(const std::string& user_id, int32_t number);
std::string song_file(const std::string& list_name, int32_t number);
std::string sounds_folder();
std::string sound_file(const std::string& name);
std::string button_sound_pattern(const std::string& name);
std::string scene_objects_path(const std::string& scene, const std::string& sub_scene);
std::string scene_sounds_folder(const std::string& scene);
std::string scene_mini_games_folder(const std::string& scene);
std::string scene_sound_file(const std::string& name, const std::string& scene);
std::string scene_sound_resource_name(const std::string& name);

std::string object_key(const std::string& sub_scene, const std::string& name);
std::string shadow_image_name(const std::string& sub_scene, const std::string& name);
// The sub-scene of a "sub_scenes/<sub-scene>/<rest>" object name, rest going to rest
// when given; otherwise "" with the whole name as rest.
std::string split_sub_scene_name(const std::string& name, std::string* rest);
// The picture files of an object of the scene (sub-scene objects keep their pictures
// under the sub-scene's folder, where the scene's resources list them).
std::string object_image_file(const std::string& scene, const std::string& sub_scene, const std::string& picture);
std::string object_shadow_image_file(const std::string& scene, const std::string& sub_scene,
                                     const std::string& name);

std::string scene_sub_scenes_key(const std::string& scene);
std::string scene_objects_key(const std::string& scene, const std::string& sub_scene);
std::string scene_object_key(const std::string& scene, const std::string& sub_scene, const std::string& object);
std::string scene_task_key(const std::string& scene, const std::string& task);
std::string scene_task_hint_key(const std::string& scene, const std::string& task);
std::string scene_sounds_key(const std::string& scene);
std::string scene_dialogs_key(const std::string& scene);
std::string scene_stored_actions_key(const std::string& scene);
std::string scene_on_hint_key(const std::string& scene);
std::string scene_triggers_key(const std::string& scene);
std::string scene_params_key(const std::string& scene);
std::string scene_collect_by_name_key(const std::string& scene);
std::string scene_collect_by_type_key(const std::string& scene);
std::string scene_inventory_hint_key(const std::string& scene);
std::string scene_mini_games_key(const std::string& scene);
std::string scene_lua_script_key(const std::string& scene, const std::string& script);
std::string global_item_key(const std::string& chapter, const std::string& item_name);

std::string object_names_key(const std::string& scene, const std::string& sub_scene, const std::string& attribute);
std::string custom_cursor_key(const std::string& cursor_name);
std::string text_cursor_key(const std::string& style);
std::string hint_indicator_path();

// Whether the text can be one component of a file path: not empty, no "/" or "\",
// and not "." or "..".
bool is_safe_path_component(const std::string& text);
// The same for every "/"-separated part of a name ("chapter1/coin").
bool is_safe_path_name(const std::string& text);

}  // namespace kolta::fw_game::lw_engine

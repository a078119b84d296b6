#include "fw_game/lw_engine/game/paths.h"

#include <map>
#include <optional>

#include "fw_game/lw_engine/game/common.h"
#include "kolta/log_channels.h"
#include "kolta/xml/xml_node_reader.h"
#include "resources/app_paths.h"

namespace kolta::fw_game::lw_engine {

namespace {

const std::string& language() {
    static const std::string text = kolta::fw::current_language();
    return text;
}

const std::string& xml_language_folder() {
    static const std::string text = "xml_" + language();
    return text;
}

// Scene name to objects folder, from the scenario file; a later element of a name wins.
using ObjectsFolders = std::map<std::string, std::string>;

ObjectsFolders read_objects_folders() {
    ObjectsFolders folders;
    kolta::fw::xml::XmlNodeReader reader(scenario_file());
    const auto scenes = reader.node("root/lw_engine/scenario/scenes");
    if (!scenes) return folders;
    for (const auto& child : scenes->children()) {
        std::string folder = child->name();
        if (const auto* attribute = child->find_attribute("objects_folder")) {
            folder = kolta::fw::xml::narrow_xml_text(attribute->value);
        }
        folders[child->name()] = data_folder() + "/objects" + "/" + folder;
    }
    return folders;
}

std::optional<ObjectsFolders>& objects_folders_slot() {
    static std::optional<ObjectsFolders> folders;
    return folders;
}

const ObjectsFolders& objects_folders() {
    auto& folders = objects_folders_slot();
    if (!folders) folders = read_objects_folders();
    return *folders;
}

}  // namespace

const std::map<std::string, std::string>& scenario_objects_folders() { return objects_folders(); }

void forget_scenario_objects_folders() { objects_folders_slot().reset(); }

void prepare_engine_paths() {
    common_params_path();
    common_scene_name();
    xml_folder();
    data_folder();
    sub_scenes_folder_name();
    profiles_folder();
    scenario_file();
    user_defined_actions_file();
    object_names_file();
    default_scores_file();
    language_data_folder();
    particles_folder();
    high_scores_file();
    in_game_menu_button_sound();
    user_defined_name();
    objects_folders();
}

#define KOLTA_CONSTANT(function, expression)     \
    const std::string& function() {              \
        static const std::string text = expression; \
        return text;                             \
    }

KOLTA_CONSTANT(common_params_path, "root/common/params")
KOLTA_CONSTANT(common_scene_name, "common_scene")
KOLTA_CONSTANT(xml_folder, "xml")
KOLTA_CONSTANT(data_folder, "data")
KOLTA_CONSTANT(sub_scenes_folder_name, "sub_scenes")
KOLTA_CONSTANT(profiles_folder, kolta::fw::user_file_path("") + "profiles")
KOLTA_CONSTANT(scenario_file, xml_folder() + "/scenario.xml")
KOLTA_CONSTANT(user_defined_actions_file, xml_folder() + "/" + user_defined_name() + ".xml")
KOLTA_CONSTANT(object_names_file, xml_language_folder() + "/" + language() + ".xml")
KOLTA_CONSTANT(default_scores_file, xml_language_folder() + "/default_scores_" + language() + ".xml")
KOLTA_CONSTANT(language_data_folder, "data_" + language())
KOLTA_CONSTANT(particles_folder, data_folder() + "/psi")
KOLTA_CONSTANT(high_scores_file, profiles_folder() + "/lw_engine.hs")
KOLTA_CONSTANT(in_game_menu_button_sound, button_sound_pattern("in_game_menu"))

#undef KOLTA_CONSTANT

bool is_safe_path_component(const std::string& text) {
    return !text.empty() && text != "." && text != ".." && text.find_first_of("/\\") == std::string::npos;
}

bool is_safe_path_name(const std::string& text) {
    size_t start = 0;
    for (;;) {
        const size_t slash = text.find('/', start);
        if (!is_safe_path_component(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start)))
            return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string saved_game_file(const std::string& user_id, int32_t number) {
    if (!is_safe_path_component(user_id)) {
        kolta::channels::error().stream() << "saved game: refused user id \"" << user_id << "\"\n";
        return std::string();
    }
    return profiles_folder() + "/" + user_id + "/game" + (number != 0 ? std::to_string(number) : "") + ".sav";
}

std::string song_file(const std::string& list_name, int32_t number) {
    return data_folder() + "/musics/" + list_name + (number != 0 ? "_" + std::to_string(number) : "") + ".ogg";
}

std::string sounds_folder() { return data_folder() + "/sounds"; }
std::string sound_file(const std::string& name) { return sounds_folder() + "/" + name; }
std::string button_sound_pattern(const std::string& name) { return sounds_folder() + "/" + name + "_button_%state%"; }

std::string scene_objects_path(const std::string& scene, const std::string& sub_scene) {
    const ObjectsFolders& folders = objects_folders();
    const auto found = folders.find(scene);
    std::string path = found != folders.end() ? found->second : data_folder() + "/objects" + "/" + scene;
    if (!sub_scene.empty()) path += "/" + sub_scenes_folder_name() + "/" + sub_scene;
    return path;
}

std::string scene_sounds_folder(const std::string& scene) { return scene_objects_path(scene, "") + "/sounds"; }
std::string scene_mini_games_folder(const std::string& scene) { return scene_objects_path(scene, "") + "/mini_games"; }
std::string scene_sound_file(const std::string& name, const std::string& scene) {
    return scene_sounds_folder(scene) + "/" + name;
}
std::string scene_sound_resource_name(const std::string& name) { return "sounds/" + name; }

std::string object_key(const std::string& sub_scene, const std::string& name) {
    return sub_scene.empty() ? name : sub_scenes_folder_name() + "/" + sub_scene + "/" + name;
}

std::string shadow_image_name(const std::string& sub_scene, const std::string& name) {
    if (sub_scene.empty()) return "shadows/" + name + "_shadow";
    return sub_scenes_folder_name() + "/" + sub_scene + "/shadows/" + name + "_shadow";
}

std::string split_sub_scene_name(const std::string& name, std::string* rest) {
    const std::string prefix = sub_scenes_folder_name() + "/";
    if (name.compare(0, prefix.size(), prefix) == 0) {
        const size_t slash = name.find('/', prefix.size());
        if (slash != std::string::npos) {
            if (rest) *rest = name.substr(slash + 1);
            return name.substr(prefix.size(), slash - prefix.size());
        }
    }
    if (rest) *rest = name;
    return std::string();
}

// The scene's resources list sub-scene pictures under the scene's own folder by their
// object key, so the design tools read and write them there too.
std::string object_image_file(const std::string& scene, const std::string& sub_scene, const std::string& picture) {
    return scene_objects_path(scene, "") + "/" + object_key(sub_scene, picture) + ".png";
}

std::string object_shadow_image_file(const std::string& scene, const std::string& sub_scene,
                                     const std::string& name) {
    return scene_objects_path(scene, "") + "/" + shadow_image_name(sub_scene, name) + ".png";
}

namespace {
std::string scene_key(const std::string& scene) { return "root/scenes/" + scene; }
}  // namespace

std::string scene_sub_scenes_key(const std::string& scene) {
    return scene_key(scene) + "/" + sub_scenes_folder_name();
}
std::string scene_objects_key(const std::string& scene, const std::string& sub_scene) {
    if (sub_scene.empty()) return scene_key(scene) + "/objects";
    return scene_sub_scenes_key(scene) + "/" + sub_scene + "/objects";
}
std::string scene_object_key(const std::string& scene, const std::string& sub_scene, const std::string& object) {
    return scene_objects_key(scene, sub_scene) + "/" + object;
}
std::string scene_task_key(const std::string& scene, const std::string& task) {
    return scene_key(scene) + "/tasks/" + task;
}
std::string scene_task_hint_key(const std::string& scene, const std::string& task) {
    return scene_task_key(scene, task) + "/hint";
}
std::string scene_sounds_key(const std::string& scene) { return scene_key(scene) + "/sounds"; }
std::string scene_dialogs_key(const std::string& scene) { return scene_key(scene) + "/dialogs"; }
std::string scene_stored_actions_key(const std::string& scene) { return scene_key(scene) + "/stored_actions"; }
std::string scene_on_hint_key(const std::string& scene) { return scene_stored_actions_key(scene) + "/on_hint"; }
std::string scene_triggers_key(const std::string& scene) { return scene_key(scene) + "/triggers"; }
std::string scene_params_key(const std::string& scene) { return scene_key(scene) + "/params"; }
std::string scene_collect_by_name_key(const std::string& scene) {
    return scene_key(scene) + "/collect_in_groups/by_name";
}
std::string scene_collect_by_type_key(const std::string& scene) {
    return scene_key(scene) + "/collect_in_groups/by_type";
}
std::string scene_inventory_hint_key(const std::string& scene) { return scene_key(scene) + "/inventory_hint"; }
std::string scene_mini_games_key(const std::string& scene) { return scene_key(scene) + "/mini_games"; }
std::string scene_lua_script_key(const std::string& scene, const std::string& script) {
    return scene_key(scene) + "/lua_scripts/" + script;
}
std::string global_item_key(const std::string& chapter, const std::string& item_name) {
    return scene_objects_key(common_scene_name(), "") + "/" + (chapter.empty() ? item_name : chapter + "/" + item_name);
}

std::string object_names_key(const std::string& scene, const std::string& sub_scene, const std::string& attribute) {
    if (sub_scene.empty()) return "root/object_names/" + scene + "/@" + attribute;
    return "root/object_names/" + scene + "/" + sub_scene + "/@" + attribute;
}
std::string custom_cursor_key(const std::string& cursor_name) {
    return std::string("root/gui/cursors") + "/custom/" + cursor_name;
}
std::string text_cursor_key(const std::string& style) { return std::string("root/gui/cursors") + "/text/" + style; }
std::string hint_indicator_path() {
    return std::string("root/gui/interface/hint/indicator") + (is_wide_screen() ? "_wide" : "");
}

}  // namespace kolta::fw_game::lw_engine

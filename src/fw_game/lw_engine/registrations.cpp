#include "fw_game/lw_engine/registrations.h"

#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_contour.h"
#include "fw_game/lw_engine/controls/by_name_list_panel.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game_objects/nearest_scene_hint.h"
#include "fw_game/lw_engine/game_objects/tasks_game_object.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/log_channels.h"
#include "properties/property_manager_selecter.h"

#include <exception>
#include <map>

namespace kolta::fw_game::lw_engine {

namespace {

// Loads the scene's objects from its level file once, so that the log shows what a visit
// would create: how many objects of which class.
void log_scene_objects(const std::string& scene, SceneResourcesObject& resources) {
    if (!is_safe_path_component(scene)) return;
    register_scene_property_manager(scene, xml_folder() + "/levels/" + scene + ".xml");
    if (!kolta::fw::property_manager(scene)) return;
    SceneObjectList objects;
    try {
        load_scene_objects(scene, resources, objects);
    } catch (const std::exception& error) {
        kolta::channels::error().stream() << "Scene engine: the objects of " << scene << " did not load: " << error.what()
                                          << "\n";
        return;
    }
    std::map<std::string, int> counts;
    for (const auto& object : objects) ++counts[scene_object_class_name(*object)];
    auto line = kolta::channels::information().stream();
    line << "Scene engine: scene " << scene << ", " << objects.size() << " objects loaded:";
    for (const auto& [name, count] : counts) line << " " << count << " " << name;
    line << "\n";
}

}  // namespace

void register_lw_engine() {
    install_engine_condition_queries();
    install_tasks_condition_queries();
    install_contour_condition_queries();
    install_nearest_scene_hint_search();
    register_engine_classes();
    register_by_name_list_panel();
}

void prepare_scene_engine(bool log_scenes) {
    prepare_engine_paths();
    register_input_mask_loader();
    if (!log_scenes) return;
    for (const auto& [scene, folder] : scenario_objects_folders()) {
        SceneResourcesObject resources;
        resources.prepare_load(scene);
        kolta::channels::information().stream() << "Scene engine: scene " << scene << ", objects in " << folder
                                                 << ", " << resources.total_count() << " resources\n";
        log_scene_objects(scene, resources);
    }
}

}  // namespace kolta::fw_game::lw_engine

#include "fw_game/lw_engine/registrations.h"

#include "fw_game/lw_engine/class_registry.h"
#include "fw_game/lw_engine/input_mask_image.h"
#include "fw_game/lw_engine/paths.h"
#include "fw_game/lw_engine/scene_resources_object.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {

void register_lw_engine() { register_engine_classes(); }

void prepare_scene_engine() {
    prepare_engine_paths();
    register_input_mask_loader();
    for (const auto& [scene, folder] : scenario_objects_folders()) {
        SceneResourcesObject resources;
        resources.prepare_load(scene);
        kolta::channels::information().stream() << "Scene engine: scene " << scene << ", objects in " << folder
                                                 << ", " << resources.total_count() << " resources\n";
    }
}

}  // namespace kolta::fw_game::lw_engine

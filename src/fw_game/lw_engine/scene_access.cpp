#include "fw_game/lw_engine/scene_access.h"

#include "fw_game/lw_engine/brevinor_scene.h"
#include "fw_game/lw_engine/common.h"
#include "fw_game/lw_engine/paths.h"
#include "fw_game/lw_engine/scene_objects.h"
#include "fw_game/lw_engine/scene_resources_object.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {

std::shared_ptr<ContainerFaderSceneObject> find_container_fader_named(const BrevinorScene& scene,
                                                                      const std::string& name) {
    for (const auto& object : scene.objects()) {
        auto fader = std::dynamic_pointer_cast<ContainerFaderSceneObject>(object);
        if (fader && fader->name() == name) return fader;
    }
    return nullptr;
}

std::shared_ptr<ContainerFaderSceneObject> find_container_fader(const BrevinorScene& scene) {
    return find_container_fader_named(scene, container_fader_name());
}

std::string open_container_name(const ContainerFaderSceneObject& fader) {
    return fader.is_visible() ? fader.open_container() : std::string();
}

bool is_find_list(const logic::BaseSceneObject& object) {
    return dynamic_cast<const NecessaryObjectsByNameSceneObject*>(&object) != nullptr;
}

bool find_list_has_pending_work(const logic::BaseSceneObject& object) {
    const auto* list = dynamic_cast<const NecessaryObjectsByNameSceneObject*>(&object);
    return list && list->has_pending_work();
}

bool is_higher_candidate(const std::shared_ptr<RenderableSceneObject>& best,
                         const std::shared_ptr<RenderableSceneObject>& candidate) {
    if (!best || !best->is_visible()) return true;
    return candidate->deep_level() > best->deep_level();
}

bool is_reachable_in_mini_game(const BrevinorScene& scene, const RenderableSceneObject& object) {
    return !(scene.active_mini_game() && object.render_layer() == 0);
}

std::shared_ptr<SceneResourcesObject> scene_resources(const BrevinorScene& scene) { return scene.scene_resources(); }

std::shared_ptr<SceneResourcesObject> scene_resources_of_object(const logic::BaseSceneObject& object) {
    const auto* scene = dynamic_cast<const BrevinorScene*>(object.scene());
    return scene ? scene->scene_resources() : nullptr;
}

int32_t play_scene_sound(const std::string& name, const BrevinorScene& scene, bool looping) {
    auto& sounds = kolta::fw::a3d::sound_backend();
    if (auto resources = scene.scene_resources()) {
        const int32_t id = resources->sound_id(scene_sound_resource_name(name));
        if (id != -1) return sounds.play_loaded_sound(id, looping);
    }
    const std::string path = scene_sound_file(name, scene.name());
    const int32_t id = sounds.load_sound(path, true);
    if (id == -1) {
        kolta::channels::warning().stream() << "can't load sound: " << path << '\n';
        return 0;
    }
    return sounds.play_loaded_sound(id, looping);
}

float scene_sound_length(const std::string& name, const BrevinorScene& scene) {
    auto resources = scene.scene_resources();
    if (!resources) return 0.0f;
    const int32_t id = resources->sound_id(scene_sound_resource_name(name));
    return id == -1 ? 0.0f : kolta::fw::a3d::sound_backend().sound_length(id);
}

}  // namespace kolta::fw_game::lw_engine

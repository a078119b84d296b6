#pragma once
// Finders and predicates over a scene's objects that the engine's helpers share. Each
// walks the scene's object list from the first object and returns the first match.
#include <memory>
#include <string>

namespace kolta::fw_game::logic {
class BaseSceneObject;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class ContainerFaderSceneObject;
class RenderableSceneObject;
class SceneResourcesObject;

std::shared_ptr<ContainerFaderSceneObject> find_container_fader_named(const BrevinorScene& scene,
                                                                      const std::string& name);
// The fader named "container/fader".
std::shared_ptr<ContainerFaderSceneObject> find_container_fader(const BrevinorScene& scene);
// The container the fader shows open: "" unless the fader is visible.
std::string open_container_name(const ContainerFaderSceneObject& fader);

bool is_find_list(const logic::BaseSceneObject& object);
bool find_list_has_pending_work(const logic::BaseSceneObject& object);

// No current best, an invisible one, or a strictly higher deep level.
bool is_higher_candidate(const std::shared_ptr<RenderableSceneObject>& best,
                         const std::shared_ptr<RenderableSceneObject>& candidate);
// False while a mini game runs and the object lies below the interface.
bool is_reachable_in_mini_game(const BrevinorScene& scene, const RenderableSceneObject& object);

std::shared_ptr<SceneResourcesObject> scene_resources(const BrevinorScene& scene);
std::shared_ptr<SceneResourcesObject> scene_resources_of_object(const logic::BaseSceneObject& object);

// The scene's listed sound "sounds/" + name when it has it, else the scene's sounds
// folder; the playing handle or 0.
int32_t play_scene_sound(const std::string& name, const BrevinorScene& scene, bool looping);
// Seconds of the scene's listed sound; 0 when it has none.
float scene_sound_length(const std::string& name, const BrevinorScene& scene);

}  // namespace kolta::fw_game::lw_engine

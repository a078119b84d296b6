#pragma once
// Finders and predicates over a scene's objects that the engine's helpers share. Each
// walks the scene's object list from the first object and returns the first match.
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw_game::logic {
class BaseGame;
class BaseSceneObject;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class ContainerFaderSceneObject;
class ContainerSceneObject;
class ItemByTypeSceneObject;
class TakeableSceneObject;
class RenderableSceneObject;
class SceneResourcesObject;

std::shared_ptr<ContainerFaderSceneObject> find_container_fader_named(const BrevinorScene& scene,
                                                                      const std::string& name);
// The fader named "container/fader".
std::shared_ptr<ContainerFaderSceneObject> find_container_fader(const BrevinorScene& scene);
// The container the fader shows open: "" unless the fader is visible.
std::string open_container_name(const ContainerFaderSceneObject& fader);

std::shared_ptr<ContainerSceneObject> find_container(const BrevinorScene& scene, const std::string& name);
// The container the visible fader shows open; empty when none.
std::shared_ptr<ContainerSceneObject> open_container(const BrevinorScene& scene);
// The first container, in deep-level order, holding the item name.
std::shared_ptr<ContainerSceneObject> find_container_holding(const std::string& item_name, const BrevinorScene& scene);
// True without a container, or when the container holds the name.
bool container_allows_item(const std::shared_ptr<ContainerSceneObject>& container, const std::string& item_name);
// True when a closed container of the list holds the name.
bool is_in_closed_container(const std::vector<std::shared_ptr<ContainerSceneObject>>& containers,
                            const std::string& name);
std::shared_ptr<TakeableSceneObject> find_takeable_object(const BrevinorScene& scene, const std::string& name);
void item_by_type_objects(std::vector<std::shared_ptr<ItemByTypeSceneObject>>& out, const BrevinorScene& scene);
// A random item of the type a hint can point at: a visible takeable one above an open
// container's fader first, then a takeable one inside a container, then any takeable one;
// never one of another type, and none while the fader is open with nothing above it.
std::shared_ptr<ItemByTypeSceneObject> find_item_by_type_to_hint(const BrevinorScene& scene,
                                                                 const std::string& type_name);

bool is_find_list(const logic::BaseSceneObject& object);
bool find_list_has_pending_work(const logic::BaseSceneObject& object);

// No current best, an invisible one, or a strictly higher deep level.
bool is_higher_candidate(const std::shared_ptr<RenderableSceneObject>& best,
                         const std::shared_ptr<RenderableSceneObject>& candidate);
// False while a mini game runs and the object lies below the interface.
bool is_reachable_in_mini_game(const BrevinorScene& scene, const RenderableSceneObject& object);

std::shared_ptr<SceneResourcesObject> scene_resources(const BrevinorScene& scene);

// The game's current scene: an engine game's own, else the game's first engine scene;
// null without one.
std::shared_ptr<BrevinorScene> current_scene_of(const logic::BaseGame* game);
std::shared_ptr<SceneResourcesObject> scene_resources_of_object(const logic::BaseSceneObject& object);

// The scene's listed sound "sounds/" + name when it has it, else the scene's sounds
// folder; the playing handle or 0.
int32_t play_scene_sound(const std::string& name, const BrevinorScene& scene, bool looping);
// Seconds of the scene's listed sound; 0 when it has none.
float scene_sound_length(const std::string& name, const BrevinorScene& scene);

}  // namespace kolta::fw_game::lw_engine

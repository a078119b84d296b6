#pragma once
// The scene-object loader: one object per top-level resource of a scene's objects folder,
// of the class its "object_type" key names (exact case; an unknown type creates nothing),
// each phantom owner preceded by its phantoms, and one multi item per "multi_object_name"
// shared by two or more items by name, after all the others. Runs on the thread that
// builds the scene; errors of the property system or a constructor reach the caller.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw_game::logic {
class BaseSceneObject;
}

namespace kolta::properties {
struct PropertyWndStyle;
}

namespace kolta::fw_game::lw_engine {

class ItemByNameSceneObject;
class SceneResourcesObject;

using SceneObjectList = std::vector<std::shared_ptr<logic::BaseSceneObject>>;
using MultiItemTable = std::map<std::string, std::vector<std::shared_ptr<ItemByNameSceneObject>>>;

// The list is cleared first.
void load_scene_objects(const std::string& scene_name, SceneResourcesObject& resources, SceneObjectList& out);
// One name again (the scene's "restore_object"): the object with its phantoms, no multi item.
void create_scene_object(const std::string& scene_name, const std::string& name, SceneObjectList& out);
// The type scheme over the names; appends to out.
void create_scene_objects(const std::vector<std::string>& names, const std::string& scene_name, MultiItemTable& multi,
                          SceneObjectList& out, bool design_mode);
// Design mode: the keys and subtrees of the object's property set that its class does not
// read are marked not saved, so that the next save of the level file drops them.
void mark_unused_object_properties(const std::string& path, const logic::BaseSceneObject& object,
                                   const std::string& scene_name);
// Design mode: the items by name of the list get their display-name attributes (and skin
// texts) in the language file, and names no longer in the scene lose theirs.
void update_object_names(const std::string& scene_name, const SceneObjectList& objects);
// The property window's style of an object type's sets (design mode): a colour and an
// order number per type, the default style for the others and the empty type.
properties::PropertyWndStyle object_type_style(const std::string& type);
// The object's class name ("MaterialSceneObject"), for the log.
std::string scene_object_class_name(const logic::BaseSceneObject& object);
// "<rest>_phantom_<index>".
std::string phantom_name(const std::string& owner, int index);

}  // namespace kolta::fw_game::lw_engine

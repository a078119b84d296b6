#pragma once
// Queries over action records that the hint search, the input handling and the
// miss-click penalty share, and the engine-wide interface-mode and dependency tests.
// action_active and the condition lists themselves are declared in action_basics.h.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/action_basics.h"

namespace kolta::fw_game::lw_engine {

class MaterialSceneObject;

// The record changes the scene: its type begins with "change_scene" and it is active
// (name_out gets its "name"), or one of its else-actions changes the scene.
bool have_change_scene_action(const NamedProperties& record, BrevinorScene* scene, std::string* name_out = nullptr);
// Some action of the object's current state changes the scene; the first hit names it.
bool object_have_change_scene_action(const MaterialSceneObject& object, BrevinorScene* scene,
                                     std::string* name_out = nullptr);
// Some record is a hint target now, active and not yet run once in the scene.
bool have_marked_hint_action(const ActionList& records, BrevinorScene* scene);
bool have_marked_hint_action(const ActionRecordList& records, BrevinorScene* scene);
// Some record is not yet run once in the scene and active.
bool have_active_action(const ActionList& records, BrevinorScene* scene);

// "enabled_interface_modes" of "root/common/params" ("inventory; tasks" by default)
// holds the mode. The set is read again while it is empty, and on every call in design
// mode.
bool is_interface_mode_enabled(const std::string& mode);
// Forgets the loaded set (tests, a new configuration).
void reset_interface_modes();

// The first by-name item (by item name, then dependency name) depending on a name that
// no takeable object of the scene carries.
bool find_missing_dependency(const BrevinorScene& scene, std::string& object_out, std::string& dependency_out);

}  // namespace kolta::fw_game::lw_engine

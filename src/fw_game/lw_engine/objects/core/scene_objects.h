#pragma once
// The engine's scene objects: the visible and clickable ones (renderable_scene_object.h,
// material_scene_object.h) and the least of the others that the scene and its helpers
// need until their own objects land under the same names.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/items_by_name_group_manager.h"
#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/blinks_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/circles_scene_object.h"
#include "fw_game/lw_engine/objects/containers/container_fader_frame.h"
#include "fw_game/lw_engine/objects/containers/container_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/inventory_item_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"
#include "fw_game/lw_engine/objects/core/dynamic_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/lantern_scene_objects.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/phantom_owner_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_controllers.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// The base of the scene objects a script drives; the scene keeps them in a list of its own.
class ScriptSceneObject : public LWSceneObject {
public:
    using LWSceneObject::LWSceneObject;
    // u32 0, then the engine object's own block.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // The pointer as the scene's input handler offers it.
    virtual void on_mouse_move(math::Point2<int> point) {}
    virtual void on_lb_down(math::Point2<int> point) {}
    virtual void on_lb_up(math::Point2<int> point) {}
};

}  // namespace kolta::fw_game::lw_engine

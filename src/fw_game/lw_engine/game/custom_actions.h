#pragma once
// The routine with which every part of the engine runs a list of custom action blocks
// against a scene: inactive blocks and blocks of other scenes are passed over (the latter
// wait in their scene's queue), execute-once blocks run once per scene, delayed blocks go
// to the scene's delayed queue, and a block whose conditions fail runs its else list.
// Nested runs (an "execute" or "actions_group" block, an else list) stop at a depth of
// 64, so that a list that leads back to itself cannot exhaust the stack. Main thread only.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/named_properties.h"

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class RenderableSceneObject;

inline constexpr int max_custom_actions_depth = 64;

// True when a block (or an else list it ran) ran last.
bool dispatch_custom_actions(const std::vector<std::shared_ptr<NamedProperties>>& blocks, BrevinorScene& scene);
bool dispatch_custom_actions(const std::list<std::shared_ptr<NamedProperties>>& blocks, BrevinorScene& scene);
// Nothing (false) without a scene.
bool dispatch_custom_actions(const std::vector<std::shared_ptr<NamedProperties>>& blocks, BrevinorScene* scene);

// The first renderable object of the scene's list with exactly that name.
std::shared_ptr<RenderableSceneObject> find_renderable_scene_object(const BrevinorScene& scene,
                                                                    const std::string& name);

}  // namespace kolta::fw_game::lw_engine

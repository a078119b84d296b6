#pragma once
// Action types the scene engine sends on the session's dispatcher, with their payloads.
#include <memory>

#include "fw_game/logic/action_dispatcher.h"

namespace kolta::fw_game::logic {
class BaseScene;
class BaseSceneObject;
}

namespace kolta::fw_game::lw_engine {

const logic::ActionType& attach_scene_action();
const logic::ActionType& detach_scene_action();
const logic::ActionType& click_material_object_action();

// An action about one scene object ("click_material_object", "take_object", ...).
struct ObjectAction : logic::BaseAction {
    ObjectAction(logic::ActionType type, std::shared_ptr<logic::BaseSceneObject> object)
        : logic::BaseAction(type), object(std::move(object)) {}
    std::shared_ptr<logic::BaseSceneObject> object;
};

// "attach_scene" and "detach_scene": the scene joined or left its game as the current one.
struct SceneAction : logic::BaseAction {
    SceneAction(logic::ActionType type, std::shared_ptr<logic::BaseScene> scene)
        : logic::BaseAction(type), scene(std::move(scene)) {}
    std::shared_ptr<logic::BaseScene> scene;
};

}  // namespace kolta::fw_game::lw_engine

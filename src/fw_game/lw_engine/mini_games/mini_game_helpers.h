#pragma once
// Small helpers the scene's mini games and their controls share. Main thread only.
#include <string>

#include "kolta/math/dimensions2.h"

namespace kolta::fw_game::logic {
class BaseSceneObject;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class BrevinorSceneInputHandler;

// The application's window size; 1024 x 768 without an application.
math::Dimensions2<int> window_area();
// The scene's own input handler; null without a scene or with another kind of handler.
BrevinorSceneInputHandler* scene_input_handler(BrevinorScene* scene);
// The scene that holds the object, when it is a BrevinorScene; else null.
BrevinorScene* owning_scene(const logic::BaseSceneObject& object);
// The game's section of the scene's configuration; empty without a scene.
std::string mini_game_config_path(const BrevinorScene* scene, const std::string& game);
// The id of the scene's property manager (its name); empty without a scene.
std::string scene_manager_id(const BrevinorScene* scene);

}  // namespace kolta::fw_game::lw_engine

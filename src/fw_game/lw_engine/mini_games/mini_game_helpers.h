#pragma once
// Small helpers the scene's mini games and their controls share. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "kolta/math/dimensions2.h"

namespace kolta::fw_game::logic {
class BaseSceneObject;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;
class BrevinorSceneInputHandler;
class RenderableSceneObject;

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

// A mini game holds the scene's input while it runs: taken from the scene's own handler
// once (held turns true) and given back once (held turns false).
void hold_scene_input(BrevinorScene* scene, bool& held);
void release_scene_input(BrevinorScene* scene, bool& held);

// While a mini game runs the game's hint object asks it for its hints; with price given,
// the direct hint's price is written there (left as it is without a hint object).
using MiniGameHint = std::function<float(const std::shared_ptr<RenderableSceneObject>&)>;
void lend_hints(BrevinorScene* scene, MiniGameHint hint, float* price = nullptr);
void take_back_hints(BrevinorScene* scene);

}  // namespace kolta::fw_game::lw_engine

#pragma once
// Objects that the scene's action handler (BrevinorScene::handle_action, scene_actions.cpp)
// makes but whose classes live in libraries above the engine (script objects) come
// through makers that those libraries install at start-up. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace kolta::fw_game::lw_engine {

class ScriptSceneObject;

struct SceneObjectMakers {
    // A script object of that name and script class, with its three parameters.
    std::function<std::shared_ptr<ScriptSceneObject>(const std::string& name, const std::string& class_name,
                                                     const std::string& param_1, const std::string& param_2,
                                                     const std::string& param_3)>
        script;
};

SceneObjectMakers& scene_object_makers();

}  // namespace kolta::fw_game::lw_engine

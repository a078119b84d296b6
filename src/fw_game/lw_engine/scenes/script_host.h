#pragma once
// The scene engine's narrow way into scripts: the scripting library, which lies above the
// engine, installs a host at start-up; without one, script calls do nothing. Main thread
// only.
#include <string>

#include "kolta/math/point2.h"

namespace kolta::fw_game::lw_engine {

class BrevinorGame;
class BrevinorScene;

class SceneScriptHost {
public:
    virtual ~SceneScriptHost() = default;
    // Calls the global function with the scene's script face as its one argument, in a
    // protected call; false with the error text when it failed or is not a function.
    virtual bool call_scene_function(const std::string& name, BrevinorScene& scene, std::string& error) = 0;
    // The game's global scripts' pointer calls.
    virtual void global_mouse_move(BrevinorGame& game, math::Point2<int> point) {}
    virtual void global_lb_down(BrevinorGame& game, math::Point2<int> point) {}
    virtual void global_lb_up(BrevinorGame& game, math::Point2<int> point) {}
};

// Null until the scripting library installs its host.
SceneScriptHost* scene_script_host();
void set_scene_script_host(SceneScriptHost* host);

}  // namespace kolta::fw_game::lw_engine

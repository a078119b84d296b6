#pragma once
// The sample script classes of data/scripts run on the engine's current scene at
// start-up, until the engine's script scene objects place them in scenes: a scene script
// swings the vase and shows a text, a mini game completes itself and a game script
// counts hint-button presses. Each step goes to the log. Main thread only.
namespace kolta::fw_game::lw_engine {
class BrevinorGame;
}
namespace kolta::fw_game::logic {
class BaseGameSession;
}

namespace kolta::verdane {

// False (logged) without scripting, without the classes or without a current scene.
bool run_scene_script_demo(fw_game::logic::BaseGameSession& session, fw_game::lw_engine::BrevinorGame& game);

}  // namespace kolta::verdane

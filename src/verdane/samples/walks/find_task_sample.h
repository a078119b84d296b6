#pragma once
// The engine's sample hidden-object level ("engine_study"), played through once at
// start-up without a screen: its find-by-name task lists the level's items, every listed
// item is taken as a click would take it, a trigger switches the task to the shore
// context, and the scene reports its completion. Each step goes to the log. Main thread.
#include <memory>
#include <string>

namespace kolta::fw_game::logic {
class BaseScene;
}
namespace kolta::fw_game::lw_engine {
class NecessaryObjectsByNameSceneObject;
}

namespace kolta::verdane {

// False (logged) when the scene does not complete; the game runs on either way.
bool play_find_task_sample(const std::string& profiles = std::string());

// The scene's find-by-name task; null when it has none.
std::shared_ptr<fw_game::lw_engine::NecessaryObjectsByNameSceneObject> find_task(const fw_game::logic::BaseScene& scene);
// The names the task lists, ", "-separated; "nothing" when it lists none.
std::string listed_names(const fw_game::lw_engine::NecessaryObjectsByNameSceneObject& task);

}  // namespace kolta::verdane

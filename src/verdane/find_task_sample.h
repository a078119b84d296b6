#pragma once
// The engine's sample hidden-object level ("engine_study"), played through once at
// start-up without a screen: its find-by-name task lists the level's items, every listed
// item is taken as a click would take it, a trigger switches the task to the shore
// context, and the scene reports its completion. Each step goes to the log. Main thread.
#include <string>

namespace kolta::verdane {

// False (logged) when the scene does not complete; the game runs on either way.
bool play_find_task_sample(const std::string& profiles = std::string());

}  // namespace kolta::verdane

#pragma once
// The hidden-object game of the engine's Quillmere3 variant on the sample scenario,
// played through once at start-up in a session of its own: the scene's names listed, a
// random hint, a click that finds one, the rest found, "scene_complete", the fade to the
// second scene and the game through the saved-game file, each step logged. Main thread.
#include <string>

namespace kolta::verdane {

// The walk of the sample scene in a session of its own; false (logged) when a step fails.
bool play_hidden_object_walk(const std::string& profiles = std::string());

}  // namespace kolta::verdane

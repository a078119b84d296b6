#pragma once
// The scene engine's sample scenario, played through once at start-up without a screen:
// a session of its own with the profile "Engine sample", the first scene entered, a
// change to the garden, the game saved to "game.sav" in the profile's folder and loaded
// back. Each step goes to the log. Main thread only.
#include <string>

namespace kolta::verdane {

// False (logged) when a step fails; the game runs on either way. profiles empty: the
// engine's profiles folder of the user's data folder.
bool play_engine_scenario(const std::string& profiles = std::string());

}  // namespace kolta::verdane

#pragma once
// The scene engine's sample scenario, played through once at start-up without a screen:
// a session of its own with the profile "Engine sample", the first scene entered, a
// change to the garden, the game saved to "game.sav" in the profile's folder and loaded
// back. Each step goes to the log. Main thread only.
#include <string>

namespace kolta::fw_game::lw_engine {
class BrevinorGameSession;
}

namespace kolta::verdane {

// False (logged) when a step fails; the game runs on either way. profiles empty: the
// engine's profiles folder of the user's data folder.
bool play_engine_scenario(const std::string& profiles = std::string());

// Plays a start-up sample in a session of its own over the profiles folder, with the
// game's resources from "data"; a failure to open the session or an exception from the
// play ends it, logged after the prefix.
bool play_in_engine_session(const std::string& profiles, const char* prefix,
                            bool (*play)(fw_game::lw_engine::BrevinorGameSession&));

}  // namespace kolta::verdane

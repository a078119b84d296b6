#pragma once
// The start level: with "debug/@start_level" naming a scene of the sample scenario, the
// game starts on that scene in the engine's Quillmere3 variant. The session gets a user
// (the first profile, else a new "Player") and a Quillmere3 game that starts the sample
// scenario with that scene next; an unknown name is logged and ignored. Main thread only.
#include <memory>
#include <string>

namespace kolta::fw_game::logic {
class BaseGameSession;
}

namespace kolta::fw_game::lw_engine {

class Quillmere3Game;

inline constexpr const char* sample_scenario_folder = "root/lw_engine/scenario";

// "debug/@start_level"; empty when it is not set.
std::string start_level();

// A Quillmere3 game of the sample scenario with the scene next; empty (logged) when the
// scenario has no such scene.
std::shared_ptr<Quillmere3Game> make_start_level_game(const std::string& scene);

// Gives the session a user and attaches the game of the scene, with the game's resources
// when the session has none. profiles: the engine's profiles folder when empty (for a
// session that keeps no profiles of its own). continue_saved: an engine session attaches
// the user's saved game instead when one reads (a damaged one is set aside and logged).
// False (logged) when nothing was attached.
bool attach_start_level(logic::BaseGameSession& session, const std::string& scene, bool show_game_screen,
                        const std::string& profiles = std::string(), bool continue_saved = false);

}  // namespace kolta::fw_game::lw_engine

#pragma once
// The scene engine's calls into scripts by global function name: the "lua_function"
// action (the scene's script face as argument, failures logged by the engine) and the
// "lua_function" condition (the game's script face as argument; a failure or a result
// that is not a boolean throws the script error, which the condition logs as false).
// Installed with the scene engine's bindings. Main thread only.
#include <string>

namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// Installs the engine's script host, the condition's script predicate and the games' Lua
// global scripts.
void install_lua_engine_host();

// Calls the global function with the scene's face; false with the reason when there is
// no Lua state, the global is not a function or the call failed.
bool call_scene_lua_function(const std::string& name, BrevinorScene& scene, std::string& error);
// The global function's boolean answer for the game's face (nil without a game).
bool call_game_lua_predicate(const std::string& name, logic::BaseGame* game);

}  // namespace kolta::fw_game::lw_engine

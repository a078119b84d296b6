#pragma once
// The game's script module: everything the farm game offers to Lua. The action functions
// (each runs its handler at once), the condition tests, the host's functions and the
// classes through which scripts read and steer the running game, its farm, plants, town,
// quests, shop and bouquet screens; the math values as "PositionI", "DimensionsF",
// "Rectangle" and "Vector2I". start_scripting registers it before the framework's and the
// scene engine's bindings. Main thread only.
struct lua_State;

namespace kolta::verdane {

// Puts the help text of every module function (and of three names registered elsewhere)
// into the Lua debug window's name-to-text map: 103 keys.
void register_game_bindings_help();
// Registers the module into the state's globals. False when registration failed (logged).
bool register_game_bindings(lua_State* state);
// Hands both to the script host, for every later start_scripting.
void install_game_script_module();

}  // namespace kolta::verdane

#pragma once
// For the game's script module only: the action functions, each its handler run at once,
// and the condition tests, under their own names. Inside a protected call.
struct lua_State;

namespace kolta::verdane {

void register_game_functions(lua_State* state);

}  // namespace kolta::verdane

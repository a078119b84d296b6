#pragma once
// The farm game's scripting: one Lua state for the game's life, the game's host
// functions and the application layer's vocabulary registered, and every script of
// the folder "scripts" loaded ("main.lua" first). A script that fails to load is
// logged with its traceback and the game runs on. Main thread only.
namespace kolta::verdane {

// False when Lua could not start (logged); the game then runs without scripts.
bool start_scripting();
// Closes the Lua state; nothing when scripting does not run.
void stop_scripting();

}  // namespace kolta::verdane

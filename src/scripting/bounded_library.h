#pragma once
// The library functions that could run for minutes inside one Lua instruction, where the
// instruction-count hook never looks, in forms that count their work against the call's
// budget (script_bounds.h): the string matcher behind string.find, match, gmatch and gsub
// (a pattern of optional items can take exponential time), string.rep of empty pieces,
// and the shifts and sorts of table.insert, remove and sort over a length a __len
// metamethod can make up. They behave as the library's own otherwise.
struct lua_State;

namespace kolta::scripting {

// Replaces the functions in the state's string and table libraries (opened before).
void install_bounded_library(lua_State* state);

}  // namespace kolta::scripting

#pragma once
// The library functions that could run for minutes inside one Lua instruction, where the
// instruction-count hook never looks, in forms that count their work against the call's
// budget (script_bounds.h): the string matcher behind string.find, match, gmatch and gsub
// (a pattern of optional items can take exponential time, a plain search of a long text
// quadratic time), string.rep of empty pieces, the shifts of table.insert and remove over a
// length a __len metamethod can make up, the comparisons of table.sort (quadratic on some
// orders of the elements), the visits of table.concat, load's reading of its text and the
// collector's full collections. They behave as the library's own otherwise.
struct lua_State;

namespace kolta::scripting {

// Replaces the functions in the state's base, string and table libraries (opened before).
void install_bounded_library(lua_State* state);

}  // namespace kolta::scripting

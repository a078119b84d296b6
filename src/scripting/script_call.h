#pragma once
// Every call from native code into Lua goes through protected_call; nothing runs
// outside a protected call, registrations included, so that a script error never ends
// the process. luabind's own call helpers are not used: a failing void call through
// them aborts the process.
#include <functional>
#include <stdexcept>
#include <string>

#include "kolta/failures/script_failure.h"

struct lua_State;

namespace kolta::scripting {

// A script call that failed, for callers that pass the failure on.
class ScriptError : public ScriptFailure {
public:
    using ScriptFailure::ScriptFailure;
};

// lua_pcall inside a ScriptCallScope: the instruction budget, the memory ceiling and the
// quit request bound the call (script_bounds.h). Every call from native code into Lua
// goes through here, most through protected_call below.
int bounded_pcall(lua_State* state, int nargs, int nresults, int message_handler);

// Calls the function lying below nargs arguments on top of the stack, with lua_error_box
// as message handler. Success: the call's nresults results replace the function and its
// arguments. Failure (already shown and logged): function, arguments and error are
// gone, false, and error (when given) holds the message with its traceback.
[[nodiscard]] bool protected_call(lua_State* state, int nargs, int nresults, std::string* error = nullptr);

// Runs native code that uses the Lua API (registrations, table set-up) inside a
// protected call, so that a Lua error or a C++ exception in it becomes a failure. The
// stack is back at its height afterwards. Nothing is shown; error says why.
[[nodiscard]] bool run_protected(lua_State* state, const std::function<void(lua_State*)>& body,
                                 std::string* error = nullptr);

// Called with the method name (a light userdata holding a zero-terminated text), the
// object and the arguments: calls object:method(arguments) and answers its first result.
int method_call_trampoline(lua_State* state);

// The message handler of loading: the error value with the stack's traceback, nothing
// shown.
int traceback_handler(lua_State* state);

// The text of the error value on top of the stack as scripts see it: strings and
// numbers converted, anything else empty.
std::string error_text(lua_State* state, int index = -1);

}  // namespace kolta::scripting

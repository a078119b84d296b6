#pragma once
// The one Lua state of the process, on the main thread only: created at start-up before
// any binding, closed when the application ends. It reads modules through the pak
// interface, reports script errors in a "Lua Error" box and the log, and its `print`
// shows a "Lua Message" box. Only lua_State is seen here; the Lua headers stay in the
// scripting library's sources.
#include <functional>
#include <string>

#include "scripting/script_bounds.h"

struct lua_State;

namespace kolta {
class LogChannel;
}

namespace kolta::scripting {

// The "lua_error" log channel: script errors with their tracebacks.
LogChannel& lua_error_log();

// Makes every Lua state of the program: bounded (script_bounds.h), with the binding
// layer, its legacy `super` and error handler, the libraries scripts may use (base,
// table, string, math, coroutine; time, clock, date and difftime of os; load and
// loadstring of text only; no files, processes, native libraries or string.dump) and
// require reading modules from the game's data alone. Null when Lua cannot start.
lua_State* new_script_state(const ScriptLimits& limits = ScriptLimits{});
void close_script_state(lua_State* state);

// Creates the one state of the process with new_script_state; the debug window link gets
// the state. A second call keeps the state that exists. Null when Lua cannot start.
lua_State* create_lua_state(const ScriptLimits& limits = ScriptLimits{});
// The state, or null before create_lua_state and after close_lua_state.
lua_State* lua_state();
// Detaches the debug window link and closes the state (every object Lua owns goes).
void close_lua_state();

// The message handler of every call from native code into Lua: the error value (a
// string or number; anything else is an empty text) with the stack's traceback is shown
// in a "Lua Error" box and written to the "lua_error" log channel. Leaves that text as
// the error value.
int lua_error_box(lua_State* state);
// Shows the value on top of the stack (a string or number; anything else shows an empty
// text) in a "Lua Message" box; the stack stays as it was.
void lua_message_box(lua_State* state);

// Makes `require` read files through the pak interface: the loader takes entry 2 of
// `package.searchers` (also reachable as `package.loaders`), after the preload table;
// Lua's searchers of files on the disk and of native libraries are taken away.
void install_pak_module_loader(lua_State* state);
// The package searcher: the module name is the file name, as it is, relative to the
// game's data and without "..". A file that is not there is "not found", answered as
// Lua's own searchers answer it; a file that does not compile is an error.
int pak_module_loader(lua_State* state);
// Compiles the file (mounted paks, then the disk) and leaves the chunk on the stack: 0,
// or Lua's syntax or memory error status, or LUA_ERRFILE when the file cannot be
// opened, with the message on the stack. Text chunks only.
int load_module_file(lua_State* state, const char* file_name);

// How the two boxes are shown. By default through the application's message box (which
// logs when headless), or into the log when there is no application; tests record them.
enum class ScriptBoxKind { message, error };
using ScriptBoxShower = std::function<void(const std::string& caption, const std::string& text, ScriptBoxKind kind)>;
// An empty function restores the default.
void set_script_box_shower(ScriptBoxShower shower);
// Since the main state was made, the first boxes are shown; the further ones are written
// to the "lua_error" channel instead (an error's text is there already), and the first of
// them says so. Of those messages the first kScriptMessagesLoggedPerStart are written, then
// one line that says the rest are left out: a script in a loop of boxes filled the log.
inline constexpr int kScriptBoxesPerStart = 5;
inline constexpr int kScriptMessagesLoggedPerStart = 1000;
void show_script_box(const std::string& caption, const std::string& text, ScriptBoxKind kind);

}  // namespace kolta::scripting

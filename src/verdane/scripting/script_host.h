#pragma once
// The farm game's Lua host: one Lua state for the game's life, made by the scripting
// layer's bounded, sandboxed maker; main.lua and the other scripts of the folder
// "scripts" loaded at start-up; the running game and three screens published as Lua
// globals; Lua condition texts evaluated; and the print functions scripts use. Every
// script error is reported in the "lua_error" log, the debugger output and the Lua debug
// window, and the game goes on. Main thread only.
#include <functional>
#include <string>

struct lua_State;

namespace kolta::verdane {

class Game;
class BouquetsScreenScript;
class TownScreenScript;
class ShopScreenFarmScript;
class GlobalMapScreenScript;

// Creates the state and runs main.lua: the state through the scripting layer, the help
// list and the game's script module (a hook, below), the framework's and the scene
// engine's bindings, on_script_error as the script manager's report, then every script
// of "scripts", "main.lua" first. A script that fails to load is reported and start-up
// goes on. False when Lua cannot start (logged); the game then runs without scripts.
bool start_scripting();
// Closes the state; game_lua_state is null afterwards.
void stop_scripting();
// The game's Lua state; null before start_scripting and after stop_scripting.
lua_State* game_lua_state();
// Raised at every start_scripting: what was kept for one state means nothing in the next.
unsigned game_lua_state_generation();

// The game's script module: fills the debug window's help list and registers the game's
// classes and functions (the host's functions among them) into the state. Until one is
// set, start-up registers the host's own functions alone.
struct GameScriptModule {
    std::function<void()> fill_help;
    std::function<bool(lua_State*)> register_module;
};
void set_game_script_module(GameScriptModule module);
// The host's functions under their Lua names: "print_msg", "print_html", "print_vd",
// "top_screen", "reload_scripts" and "clear_debug_wnd". False when registration failed.
bool register_host_functions(lua_State* state);

// The globals "g_game", "g_bouquets_screen", "g_town_screen", "g_shop_screen_farm" and
// "g_global_map":
// the object by pointer (Lua does not own it), nil when cleared. Nothing while there is no
// state. An object whose class has no binding (the module is not registered) is
// published as a light userdata. The screens publish their script faces (script_faces.h).
void set_game_global(Game* game);
void clear_game_global();
void set_bouquets_screen_global(BouquetsScreenScript* screen);
void clear_bouquets_screen_global();
void set_town_screen_global(TownScreenScript* screen);
void clear_town_screen_global();
void set_shop_screen_farm_global(ShopScreenFarmScript* screen);
void clear_shop_screen_farm_global();
void set_global_map_global(GlobalMapScreenScript* screen);
void clear_global_map_global();

// The script manager's report of a script that failed to load, its message on top of the
// stack: "Error reloading script PATH :MESSAGE" to the log, the debugger output and, in
// red, the debug window. Always true, so that the other scripts load.
bool on_script_error(const std::string& path);
// Runs the text as a chunk (text only, bounded): the truth of its last result (nothing
// returned is false). A text that fails to compile or run is reported with "Lua error:"
// and is false. The state's stack is left as it was found.
bool eval_script_condition(const std::string& text);

// The script-function condition: calls the global function of that name with no
// arguments and answers its boolean result. An empty name, a global that is not a
// function and a result that is not a boolean are true. A call that fails leaves the
// stack as it was, is reported (once per name and state, since conditions ask every
// frame) and is false.
bool script_function_result(const std::string& name);
// Runs the text as a chunk for its effect; a text that fails to compile or run is reported
// with "Lua error:". An empty text does nothing.
void start_script_text(const std::string& text);

// The print functions: the value's text (strings and numbers as they are, nil, true and
// false spelled out, anything else its type name) and a line break, to the "lua" log, the
// debugger output and the debug window, as HTML or plain text.
void print_html(lua_State* state);
void print_vd(lua_State* state);
// A "Lua Message" box with the value's text (a string or number, else empty).
void lua_message_box(lua_State* state);
// The name of the screen on top of the game's application, empty when none is shown.
std::string top_screen(Game& game);
// Unloads and loads every script again; failures reach on_script_error.
void reload_scripts();
void clear_debug_wnd();

}  // namespace kolta::verdane

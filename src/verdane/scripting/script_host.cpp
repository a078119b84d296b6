#include "verdane/scripting/script_host.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <set>
#include <vector>

#include "framework/file_watch.h"
#include "kolta/log.h"
#include "kolta/lua_debug_wnd.h"
#include "platform/file_io.h"
#include "resources/app.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/script_bounds.h"
#include "scripting/script_call.h"
#include "scripting/script_manager.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/scripting/script.h"
#include "verdane/scripting/script_faces.h"

namespace kolta::verdane {
namespace {

lua_State* g_state = nullptr;
unsigned g_generation = 0;

GameScriptModule& game_module() {
    static GameScriptModule module;
    return module;
}

LogChannel& lua_log() {
    static auto* channel = new LogChannel(std::string("lua"), 4);
    return *channel;
}

// The text of the value at the index: strings and numbers as they are, nil and booleans
// spelled out, anything else its type name.
std::string value_text(lua_State* state, int index) {
    switch (lua_type(state, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return "nil";
        case LUA_TBOOLEAN: return lua_toboolean(state, index) ? "true" : "false";
        case LUA_TSTRING:
        case LUA_TNUMBER: return scripting::error_text(state, index);
        default: return lua_typename(state, lua_type(state, index));
    }
}

void print_line(const std::string& line, bool html) {
    lua_log().stream() << line;
    platform::debugger_output(line);
    auto& window = lua_debug_wnd::DebugLuaWndCallback::instance();
    if (html) {
        window.print_html(line);
    } else {
        window.print(line);
    }
}

// The print functions take exactly one value: a call with more or fewer is a script
// error, as a bound function's wrong call is.
template <void (*print)(lua_State*)>
int lua_print_one(lua_State* state) {
    if (lua_gettop(state) != 1) return luaL_error(state, "takes exactly one argument, got %d", lua_gettop(state));
    print(state);
    return 0;
}

int lua_reload_scripts(lua_State*) {
    reload_scripts();
    return 0;
}

int lua_clear_debug_wnd(lua_State*) {
    clear_debug_wnd();
    return 0;
}

// Sets the global raw (no script's metamethod runs) to what push leaves on the stack.
void set_global(const char* name, const std::function<void(lua_State*)>& push) {
    if (!g_state) return;
    std::string error;
    const bool set = scripting::run_protected(
        g_state,
        [&](lua_State* s) {
            lua_pushglobaltable(s);
            lua_pushstring(s, name);
            push(s);
            lua_rawset(s, -3);
            lua_pop(s, 1);
        },
        &error);
    if (!set) scripting::lua_error_log().stream() << "The global " << name << " cannot be set: " << error << '\n';
}

void clear_global(const char* name) {
    set_global(name, [](lua_State* s) { lua_pushnil(s); });
}

void set_light_global(const char* name, void* object) {
    if (!object) return clear_global(name);
    set_global(name, [object](lua_State* s) { lua_pushlightuserdata(s, object); });
}

// Through the binding layer when the class is bound, else as a light userdata.
template <class T>
void set_bound_global(const char* name, T* object) {
    if (!g_state) return;
    if (!object) return clear_global(name);
    std::string ignored;
    const bool bound = scripting::run_protected(
        g_state,
        [&](lua_State* s) {
            luabind::object value(s, object);
            lua_pushglobaltable(s);
            lua_pushstring(s, name);
            value.push(s);
            lua_rawset(s, -3);
            lua_pop(s, 1);
        },
        &ignored);
    if (!bound) set_light_global(name, object);
}

Fw::FileWatch& main_script_watch() {
    static Fw::FileWatch watch;
    return watch;
}

// Inside a protected call: the condition text compiled (text only, named by itself) and
// run; answers (true, truth of the last result) or (false, message).
int eval_trampoline(lua_State* state) {
    std::size_t length = 0;
    const char* text = lua_tolstring(state, 1, &length);
    const int base = lua_gettop(state);
    int status = luaL_loadbufferx(state, text, length, text, "t");
    if (status == LUA_OK) status = lua_pcall(state, 0, LUA_MULTRET, 0);
    if (status != LUA_OK) {
        lua_pushboolean(state, 0);
        lua_insert(state, -2);
        return 2;
    }
    const bool truth = lua_gettop(state) > base && lua_toboolean(state, -1);
    lua_settop(state, base);
    lua_pushboolean(state, 1);
    lua_pushboolean(state, truth);
    return 2;
}

// Inside a protected call: the global named by the text, called with no arguments when it
// is a function; answers (ran, result) or (false, message). No function gives (true, nil).
int call_trampoline(lua_State* state) {
    lua_pushglobaltable(state);
    lua_pushvalue(state, 1);
    lua_rawget(state, -2);
    if (!lua_isfunction(state, -1)) {
        lua_pushboolean(state, 1);
        lua_pushnil(state);
        return 2;
    }
    if (lua_pcall(state, 0, 1, 0) != LUA_OK) {
        lua_pushboolean(state, 0);
        lua_insert(state, -2);
        return 2;
    }
    lua_pushboolean(state, 1);
    lua_insert(state, -2);
    return 2;
}

// The function names whose failure was reported for the state of that generation.
std::set<std::string>& reported_call_failures() {
    static std::set<std::string> names;
    static unsigned generation = 0;
    if (generation != g_generation) {
        generation = g_generation;
        names.clear();
    }
    return names;
}

void report_call_failure(const std::string& name, const std::string& message) {
    if (!reported_call_failures().insert(name).second) return;
    const std::string text = "Lua error:" + name + ": " + message + "\n";
    scripting::lua_error_log().stream() << text;
    platform::debugger_output(text);
    lua_debug_wnd::DebugLuaWndCallback::instance().print_html("<FONT color='red'><b>Lua error:</b></FONT>" + name +
                                                             ": " + message + "\n");
}

}  // namespace

bool start_scripting() {
    const scripting::ScriptLimits limits = scripting::configured_script_limits();
    lua_log().stream() << "Starting scripts: a call may run " << limits.instruction_budget / 1'000'000
                       << " million instructions for " << limits.wall_time_ms << " ms and hold "
                       << (limits.memory_ceiling >> 20) << " MiB\n";
    // The one bounded, sandboxed state of the process: the scripts may come from patches.
    lua_State* state = scripting::create_lua_state(limits);
    if (!state) return false;
    // A second start keeps the state, and with it the coroutines held in it.
    if (state != g_state) ++g_generation;
    g_state = state;
    lua_debug_wnd::DebugLuaWndCallback::instance().set_lua_state(state);
    GameScriptModule& module = game_module();
    if (module.fill_help) module.fill_help();
    const bool registered = module.register_module ? module.register_module(state) : register_host_functions(state);
    if (!registered) scripting::lua_error_log().stream() << "The game's script functions failed to register\n";
    fw_game::register_fw_game_bindings();
    fw_game::lw_engine::register_lw_engine_bindings();
    scripting::ScriptManager& scripts = scripting::ScriptManager::instance();
    scripts.error_callback = on_script_error;
    scripts.run("scripts", "main.lua");
    lua_log().stream() << "Scripts listed under \"scripts\": " << scripts.scripts().size() << '\n';
    // An edited main script on disk is loaded again, with every other script, when the
    // designer asks for changed data (the scripts inside the paks never change).
    main_script_watch().SetCallback([] {
        lua_log().stream() << "scripts/main.lua changed: reloading the scripts\n";
        reload_scripts();
    });
    main_script_watch().SetFileName("scripts/main.lua");
    static bool reload_step_added = false;
    if (fw::App* app = fw::studio_app(); app && !reload_step_added) {
        reload_step_added = true;
        app->add_reload_step([] { main_script_watch().Poll(); });
    }
    return true;
}

void stop_scripting() {
    main_script_watch().SetFileName(std::string());
    scripting::close_lua_state();
    g_state = nullptr;
}

lua_State* game_lua_state() { return g_state; }

unsigned game_lua_state_generation() { return g_generation; }

void set_game_script_module(GameScriptModule module) { game_module() = std::move(module); }

bool register_host_functions(lua_State* state) {
    std::string error;
    const bool registered = scripting::run_protected(
        state,
        [](lua_State* s) {
            lua_register(s, "print_msg", lua_print_one<lua_message_box>);
            lua_register(s, "print_html", lua_print_one<print_html>);
            lua_register(s, "print_vd", lua_print_one<print_vd>);
            lua_register(s, "reload_scripts", lua_reload_scripts);
            lua_register(s, "clear_debug_wnd", lua_clear_debug_wnd);
            luabind::module(s)[luabind::def("top_screen", &top_screen)];
        },
        &error);
    if (!registered) scripting::lua_error_log().stream() << "The host's script functions failed: " << error << '\n';
    return registered;
}

void set_game_global(Game* game) { set_bound_global("g_game", game); }
void clear_game_global() { clear_global("g_game"); }
void set_bouquets_screen_global(BouquetsScreenScript* screen) { set_bound_global("g_bouquets_screen", screen); }
void clear_bouquets_screen_global() { clear_global("g_bouquets_screen"); }
void set_town_screen_global(TownScreenScript* screen) { set_bound_global("g_town_screen", screen); }
void clear_town_screen_global() { clear_global("g_town_screen"); }
void set_shop_screen_farm_global(ShopScreenFarmScript* screen) {
    set_bound_global("g_shop_screen_farm", screen);
}
void clear_shop_screen_farm_global() { clear_global("g_shop_screen_farm"); }
void set_global_map_global(GlobalMapScreenScript* screen) { set_bound_global("g_global_map", screen); }
void clear_global_map_global() { clear_global("g_global_map"); }

bool on_script_error(const std::string& path) { return scripting::on_script_error(path); }

bool eval_script_condition(const std::string& text) {
    lua_State* state = g_state;
    if (!state) return false;
    const int top = lua_gettop(state);
    lua_pushcfunction(state, eval_trampoline);
    lua_pushlstring(state, text.data(), text.size());
    std::string failure;
    if (!scripting::protected_call(state, 1, 2, &failure)) {
        lua_settop(state, top);
        return false;
    }
    const bool ran = lua_toboolean(state, -2);
    const bool truth = ran && lua_toboolean(state, -1);
    const std::string message = ran ? std::string() : scripting::error_text(state, -1);
    lua_settop(state, top);
    if (!ran) {
        scripting::lua_error_log().stream() << "Lua error:" << message << '\n';
        lua_debug_wnd::DebugLuaWndCallback::instance().print_html("Lua error:" + message + "\n");
    }
    return truth;
}

bool script_function_result(const std::string& name) {
    if (name.empty()) return true;
    lua_State* state = g_state;
    if (!state) return true;
    const int top = lua_gettop(state);
    lua_pushcfunction(state, call_trampoline);
    lua_pushlstring(state, name.data(), name.size());
    std::string failure;
    if (!scripting::protected_call(state, 1, 2, &failure)) {
        lua_settop(state, top);
        report_call_failure(name, failure);
        return false;
    }
    const bool ran = lua_toboolean(state, -2);
    const bool result = !lua_isboolean(state, -1) || lua_toboolean(state, -1);
    const std::string message = ran ? std::string() : scripting::error_text(state, -1);
    lua_settop(state, top);
    if (!ran) {
        report_call_failure(name, message);
        return false;
    }
    return result;
}

void start_script_text(const std::string& text) {
    if (!text.empty()) eval_script_condition(text);
}

void print_html(lua_State* state) { print_line(value_text(state, 1) + "\n", true); }

void print_vd(lua_State* state) { print_line(value_text(state, 1) + "\n", false); }

void lua_message_box(lua_State* state) {
    const int type = lua_type(state, 1);
    const std::string text = type == LUA_TSTRING || type == LUA_TNUMBER ? scripting::error_text(state, 1) : "";
    scripting::show_script_box("Lua Message", text, scripting::ScriptBoxKind::message);
}

std::string top_screen(Game& game) { return top_screen_name(game); }

void reload_scripts() { scripting::ScriptManager::instance().reload(); }

void clear_debug_wnd() { lua_debug_wnd::DebugLuaWndCallback::instance().clear(); }

}  // namespace kolta::verdane

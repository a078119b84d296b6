#include "verdane/game/scripting_startup.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

#include "framework/file_watch.h"
#include "kolta/log.h"
#include "kolta/lua_debug_wnd.h"
#include "platform/file_io.h"
#include "resources/app.h"
#include "scripting/fw_game_bindings.h"
#include "scripting/lua_state.h"
#include "scripting/lw_engine/lw_engine_bindings.h"
#include "scripting/script_call.h"
#include "scripting/script_manager.h"

namespace kolta::verdane {
namespace {

LogChannel& lua_log() {
    static auto* channel = new LogChannel(std::string("lua"), 4);
    return *channel;
}

// The text of one script value: strings and numbers as they are, nil and booleans
// spelled out, anything else its type name.
std::string value_text(const luabind::object& value) {
    lua_State* state = value.interpreter();
    value.push(state);
    std::string text;
    switch (lua_type(state, -1)) {
        case LUA_TNIL: text = "nil"; break;
        case LUA_TBOOLEAN: text = lua_toboolean(state, -1) ? "true" : "false"; break;
        case LUA_TSTRING:
        case LUA_TNUMBER: text = scripting::error_text(state); break;
        default: text = lua_typename(state, lua_type(state, -1)); break;
    }
    lua_pop(state, 1);
    return text;
}

// The host's plain print: the general log under "lua", the debugger output and the Lua
// debug window.
void print_vd(const luabind::object& value) {
    const std::string line = value_text(value) + "\n";
    lua_log().stream() << line;
    platform::debugger_output(line);
    lua_debug_wnd::DebugLuaWndCallback::instance().print(line);
}

Fw::FileWatch& main_script_watch() {
    static Fw::FileWatch watch;
    return watch;
}

bool register_game_bindings(lua_State* state) {
    std::string error;
    const bool registered = scripting::run_protected(
        state, [](lua_State* s) { luabind::module(s)[luabind::def("print_vd", &print_vd)]; }, &error);
    if (!registered) scripting::lua_error_log().stream() << "The game's script functions failed: " << error << '\n';
    return registered;
}

}  // namespace

bool start_scripting() {
    const scripting::ScriptLimits limits = scripting::configured_script_limits();
    lua_log().stream() << "Starting scripts: a call may run " << limits.instruction_budget / 1'000'000
                       << " million instructions and hold " << (limits.memory_ceiling >> 20) << " MiB\n";
    lua_State* state = scripting::create_lua_state(limits);
    if (!state) return false;
    lua_debug_wnd::DebugLuaWndCallback::instance().set_lua_state(state);
    register_game_bindings(state);
    fw_game::register_fw_game_bindings();
    fw_game::lw_engine::register_lw_engine_bindings();
    scripting::ScriptManager& scripts = scripting::ScriptManager::instance();
    scripts.error_callback = scripting::on_script_error;
    scripts.run("scripts", "main.lua");
    lua_log().stream() << "Scripts listed under \"scripts\": " << scripts.scripts().size() << '\n';
    // An edited main script on disk is loaded again, with every other script, when the
    // designer asks for changed data (the scripts inside the paks never change).
    main_script_watch().SetCallback([] {
        lua_log().stream() << "scripts/main.lua changed: reloading the scripts\n";
        scripting::ScriptManager::instance().reload();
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
}

}  // namespace kolta::verdane

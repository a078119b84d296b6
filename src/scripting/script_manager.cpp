#include "scripting/script_manager.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>

#include "framework/paks/pak_files.h"
#include "kolta/log.h"
#include "kolta/lua_debug_wnd.h"
#include "platform/file_io.h"
#include "platform/find_files.h"
#include "scripting/lua_state.h"
#include "scripting/script_call.h"

namespace kolta::scripting {
namespace {

std::string join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Module names go to Lua as values, never inside source text: a quote in a file name
// must neither stop the unloading nor run as code.
int clear_loaded(lua_State* state) {
    const auto* scripts = static_cast<const std::vector<std::string>*>(lua_touserdata(state, 1));
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "loaded");
    if (!lua_istable(state, -1)) return 0;
    for (const std::string& path : *scripts) {
        lua_pushnil(state);
        lua_setfield(state, -2, path.c_str());
    }
    return 0;
}

int require_module(lua_State* state) {
    const auto* path = static_cast<const std::string*>(lua_touserdata(state, 1));
    lua_getglobal(state, "require");
    lua_pushstring(state, path->c_str());
    lua_call(state, 1, 0);
    return 0;
}

}  // namespace

ScriptManager& ScriptManager::instance() {
    static ScriptManager manager;
    return manager;
}

bool ScriptManager::run(const std::string& folder, const std::string& main_script) {
    unload_all();
    add(folder, main_script);
    return require_all();
}

bool ScriptManager::reload() {
    unload_all();
    return require_all();
}

void ScriptManager::add(const std::string& folder, const std::string& main_script) {
    scripts_.clear();
    scripts_.push_back(join(folder, main_script));
    scan(folder, main_script);
}

void ScriptManager::scan(const std::string& folder, const std::string& leave_out) {
    platform::FindData data;
    PakFind* search = pak_find_first(folder + "/*", &data);
    if (!search) return;
    do {
        const std::string name = lower_case(data.file_name);
        if (name == "." || name == "..") continue;
        if (data.attributes & platform::file_attribute_hidden) continue;
        if (data.attributes & platform::file_attribute_directory) {
            scan(join(folder, name), std::string());
        } else if (name.find(".lua") != std::string::npos && name != leave_out) {
            scripts_.push_back(join(folder, name));
        }
    } while (pak_find_next(search, &data));
    pak_find_close(search);
}

void ScriptManager::unload_all() {
    lua_State* state = lua_state();
    if (!state || scripts_.empty()) return;
    const int top = lua_gettop(state);
    lua_pushcfunction(state, clear_loaded);
    lua_pushlightuserdata(state, &scripts_);
    bounded_pcall(state, 1, 0, 0);
    lua_settop(state, top);
}

bool ScriptManager::require_all() {
    lua_State* state = lua_state();
    if (!state) return true;
    for (const std::string& path : scripts_) {
        const int top = lua_gettop(state);
        lua_pushcfunction(state, traceback_handler);
        lua_pushcfunction(state, require_module);
        lua_pushlightuserdata(state, const_cast<std::string*>(&path));
        if (bounded_pcall(state, 1, 0, top + 1) == LUA_OK) {
            lua_settop(state, top);
            continue;
        }
        // The message is on top while the callback runs.
        const bool go_on = error_callback ? error_callback(path) : true;
        lua_settop(state, top);
        if (!go_on) return false;
    }
    return true;
}

bool on_script_error(const std::string& path) {
    lua_State* state = lua_state();
    const std::string message = state ? error_text(state) : std::string();
    const std::string line = "Error reloading script " + path + " :" + message + "\n";
    lua_error_log().stream() << line;
    platform::debugger_output(line);
    lua_debug_wnd::DebugLuaWndCallback::instance().print_html("<FONT color='red'><b>Error reloading script " + path +
                                                              " :</b></FONT>" + message + "\n");
    return true;
}

}  // namespace kolta::scripting

#include "scripting/lw_engine/script_objects.h"

#include <lua.hpp>

#include <cctype>

#include "kolta/log.h"
#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"
#include "scripting/lw_engine/lua_script_wrappers.h"

namespace kolta::fw_game::lw_engine {
namespace {

// Class names come from level files and saves and become code: only Lua names, dotted
// ones included, pass.
bool is_lua_name(const std::string& name) {
    if (name.empty()) return false;
    bool at_start = true;
    for (char c : name) {
        if (c == '.') {
            if (at_start) return false;
            at_start = true;
            continue;
        }
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if ((at_start && digit) || (!digit && !std::isalpha(static_cast<unsigned char>(c)) && c != '_')) return false;
        at_start = false;
    }
    return !at_start;
}

// Marks the constructor function as compiled in this state: false when it was already. The
// marks live in the state's own registry and go with it, so that a state made again (tests,
// tools) compiles its functions again, even where it takes a closed state's address.
bool mark_compiled(lua_State* state, const std::string& function_name) {
    static const char* const marks = "kolta.compiled_script_constructors";
    lua_getfield(state, LUA_REGISTRYINDEX, marks);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_setfield(state, LUA_REGISTRYINDEX, marks);
    }
    lua_getfield(state, -1, function_name.c_str());
    const bool compiled = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    if (!compiled) {
        lua_pushboolean(state, 1);
        lua_setfield(state, -2, function_name.c_str());
    }
    lua_pop(state, 1);
    return !compiled;
}

}  // namespace

std::string script_constructor_chunk(const char* prefix, const std::string& class_name) {
    return std::string("function ") + prefix + class_name + "()\nreturn " + class_name + "()\nend";
}

luabind::object create_script_object(const char* prefix, const std::string& class_name) {
    lua_State* state = scripting::lua_state();
    if (!state) return {};
    if (!is_lua_name(class_name)) {
        scripting::lua_error_log().stream() << "No script class may be named \"" << class_name << "\"\n";
        return {};
    }
    const std::string function_name = prefix + class_name;
    // Compiled once per class and state; a chunk that fails stays failed.
    if (mark_compiled(state, function_name)) {
        const std::string code = script_constructor_chunk(prefix, class_name);
        if (luaL_loadbuffer(state, code.data(), code.size(), function_name.c_str()) != LUA_OK) {
            scripting::lua_error_log().stream() << "The constructor of \"" << class_name
                                               << "\" does not compile: " << scripting::error_text(state) << '\n';
            lua_pop(state, 1);
        } else if (scripting::bounded_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) {
            lua_pop(state, 1);
        }
    }
    lua_getglobal(state, function_name.c_str());
    luabind::object function(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    if (luabind::type(function) != LUA_TFUNCTION) return {};
    auto result = scripting::call_script(function);
    return result ? result.value : luabind::object();
}

LuaScriptWrapperBase* script_wrapper_of(const luabind::object& object) {
    if (!object.is_valid() || luabind::type(object) != LUA_TUSERDATA) return nullptr;
    try {
        return luabind::object_cast<LuaScriptWrapperBase*>(object);
    } catch (const luabind::cast_failed&) {
        return nullptr;
    }
}

}  // namespace kolta::fw_game::lw_engine

#include "scripting/lw_engine/script_objects.h"

#include <lua.hpp>

#include <cctype>

#include "kolta/log.h"
#include "scripting/lua_state.h"
#include "scripting/luabind_support.h"
#include "scripting/lw_engine/lua_script_wrappers.h"

namespace kolta::fw_game::lw_engine {
namespace {

// Class names come from level files and become code: only plain Lua names pass.
bool is_lua_name(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

luabind::object create_script_object(const char* prefix, const std::string& class_name) {
    lua_State* state = scripting::lua_state();
    if (!state) return {};
    if (!is_lua_name(class_name)) {
        scripting::lua_error_log().stream() << "No script class may be named \"" << class_name << "\"\n";
        return {};
    }
    const std::string function_name = prefix + class_name;
    lua_getglobal(state, function_name.c_str());
    luabind::object function(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    if (luabind::type(function) != LUA_TFUNCTION) {
        const std::string code = "function " + function_name + "() return " + class_name + "() end";
        std::string error;
        if (luaL_loadbuffer(state, code.data(), code.size(), function_name.c_str()) != LUA_OK) {
            scripting::lua_error_log().stream() << "The constructor of \"" << class_name
                                               << "\" does not compile: " << scripting::error_text(state) << '\n';
            lua_pop(state, 1);
            return {};
        }
        if (!scripting::protected_call(state, 0, 0, &error)) return {};
        lua_getglobal(state, function_name.c_str());
        function = luabind::object(luabind::from_stack(state, -1));
        lua_pop(state, 1);
    }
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

#include "scripting/lua_io_stream.h"

#include <lua.hpp>

#include "kolta/io/stream.h"
#include "scripting/script_call.h"

namespace kolta::fw_game {
namespace {

// Runs under lua_pcall with the value as its argument: the value's "__typename" field,
// called when it is a function. Plain C on purpose: a Lua error leaves it by longjmp.
int fetch_type_name(lua_State* state) {
    lua_getfield(state, 1, "__typename");
    if (lua_isfunction(state, -1)) {
        lua_call(state, 0, 1);
        if (lua_type(state, -1) != LUA_TSTRING) return luaL_error(state, "__typename did not give a string");
        return 1;
    }
    lua_pushstring(state, "");
    return 1;
}

}  // namespace

std::map<std::string, LuaValueSaver>& lua_value_savers() {
    static std::map<std::string, LuaValueSaver> savers;
    return savers;
}

std::map<std::string, LuaValueLoader>& lua_value_loaders() {
    static std::map<std::string, LuaValueLoader> loaders;
    return loaders;
}

bool LuaIOStreamWrapper::type_name_of(lua_State* state, std::string& name, std::string* error) {
    const int type = lua_type(state, -1);
    if (type != LUA_TUSERDATA && type != LUA_TLIGHTUSERDATA) {
        name = lua_typename(state, type);
        return true;
    }
    if (type == LUA_TLIGHTUSERDATA) {
        // Without a metatable a light userdata has no fields to ask.
        if (!lua_getmetatable(state, -1)) {
            name.clear();
            return true;
        }
        lua_pop(state, 1);
    }
    lua_pushcfunction(state, fetch_type_name);
    lua_pushvalue(state, -2);
    const bool ok = scripting::bounded_pcall(state, 1, 1, 0) == LUA_OK;
    const char* text = lua_tostring(state, -1);
    if (ok) {
        name = text;
    } else if (error) {
        *error = text ? text : "__typename failed";
    }
    lua_pop(state, 1);
    return ok;
}

bool LuaIOStreamWrapper::save(std::string* error) {
    if (!output_) return true;
    if (lua_isnil(state_, -1)) {
        io::write_byte(*output_, uint8_t{1});
        return true;
    }
    std::string name;
    if (!type_name_of(state_, name, error)) return false;
    io::write_byte(*output_, uint8_t{0});
    io::write_string(*output_, name);
    auto saver = lua_value_savers().find(name);
    if (saver != lua_value_savers().end() && saver->second) {
        const int top = lua_gettop(state_);
        saver->second(*output_, state_);
        lua_settop(state_, top);
    }
    return true;
}

void LuaIOStreamWrapper::load() {
    const int top = lua_gettop(state_);
    if (input_) {
        uint8_t nil = 1;
        io::read_byte(*input_, nil);
        if (input_->ok() && nil == 0) {
            std::string name;
            io::read_string(*input_, name);
            auto loader = lua_value_loaders().find(name);
            if (input_->ok() && loader != lua_value_loaders().end() && loader->second)
                loader->second(*input_, state_);
        }
    }
    // Exactly one value, whatever the loader did.
    if (lua_gettop(state_) == top) lua_pushnil(state_);
    if (lua_gettop(state_) > top + 1) {
        lua_replace(state_, top + 1);
        lua_settop(state_, top + 1);
    }
}

void LuaIOStreamWrapper::throw_if_failed() const {
    if (input_ && !input_->ok()) input_->throw_failure_(nullptr);
    if (output_ && !output_->ok()) output_->throw_failure_(nullptr);
}

bool LuaIOStreamWrapper::serialize(std::string* error) {
    if (!loading()) return save(error);
    const bool has_argument = lua_gettop(state_) > 0;
    load();
    if (has_argument) lua_replace(state_, -2);
    return true;
}

}  // namespace kolta::fw_game

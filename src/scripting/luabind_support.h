#pragma once
// For the binding sources only (luabind is heavy to compile): whole numbers from
// scripts, and calls into Lua through protected_call with luabind's conversions.
#include <lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "scripting/lua_value_types.h"
#include "scripting/script_call.h"

namespace kolta::scripting {

// A whole-number parameter of a bound function: the script number through
// to_whole_number, so that no out-of-range double is cast to an integer type.
struct WholeNumber {
    std::int64_t value = 0;
    operator int() const { return static_cast<int>(value); }
    operator unsigned() const { return static_cast<unsigned>(value); }
};

// The outcome of a call into Lua: ok with the first result (nil without one), or the
// error message with its traceback (already shown and logged).
struct ScriptCallResult {
    bool ok = false;
    luabind::object value;
    std::string error;

    explicit operator bool() const { return ok; }
    // For callers that pass the failure on.
    void throw_if_failed() const {
        if (!ok) throw ScriptError(error);
    }
};

namespace detail {

// Pushes the callee and the arguments, or leaves the stack as it was and throws.
template <class... Args>
int push_call(lua_State* state, const luabind::object& callee, const Args&... args) {
    const int top = lua_gettop(state);
    if (!lua_checkstack(state, int(sizeof...(Args)) + 3)) throw ScriptError("Lua stack overflow");
    try {
        callee.push(state);
        (luabind::detail::convert_to_lua(state, args), ...);
    } catch (...) {
        lua_settop(state, top);
        throw;
    }
    return int(sizeof...(Args));
}

inline ScriptCallResult finish_call(lua_State* state, int nargs) {
    ScriptCallResult result;
    result.ok = protected_call(state, nargs, 1, &result.error);
    if (result.ok) {
        result.value = luabind::object(luabind::from_stack(state, -1));
        lua_pop(state, 1);
    }
    return result;
}

}  // namespace detail

// Calls a function, a callable object or a class (a constructor) with the arguments.
template <class... Args>
ScriptCallResult call_script(const luabind::object& function, const Args&... args) {
    lua_State* state = function.interpreter();
    const int nargs = detail::push_call(state, function, args...);
    return detail::finish_call(state, nargs);
}

// Calls self:method(args...); the method is looked up inside the protected call. A
// missing method is a script error like any other.
template <class... Args>
ScriptCallResult call_script_method(const luabind::object& self, const char* method, const Args&... args) {
    lua_State* state = self.interpreter();
    lua_pushcfunction(state, method_call_trampoline);
    lua_pushlightuserdata(state, const_cast<char*>(method));
    int nargs = 0;
    try {
        nargs = detail::push_call(state, self, args...);
    } catch (...) {
        lua_pop(state, 2);
        throw;
    }
    return detail::finish_call(state, nargs + 2);
}

}  // namespace kolta::scripting

namespace luabind {

template <>
struct default_converter<kolta::scripting::WholeNumber> : native_converter_base<kolta::scripting::WholeNumber> {
    static int compute_score(lua_State* state, int index) { return lua_type(state, index) == LUA_TNUMBER ? 0 : -1; }
    kolta::scripting::WholeNumber from(lua_State* state, int index) {
        return {kolta::fw_game::to_whole_number(lua_tonumber(state, index))};
    }
    void to(lua_State* state, const kolta::scripting::WholeNumber& number) {
        lua_pushnumber(state, static_cast<lua_Number>(number.value));
    }
};

template <>
struct default_converter<const kolta::scripting::WholeNumber&> : default_converter<kolta::scripting::WholeNumber> {};

}  // namespace luabind

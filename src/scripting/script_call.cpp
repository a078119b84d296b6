#include "scripting/script_call.h"

#include <lua.hpp>

#include <exception>

#include "kolta/log.h"
#include "scripting/lua_state.h"
#include "scripting/script_bounds.h"

namespace kolta::scripting {
namespace {

struct ProtectedBody {
    const std::function<void(lua_State*)>* body = nullptr;
    std::string failure;
    bool failed = false;
};

void run_body(ProtectedBody& call, lua_State* state) noexcept {
    try {
        (*call.body)(state);
    } catch (const std::exception& e) {
        call.failed = true;
        try {
            call.failure = e.what();
        } catch (...) {
        }
    } catch (...) {
        call.failed = true;
    }
}

// A C++ exception is turned into a Lua error only here, where no C++ object is alive:
// Lua errors unwind with longjmp.
int body_trampoline(lua_State* state) {
    auto* call = static_cast<ProtectedBody*>(lua_touserdata(state, 1));
    lua_remove(state, 1);
    run_body(*call, state);
    if (!call->failed) return 0;
    lua_pushstring(state, call->failure.empty() ? "unknown native error" : call->failure.c_str());
    return lua_error(state);
}

void log_unreported(const char* what, const std::string& message) noexcept {
    try {
        lua_error_log().stream() << what << ": " << message << '\n';
    } catch (...) {
    }
}

}  // namespace

std::string error_text(lua_State* state, int index) {
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return {};
    // A copy: converting a number in place would change the caller's value.
    lua_pushvalue(state, index);
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    std::string out(text, length);
    lua_pop(state, 1);
    return out;
}

int method_call_trampoline(lua_State* state) {
    const char* method = static_cast<const char*>(lua_touserdata(state, 1));
    lua_getfield(state, 2, method);
    lua_replace(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

int traceback_handler(lua_State* state) {
    const int type = lua_type(state, 1);
    const char* message = type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(state, 1) : "";
    luaL_traceback(state, state, message, 1);
    return 1;
}

int bounded_pcall(lua_State* state, int nargs, int nresults, int message_handler) {
    ScriptCallScope scope(state);
    return lua_pcall(state, nargs, nresults, message_handler);
}

bool protected_call(lua_State* state, int nargs, int nresults, std::string* error) {
    if (!lua_checkstack(state, 1)) {
        lua_pop(state, nargs + 1);
        if (error) *error = "Lua stack overflow";
        log_unreported("Lua Error", "Lua stack overflow");
        return false;
    }
    const int handler = lua_gettop(state) - nargs;
    lua_pushcfunction(state, lua_error_box);
    lua_insert(state, handler);
    const int status = bounded_pcall(state, nargs, nresults, handler);
    lua_remove(state, handler);
    if (status == LUA_OK) return true;
    std::string message = error_text(state);
    // Out of memory and a failing handler never reached the box.
    if (status != LUA_ERRRUN) log_unreported("Lua Error", message);
    lua_pop(state, 1);
    if (error) *error = std::move(message);
    return false;
}

bool run_protected(lua_State* state, const std::function<void(lua_State*)>& body, std::string* error) {
    ProtectedBody call;
    call.body = &body;
    const int top = lua_gettop(state);
    if (!lua_checkstack(state, 2)) {
        if (error) *error = "Lua stack overflow";
        return false;
    }
    lua_pushcfunction(state, body_trampoline);
    lua_pushlightuserdata(state, &call);
    const int status = bounded_pcall(state, 1, 0, 0);
    if (status != LUA_OK && error) *error = error_text(state);
    lua_settop(state, top);
    return status == LUA_OK;
}

}  // namespace kolta::scripting

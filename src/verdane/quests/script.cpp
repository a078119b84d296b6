#include "verdane/quests/script.h"

#include <lua.hpp>

#include "kolta/log.h"
#include "scripting/lua_state.h"

namespace kolta::verdane {

Script::~Script() { release(); }

void Script::release() {
    if (thread_ref_ != LUA_NOREF && thread_ref_ != LUA_REFNIL) {
        if (lua_State* state = scripting::lua_state()) luaL_unref(state, LUA_REGISTRYINDEX, thread_ref_);
    }
    thread_ref_ = LUA_NOREF;
}

void Script::start(const std::string& function) {
    release();
    function_ = function;
    finished_ = false;
}

bool Script::resume() {
    if (finished_) return true;
    lua_State* state = scripting::lua_state();
    if (!state) return finished_ = true;
    lua_State* thread = nullptr;
    if (thread_ref_ == LUA_NOREF) {
        thread = lua_newthread(state);
        thread_ref_ = luaL_ref(state, LUA_REGISTRYINDEX);
        lua_getglobal(thread, function_.c_str());
        if (!lua_isfunction(thread, -1)) {
            scripting::lua_error_log().stream() << "Script function " << function_ << " does not exist";
            release();
            return finished_ = true;
        }
    } else {
        lua_rawgeti(state, LUA_REGISTRYINDEX, thread_ref_);
        thread = lua_tothread(state, -1);
        lua_pop(state, 1);
    }
    const int status = lua_resume(thread, state, 0);
    if (status == LUA_YIELD) {
        lua_settop(thread, 0);
        return false;
    }
    if (status != LUA_OK) {
        const char* text = lua_tostring(thread, -1);
        scripting::lua_error_log().stream() << "Script " << function_ << ": " << (text ? text : "error");
    }
    release();
    return finished_ = true;
}

}  // namespace kolta::verdane

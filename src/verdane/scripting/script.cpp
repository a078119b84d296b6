#include "verdane/scripting/script.h"

#include <vector>

#include <lua.hpp>

#include "kolta/config/config_keys.h"
#include "kolta/log.h"
#include "kolta/lua_debug_wnd.h"
#include "kolta/profiler.h"
#include "platform/file_io.h"
#include "scripting/lua_state.h"
#include "scripting/script_call.h"
#include "verdane/scripting/script_host.h"

namespace kolta::verdane {
namespace {

struct NewCoroutine {
    const std::string* function_name = nullptr;
    lua_State* thread = nullptr;
    int reference = LUA_NOREF;
};

// Inside a protected call on the main state: a new thread, held in the registry, with
// the global of that name (nil when there is none) pushed onto it. The global is read
// raw, so that no metamethod runs here.
void make_coroutine(lua_State* state, NewCoroutine& made) {
    lua_State* thread = lua_newthread(state);
    lua_pushglobaltable(state);
    lua_pushstring(state, made.function_name->c_str());
    lua_rawget(state, -2);
    lua_remove(state, -2);
    lua_xmove(state, thread, 1);
    made.reference = luaL_ref(state, LUA_REGISTRYINDEX);
    made.thread = thread;
}

// Called through protected_call with the thread: resumes it with no arguments and answers
// the resume's status.
int resume_trampoline(lua_State* state) {
    lua_State* thread = lua_tothread(state, 1);
    const int status = thread ? lua_resume(thread, state, 0) : LUA_ERRRUN;
    lua_pushinteger(state, status);
    return 1;
}

// The resume's status, or -1 when it could not be made.
int resume(lua_State* state, int reference) {
    lua_pushcfunction(state, resume_trampoline);
    lua_rawgeti(state, LUA_REGISTRYINDEX, reference);
    if (!scripting::protected_call(state, 1, 1)) return -1;
    const int status = static_cast<int>(lua_tointeger(state, -1));
    lua_pop(state, 1);
    return status;
}

LogChannel& script_name_log() {
    static auto* channel = new LogChannel(std::string("lua"), 4);
    return *channel;
}

}  // namespace

Script::Script(bool remove_when_done) : remove_when_done_(remove_when_done), coroutine_ref_(LUA_NOREF) {}

Script::~Script() { release_coroutine(); }

void Script::release_coroutine() {
    lua_State* state = game_lua_state();
    if (coroutine_ref_ != LUA_NOREF && state && state_generation_ == game_lua_state_generation())
        luaL_unref(state, LUA_REGISTRYINDEX, coroutine_ref_);
    coroutine_ref_ = LUA_NOREF;
    coroutine_ = nullptr;
}

void Script::start(const std::string& function_name) {
    function_name_ = function_name;
    start_pending_ = true;
    done_ = false;
}

void Script::create_coroutine(lua_State* state) {
    release_coroutine();
    NewCoroutine made;
    made.function_name = &function_name_;
    std::string error;
    if (!scripting::run_protected(state, [&made](lua_State* s) { make_coroutine(s, made); }, &error)) {
        scripting::lua_error_log().stream() << "Error lua_script_function:" << function_name_
                                            << " Lua error:" << error << '\n';
        return;
    }
    coroutine_ = made.thread;
    coroutine_ref_ = made.reference;
    state_generation_ = game_lua_state_generation();
}

void Script::on_update() {
    ProfileBlock scope("Script::on_update()");
    if (fw::settings::config_keys().debug_log_script_name.get()) script_name_log().stream() << name_ << '\n';
    lua_State* state = game_lua_state();
    // A coroutine of a closed state is gone with it.
    if (coroutine_ && (!state || state_generation_ != game_lua_state_generation())) {
        coroutine_ref_ = LUA_NOREF;
        coroutine_ = nullptr;
        end_script();
        return;
    }
    if (start_pending_) {
        start_pending_ = false;
        if (!state) {
            end_script();
            return;
        }
        create_coroutine(state);
        if (!coroutine_) {
            end_script();
            return;
        }
    }
    if (!coroutine_ || done_) return;
    const int status = resume(state, coroutine_ref_);
    if (status == LUA_YIELD) {
        // Yielded values are not used.
        lua_settop(coroutine_, 0);
        return;
    }
    if (status != LUA_OK) report_error(state);
    end_script();
}

// Every result but a yield or a return ends the script with this report: a run-time
// error, but also memory running out or a failing error handler, which would otherwise
// end it unseen.
void Script::report_error(lua_State* state) {
    std::string message;
    if (coroutine_ && lua_gettop(coroutine_) > 0) {
        message = scripting::error_text(coroutine_);
        lua_pop(coroutine_, 1);
    }
    if (message.empty()) message = "the script ended with no message";
    const std::string text = "Error lua_script_function:" + function_name_ + " Lua error:" + message + "\n";
    scripting::lua_error_log().stream() << text;
    platform::debugger_output(text);
    auto& window = lua_debug_wnd::DebugLuaWndCallback::instance();
    window.print(text);
    window.print_html("<FONT color='red'><b>Error lua_script_function:" + function_name_ + " Lua error:</b></FONT>" +
                      message + "\n");
    (void)state;
}

void Script::end_script() {
    release_coroutine();
    done_ = true;
    if (remove_when_done_) finished_ = true;
}

void ScriptList::start(const std::string& function_name) {
    auto script = std::make_shared<Script>(true);
    scripts_.push_back(script);
    script->start(function_name);
}

void ScriptList::clear() {
    scripts_.clear();
    ++clears_;
}

// A script's step may start scripts or stop them all (its own list included): the step
// walks a copy, and a clear ends the walk, so that a dropped script never runs again.
void ScriptList::update() {
    const std::vector<std::shared_ptr<Script>> running(scripts_.begin(), scripts_.end());
    const std::uint64_t clears = clears_;
    for (const std::shared_ptr<Script>& script : running) {
        script->on_update();
        if (clears_ != clears) return;
        if (script->finished()) scripts_.remove(script);
    }
}

}  // namespace kolta::verdane

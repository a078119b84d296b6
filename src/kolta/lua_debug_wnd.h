#pragma once
// The design-mode link to the Lua debug window, a tool library that the game loads at
// run time ("libLuaDebug.so", entry "lua_debug_interface"): which Lua state the window
// inspects, and whether it is shown. Without the library show and hide do nothing and
// the window never shows. Main thread only.
#include <memory>

struct lua_State;

namespace kolta::lua_debug_wnd {

// What the library's entry function hands back.
class LuaDebugWindow {
public:
    virtual void show() = 0;
    virtual void hide() = 0;

protected:
    ~LuaDebugWindow() = default;
};

class DebugLuaWndCallback {
public:
    DebugLuaWndCallback();
    ~DebugLuaWndCallback();
    DebugLuaWndCallback(const DebugLuaWndCallback&) = delete;
    DebugLuaWndCallback& operator=(const DebugLuaWndCallback&) = delete;

    bool is_shown() const { return shown_; }
    // Both load the library on their first call; without a window they do nothing.
    void show();
    void hide();

    // Uses this window instead of loading the library (tests, and tools linked in).
    void use_window(LuaDebugWindow* window);

    // The state the window inspects; null while scripting is not running.
    void set_lua_state(lua_State* state) { state_ = state; }
    lua_State* lua_state() const { return state_; }

private:
    LuaDebugWindow* window();

    struct Library;
    std::unique_ptr<Library> library_;
    bool loaded_ = false;
    LuaDebugWindow* given_ = nullptr;
    bool shown_ = false;
    lua_State* state_ = nullptr;
};

// The process-wide link, made on first use.
DebugLuaWndCallback& instance();

}  // namespace kolta::lua_debug_wnd

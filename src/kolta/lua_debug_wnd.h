#pragma once
// The design-mode link to the Lua debug window, a tool library that the game loads at
// run time ("libLuaDebug.so", entry "lua_debug_interface"), first when the window is
// shown or hidden. Without the library every call does nothing and the window never
// shows; text printed before the library was loaded is lost. Main thread only.
#include <map>
#include <string>

#include "platform/tool_library.h"

struct lua_State;

namespace kolta::luadebug_wnd {

// What the window asks of the program.
class LuaDebugCallback {
public:
    virtual ~LuaDebugCallback() = default;
    // The state the window inspects; null while scripting is not running.
    virtual lua_State* lua_state() = 0;
    // Names and texts the window may show (the script functions with their help).
    virtual std::map<std::string, std::string>& values() = 0;
};

}  // namespace kolta::luadebug_wnd

namespace kolta::lua_debug_wnd {

// What the library's entry function hands back; the slot order is the library's.
class LuaDebugWindow {
public:
    // A slot the program never calls.
    virtual void reserved() {}
    // The callback after loading; null just before the library is unloaded.
    // A window that shows no text (tools, tests) need not take the text calls.
    virtual void set_callback(luadebug_wnd::LuaDebugCallback*) {}
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void clear() {}
    virtual void print(const char*) {}
    virtual void print_html(const char*) {}

protected:
    ~LuaDebugWindow() = default;
};

class DebugLuaWndCallback final : public luadebug_wnd::LuaDebugCallback {
public:
    DebugLuaWndCallback();
    // Hands the window a null callback and unloads the library.
    ~DebugLuaWndCallback() override;
    DebugLuaWndCallback(const DebugLuaWndCallback&) = delete;
    DebugLuaWndCallback& operator=(const DebugLuaWndCallback&) = delete;

    // The process-wide link, made on first use and destroyed at exit (or by
    // destroy_instance, after which the next use makes a new one).
    static DebugLuaWndCallback& instance();
    static void destroy_instance();

    bool is_shown() const { return link_.is_shown(); }
    // Both load the library on their first call; without a window they do nothing.
    void show() { link_.show(); }
    void hide() { link_.hide(); }
    // Forwarded while the library gives a window; nothing otherwise.
    void print(const std::string& text);
    void print_html(const std::string& html);
    void clear();

    // Stores the text under the name, replacing an older one; an empty name is ignored.
    void set_value(const std::string& name, const std::string& text);

    // Uses this window instead of loading the library (tests, and tools linked in).
    void use_window(LuaDebugWindow* window) { link_.use_window(window); }

    void set_lua_state(lua_State* state) { state_ = state; }
    lua_State* lua_state() override { return state_; }
    std::map<std::string, std::string>& values() override { return values_; }

private:
    lua_State* state_ = nullptr;
    std::map<std::string, std::string> values_;
    // Every window it takes gets this object as its callback.
    platform::ToolWindowLink<LuaDebugWindow> link_{"LuaDebug", "lua_debug_interface",
                                                   [this](LuaDebugWindow& window) { window.set_callback(this); }};
};

// The process-wide link (DebugLuaWndCallback::instance).
DebugLuaWndCallback& instance();

}  // namespace kolta::lua_debug_wnd

#include "kolta/lua_debug_wnd.h"

#include "platform/tool_library.h"

namespace kolta::lua_debug_wnd {
namespace {
using InterfaceEntry = LuaDebugWindow* (*)();
}  // namespace

struct DebugLuaWndCallback::Library {
    platform::ToolLibrary library{"LuaDebug"};
    InterfaceEntry entry = nullptr;
};

DebugLuaWndCallback::DebugLuaWndCallback() = default;
DebugLuaWndCallback::~DebugLuaWndCallback() = default;

void DebugLuaWndCallback::use_window(LuaDebugWindow* window) {
    loaded_ = true;
    library_.reset();
    given_ = window;
}

LuaDebugWindow* DebugLuaWndCallback::window() {
    if (given_) return given_;
    if (!loaded_) {
        loaded_ = true;
        auto library = std::make_unique<Library>();
        if (library->library.loaded()) {
            library->entry = reinterpret_cast<InterfaceEntry>(library->library.entry("lua_debug_interface"));
            library_ = std::move(library);
        }
    }
    return library_ && library_->entry ? library_->entry() : nullptr;
}

void DebugLuaWndCallback::show() {
    if (LuaDebugWindow* w = window()) {
        shown_ = true;
        w->show();
    }
}

void DebugLuaWndCallback::hide() {
    if (LuaDebugWindow* w = window()) {
        shown_ = false;
        w->hide();
    }
}

DebugLuaWndCallback& instance() {
    static DebugLuaWndCallback link;
    return link;
}

}  // namespace kolta::lua_debug_wnd

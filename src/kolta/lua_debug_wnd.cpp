#include "kolta/lua_debug_wnd.h"

#include <memory>

namespace kolta::lua_debug_wnd {
namespace {

std::unique_ptr<DebugLuaWndCallback>& instance_slot() {
    static std::unique_ptr<DebugLuaWndCallback> slot;
    return slot;
}

}  // namespace

DebugLuaWndCallback::DebugLuaWndCallback() = default;

// The link unloads the library after this body.
DebugLuaWndCallback::~DebugLuaWndCallback() {
    if (!link_.library_loaded()) return;
    if (LuaDebugWindow* w = link_.window()) w->set_callback(nullptr);
}

DebugLuaWndCallback& DebugLuaWndCallback::instance() {
    std::unique_ptr<DebugLuaWndCallback>& slot = instance_slot();
    if (!slot) slot = std::make_unique<DebugLuaWndCallback>();
    return *slot;
}

void DebugLuaWndCallback::destroy_instance() { instance_slot().reset(); }

void DebugLuaWndCallback::print(const std::string& text) {
    if (LuaDebugWindow* w = link_.window()) w->print(text.c_str());
}

void DebugLuaWndCallback::print_html(const std::string& html) {
    if (LuaDebugWindow* w = link_.window()) w->print_html(html.c_str());
}

void DebugLuaWndCallback::clear() {
    if (LuaDebugWindow* w = link_.window()) w->clear();
}

void DebugLuaWndCallback::set_value(const std::string& name, const std::string& text) {
    if (!name.empty()) values_[name] = text;
}

DebugLuaWndCallback& instance() { return DebugLuaWndCallback::instance(); }

}  // namespace kolta::lua_debug_wnd

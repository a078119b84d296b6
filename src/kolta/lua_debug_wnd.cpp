#include "kolta/lua_debug_wnd.h"

#include "platform/tool_library.h"

namespace kolta::lua_debug_wnd {
namespace {

using InterfaceEntry = LuaDebugWindow* (*)();

std::unique_ptr<DebugLuaWndCallback>& instance_slot() {
    static std::unique_ptr<DebugLuaWndCallback> slot;
    return slot;
}

}  // namespace

struct DebugLuaWndCallback::Library {
    platform::ToolLibrary library{"LuaDebug"};
    InterfaceEntry entry = nullptr;
};

DebugLuaWndCallback::DebugLuaWndCallback() = default;

DebugLuaWndCallback::~DebugLuaWndCallback() {
    if (library_) {
        if (LuaDebugWindow* w = window()) w->set_callback(nullptr);
        library_.reset();
    }
}

DebugLuaWndCallback& DebugLuaWndCallback::instance() {
    std::unique_ptr<DebugLuaWndCallback>& slot = instance_slot();
    if (!slot) slot = std::make_unique<DebugLuaWndCallback>();
    return *slot;
}

void DebugLuaWndCallback::destroy_instance() { instance_slot().reset(); }

void DebugLuaWndCallback::use_window(LuaDebugWindow* window) {
    load_attempted_ = true;
    library_.reset();
    given_ = window;
    if (given_) given_->set_callback(this);
}

void DebugLuaWndCallback::load() {
    if (load_attempted_) return;
    load_attempted_ = true;
    auto library = std::make_unique<Library>();
    if (!library->library.loaded()) return;
    library->entry = reinterpret_cast<InterfaceEntry>(library->library.entry("lua_debug_interface"));
    if (!library->entry) return;
    library_ = std::move(library);
    if (LuaDebugWindow* w = window()) w->set_callback(this);
}

LuaDebugWindow* DebugLuaWndCallback::window() {
    if (given_) return given_;
    return library_ && library_->entry ? library_->entry() : nullptr;
}

void DebugLuaWndCallback::show() {
    load();
    if (LuaDebugWindow* w = window()) {
        shown_ = true;
        w->show();
    }
}

void DebugLuaWndCallback::hide() {
    load();
    if (LuaDebugWindow* w = window()) {
        shown_ = false;
        w->hide();
    }
}

void DebugLuaWndCallback::print(const std::string& text) {
    if (LuaDebugWindow* w = window()) w->print(text.c_str());
}

void DebugLuaWndCallback::print_html(const std::string& html) {
    if (LuaDebugWindow* w = window()) w->print_html(html.c_str());
}

void DebugLuaWndCallback::clear() {
    if (LuaDebugWindow* w = window()) w->clear();
}

void DebugLuaWndCallback::set_value(const std::string& name, const std::string& text) {
    if (!name.empty()) values_[name] = text;
}

DebugLuaWndCallback& instance() { return DebugLuaWndCallback::instance(); }

}  // namespace kolta::lua_debug_wnd

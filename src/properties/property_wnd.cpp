#include "properties/property_wnd.h"

#include "platform/tool_library.h"

namespace kolta::fw {

namespace {
std::unique_ptr<PropertyWnd> gPropertyWnd;
using InterfaceEntry = PropertyWndInterface* (*)();
}  // namespace

struct PropertyWnd::Library {
    platform::ToolLibrary library{"PropertyWnd"};
    InterfaceEntry entry = nullptr;
};

PropertyWnd::PropertyWnd() = default;
PropertyWnd::~PropertyWnd() = default;

void PropertyWnd::load() {
    if (load_attempted_) return;
    load_attempted_ = true;
    auto library = std::make_unique<Library>();
    if (!library->library.loaded()) return;
    library->entry = reinterpret_cast<InterfaceEntry>(library->library.entry("property_wnd_interface"));
    library_ = std::move(library);
}

// The entry is asked every time: the game keeps no window pointer of its own.
PropertyWndInterface* PropertyWnd::window() {
    load();
    return library_ && library_->entry ? library_->entry() : nullptr;
}

bool PropertyWnd::is_available() { return window() != nullptr; }

void PropertyWnd::show() {
    if (PropertyWndInterface* w = window()) {
        shown_ = true;
        w->show();
    }
}

void PropertyWnd::hide() {
    if (PropertyWndInterface* w = window()) {
        shown_ = false;
        w->hide();
    }
}

PropertyWnd& property_wnd() {
    if (!gPropertyWnd) gPropertyWnd = std::make_unique<PropertyWnd>();
    return *gPropertyWnd;
}

void destroy_property_wnd() { gPropertyWnd.reset(); }

}  // namespace kolta::fw

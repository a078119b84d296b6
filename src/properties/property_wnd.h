#pragma once
// The design-mode link to the property window, a tool library that the game loads at
// run time ("libPropertyWnd.so", entry "property_wnd_interface"). Without the library
// every operation does nothing and the window never shows. Main thread only.
#include "platform/tool_library.h"

namespace kolta::fw {

// What the library's entry function hands back.
class PropertyWndInterface {
public:
    virtual void show() = 0;
    virtual void hide() = 0;

protected:
    ~PropertyWndInterface() = default;
};

class PropertyWnd {
public:
    PropertyWnd();
    ~PropertyWnd();
    PropertyWnd(const PropertyWnd&) = delete;
    PropertyWnd& operator=(const PropertyWnd&) = delete;

    // Looks for the library, once per link.
    void load() { link_.load(); }
    // Loads; true when the library gives a window.
    bool is_available() {
        link_.load();
        return link_.window() != nullptr;
    }
    bool is_visible() const { return link_.is_shown(); }
    // Both load; without a window they do nothing.
    void show() { link_.show(); }
    void hide() { link_.hide(); }

private:
    platform::ToolWindowLink<PropertyWndInterface> link_{"PropertyWnd", "property_wnd_interface"};
};

// The process-wide link, made on first use.
PropertyWnd& property_wnd();
// Destroys the link (the application does so when it ends); a later use makes a new one.
void destroy_property_wnd();

}  // namespace kolta::fw

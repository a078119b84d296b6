#pragma once
// The design-mode link to the property window, a tool library that the game loads at
// run time ("libPropertyWnd.so", entry "property_wnd_interface"). Without the library
// every operation does nothing and the window never shows. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/tool_library.h"

namespace kolta::properties {
class Properties;
}

namespace kolta::fw {

using PropertySets = std::vector<properties::Properties*>;
// Adds the names of the commands that a registrant offers for a properties path.
using PropertyWndCommandList = std::function<void(const std::string& path, std::vector<std::string>& commands)>;
// Runs a command that the designer chose for a properties path.
using PropertyWndCommandHandler = std::function<void(const std::string& command, const std::string& path)>;

// What the library's entry function hands back.
class PropertyWndInterface {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
    // The window selects the sets and opens its menu at that screen point.
    virtual void show_context_menu(const PropertySets& sets, int screen_x, int screen_y) = 0;
    // The sets selected in the window (may be null).
    virtual const PropertySets* selected_properties() = 0;
    virtual void select(const PropertySets& sets) = 0;
    virtual void add_to_selection(const PropertySets& sets) = 0;
    virtual void clear_selection() = 0;
    // The window re-reads the sets shown for the path.
    virtual void refresh(const std::string& path) = 0;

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

    // The selection of property sets that the on-screen editor shares with the window.
    // Without the library the link keeps the selection itself, so that a designer can
    // still pick rectangles in the game window; the context menu then does nothing.
    const PropertySets* selected_properties();
    void select(const PropertySets& sets);
    void add_to_selection(const PropertySets& sets);
    void clear_selection();
    void show_context_menu(const PropertySets& sets, int screen_x, int screen_y);
    // Nothing without the library.
    void refresh(const std::string& path) {
        if (PropertyWndInterface* w = window()) w->refresh(path);
    }
    // Commands that game objects add to the window's menu of a path: the id (from 1) cancels
    // the registration. The window asks commands for the menu and run_command for a choice;
    // every registration answers, in the order they came.
    int register_commands(PropertyWndCommandList list, PropertyWndCommandHandler handler);
    void unregister_commands(int id);
    std::vector<std::string> commands(const std::string& path) const;
    void run_command(const std::string& command, const std::string& path) const;

    // Forgets a set that goes away, in the selection kept here.
    void forget(const properties::Properties* set);
    // Uses this window instead of the library (tests).
    void use_window(PropertyWndInterface* window) { link_.use_window(window); }

private:
    PropertyWndInterface* window() {
        link_.load();
        return link_.window();
    }

    platform::ToolWindowLink<PropertyWndInterface> link_{"PropertyWnd", "property_wnd_interface"};
    PropertySets selection_;
    std::map<int, std::pair<PropertyWndCommandList, PropertyWndCommandHandler>> commands_;
    int next_command_id_ = 1;
};

// The process-wide link, made on first use.
PropertyWnd& property_wnd();
// Takes a set that goes away out of the selection kept by the link, when there is a link.
void forget_in_property_wnd(const properties::Properties* set);
// Destroys the link (the application does so when it ends); a later use makes a new one.
void destroy_property_wnd();

}  // namespace kolta::fw

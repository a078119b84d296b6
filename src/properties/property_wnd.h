#pragma once
// The design-mode link to the property window, a tool library that the game loads at
// run time ("libPropertyWnd.so", entry "property_wnd_interface"). Without the library
// every operation does nothing and the window never shows. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/tool_library.h"
#include "properties/property_wnd_callback.h"

namespace kolta::properties {
class Properties;
class Property;
class PropertyHolder;
class PropertyManager;
}

namespace kolta::fw {

using PropertySets = std::vector<properties::Properties*>;
// PropertyWndCommandList adds the names of the commands that a registrant offers for a
// properties path; PropertyWndCommandHandler runs a command that the designer chose.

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
    // The game's answers to the window's questions; null detaches them.
    virtual void set_callback(prop_wnd::PropertyWndCallback* callback) {}
    // The dialog page now current: reset_object comes first, then set_object.
    virtual void reset_object() {}
    virtual void set_object(void* object) {}
    // Told by the game's callback as the databases change.
    virtual void on_property_changed(properties::Property* property) {}
    virtual void on_properties_added(properties::Properties* set) {}
    virtual void on_holder_added(properties::PropertyHolder* holder) {}
    virtual void on_holder_removed(properties::PropertyHolder* holder) {}
    virtual void add_manager(properties::PropertyManager* manager) {}
    virtual void remove_manager(properties::PropertyManager* manager) {}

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
    bool is_shown() const { return link_.is_shown(); }
    // Both load; without a window they do nothing. Showing first rebuilds the sets that
    // the callback offers.
    void show();
    void hide() { link_.hide(); }

    // The selection of property sets that the on-screen editor shares with the window.
    // Without the library the link keeps the selection itself, so that a designer can
    // still pick rectangles in the game window; the context menu then does nothing.
    const PropertySets* selected_properties();
    void select(const PropertySets& sets);
    void add_to_selection(const PropertySets& sets);
    void clear_selection();
    void show_context_menu(const PropertySets& sets, int screen_x, int screen_y);
    // One set with its counterpart: a common set goes with the language set at its path,
    // a set of any other database with the common set at its path, when there is one.
    void select(properties::Properties* set) { select(with_counterpart(set)); }
    void add_to_selection(properties::Properties* set) { add_to_selection(with_counterpart(set)); }
    void show_context_menu(properties::Properties* set, int screen_x, int screen_y) {
        show_context_menu(with_counterpart(set), screen_x, screen_y);
    }
    static PropertySets with_counterpart(properties::Properties* set);
    // The dialog page now current (both load).
    void reset_object();
    void set_object(void* object);
    // These never load: nothing until the library is loaded.
    void refresh(const std::string& path) {
        if (PropertyWndInterface* w = link_.window()) w->refresh(path);
    }
    void add_manager(properties::PropertyManager* manager) {
        if (PropertyWndInterface* w = link_.window()) w->add_manager(manager);
    }
    void remove_manager(properties::PropertyManager* manager) {
        if (PropertyWndInterface* w = link_.window()) w->remove_manager(manager);
    }
    // What the window asks the game through.
    PropertyWndCallback& callback() { return callback_; }
    // Commands that game objects add to the window's menu of a path: the id (from 1) cancels
    // the registration. The window asks commands for the menu and run_command for a choice;
    // every registration answers, in the order they came.
    int register_commands(PropertyWndCommandList list, PropertyWndCommandHandler handler);
    void unregister_commands(int id);
    std::vector<std::string> commands(const std::string& path) const;
    void run_command(const std::string& command, const std::string& path) const;

    // Forgets a set that leaves its database or goes away: the selection kept here and the
    // callback no longer hold it.
    void forget(const properties::Properties* set);
    // Uses this window instead of the library (tests).
    void use_window(PropertyWndInterface* window);

private:
    PropertyWndInterface* window() {
        link_.load();
        return link_.window();
    }

    void attach(PropertyWndInterface& window);

    PropertyWndCallback callback_;
    platform::ToolWindowLink<PropertyWndInterface> link_{"PropertyWnd", "property_wnd_interface",
                                                         [this](PropertyWndInterface& w) { attach(w); }};
    PropertySets selection_;
    std::map<int, std::pair<PropertyWndCommandList, PropertyWndCommandHandler>> commands_;
    int next_command_id_ = 1;
};

// The process-wide link, made on first use.
PropertyWnd& property_wnd();
// Takes a set that leaves its database or goes away out of the link, when there is one.
void forget_in_property_wnd(const properties::Properties* set);
// Tells the window of a database registered (true) or unregistered, when there is a link.
void tell_property_wnd_manager(properties::PropertyManager* manager, bool added);
// Destroys the link (the application does so when it ends); a later use makes a new one.
void destroy_property_wnd();

}  // namespace kolta::fw

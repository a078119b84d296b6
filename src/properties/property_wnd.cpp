#include "properties/property_wnd.h"

#include <algorithm>
#include <memory>

namespace kolta::fw {

namespace {
std::unique_ptr<PropertyWnd> gPropertyWnd;
}  // namespace

PropertyWnd::PropertyWnd() = default;
PropertyWnd::~PropertyWnd() = default;

const PropertySets* PropertyWnd::selected_properties() {
    if (PropertyWndInterface* w = window()) return w->selected_properties();
    return &selection_;
}

void PropertyWnd::select(const PropertySets& sets) {
    if (PropertyWndInterface* w = window()) return w->select(sets);
    selection_.clear();
    add_to_selection(sets);
}

void PropertyWnd::add_to_selection(const PropertySets& sets) {
    if (PropertyWndInterface* w = window()) return w->add_to_selection(sets);
    for (properties::Properties* set : sets) {
        if (set && std::find(selection_.begin(), selection_.end(), set) == selection_.end()) selection_.push_back(set);
    }
}

void PropertyWnd::clear_selection() {
    if (PropertyWndInterface* w = window()) return w->clear_selection();
    selection_.clear();
}

void PropertyWnd::show_context_menu(const PropertySets& sets, int screen_x, int screen_y) {
    if (PropertyWndInterface* w = window()) w->show_context_menu(sets, screen_x, screen_y);
}

int PropertyWnd::register_commands(PropertyWndCommandList list, PropertyWndCommandHandler handler) {
    const int id = next_command_id_++;
    commands_[id] = {std::move(list), std::move(handler)};
    return id;
}

void PropertyWnd::unregister_commands(int id) { commands_.erase(id); }

std::vector<std::string> PropertyWnd::commands(const std::string& path) const {
    std::vector<std::string> names;
    for (const auto& [id, entry] : commands_)
        if (entry.first) entry.first(path, names);
    return names;
}

void PropertyWnd::run_command(const std::string& command, const std::string& path) const {
    // A handler may register or cancel commands: walk a copy.
    const auto registered = commands_;
    for (const auto& [id, entry] : registered)
        if (entry.second) entry.second(command, path);
}

void PropertyWnd::forget(const properties::Properties* set) {
    selection_.erase(std::remove(selection_.begin(), selection_.end(), set), selection_.end());
}

PropertyWnd& property_wnd() {
    if (!gPropertyWnd) gPropertyWnd = std::make_unique<PropertyWnd>();
    return *gPropertyWnd;
}

void forget_in_property_wnd(const properties::Properties* set) {
    if (gPropertyWnd) gPropertyWnd->forget(set);
}

void destroy_property_wnd() { gPropertyWnd.reset(); }

}  // namespace kolta::fw

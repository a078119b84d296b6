#include "properties/property_wnd.h"

#include <algorithm>
#include <memory>

#include "properties/properties.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

namespace {
std::unique_ptr<PropertyWnd> gPropertyWnd;
}  // namespace

PropertyWnd::PropertyWnd() = default;

PropertyWnd::~PropertyWnd() {
    callback_.set_interface(nullptr);
    if (PropertyWndInterface* w = link_.window()) w->set_callback(nullptr);
}

void PropertyWnd::attach(PropertyWndInterface& window) {
    window.set_callback(&callback_);
    callback_.set_interface(&window);
    callback_.set_command_callbacks(
        [this](const std::string& path, std::vector<std::string>& names) {
            for (const auto& [id, entry] : commands_)
                if (entry.first) entry.first(path, names);
        },
        [this](const std::string& command, const std::string& path) { run_command(command, path); });
}

void PropertyWnd::use_window(PropertyWndInterface* window) {
    if (PropertyWndInterface* previous = link_.window()) previous->set_callback(nullptr);
    callback_.set_interface(nullptr);
    link_.use_window(window);
}

void PropertyWnd::show() {
    if (!window()) return;
    callback_.rebuild();
    link_.show();
}

void PropertyWnd::reset_object() {
    if (PropertyWndInterface* w = window()) w->reset_object();
}

void PropertyWnd::set_object(void* object) {
    if (PropertyWndInterface* w = window()) w->set_object(object);
}

PropertySets PropertyWnd::with_counterpart(properties::Properties* set) {
    PropertySets sets;
    if (!set) return sets;
    sets.push_back(set);
    properties::PropertyManager* common = common_property_manager();
    properties::PropertyManager* other =
        set->manager() == common ? lang_property_manager() : common;
    if (other && other != set->manager()) {
        if (properties::Properties* counterpart = other->properties(set->path())) sets.push_back(counterpart);
    }
    return sets;
}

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
    callback_.forget(set);
    selection_.erase(std::remove(selection_.begin(), selection_.end(), set), selection_.end());
}

PropertyWnd& property_wnd() {
    if (!gPropertyWnd) gPropertyWnd = std::make_unique<PropertyWnd>();
    return *gPropertyWnd;
}

void forget_in_property_wnd(const properties::Properties* set) {
    if (gPropertyWnd) gPropertyWnd->forget(set);
}

void tell_property_wnd_manager(properties::PropertyManager* manager, bool added) {
    if (!gPropertyWnd) return;
    if (added) {
        gPropertyWnd->add_manager(manager);
    } else {
        gPropertyWnd->remove_manager(manager);
    }
}

void destroy_property_wnd() { gPropertyWnd.reset(); }

}  // namespace kolta::fw

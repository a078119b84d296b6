#include "properties/property_wnd_callback.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "kolta/config/config_keys.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_view.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"

namespace kolta::fw {

namespace {
std::vector<FwPropertyManager*> registered_managers() {
    PropertyManagerSelecter* selecter = PropertyManagerSelecter::instance();
    return selecter ? selecter->managers() : std::vector<FwPropertyManager*>{};
}

bool under(const std::string& path, const std::string& node) {
    return path == node || (path.size() > node.size() && path.compare(0, node.size(), node) == 0 &&
                            path[node.size()] == '/');
}
}  // namespace

PropertyWndCallback::PropertyWndCallback() = default;

PropertyWndCallback::~PropertyWndCallback() {
    for (FwPropertyManager* manager : registered_managers()) manager->remove_listener(this);
}

void PropertyWndCallback::set_interface(PropertyWndInterface* window) {
    std::lock_guard<std::mutex> guard(lock_);
    window_ = window;
}

void PropertyWndCallback::set_command_callbacks(PropertyWndCommandList list, PropertyWndCommandHandler run) {
    list_commands_ = std::move(list);
    run_command_ = std::move(run);
}

void PropertyWndCallback::set_game_size(int width, int height) {
    game_width_ = width;
    game_height_ = height;
}

void PropertyWndCallback::forget(const properties::Properties* set) {
    std::lock_guard<std::mutex> guard(lock_);
    known_.erase(std::remove(known_.begin(), known_.end(), set), known_.end());
    holder_counts_.erase(set);
}

size_t PropertyWndCallback::properties_count() const {
    std::lock_guard<std::mutex> guard(lock_);
    return known_.size();
}

properties::Properties* PropertyWndCallback::properties_at(size_t index) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (index >= known_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return known_[index];
}

bool PropertyWndCallback::has_holders(const properties::Properties* set) const {
    std::lock_guard<std::mutex> guard(lock_);
    const auto it = holder_counts_.find(set);
    return it != holder_counts_.end() && it->second > 0;
}

bool PropertyWndCallback::save_window_position() const {
    return settings::config_keys().app_save_window_pos.get();
}

bool PropertyWndCallback::is_wide(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const int divisor = std::gcd(width, height);
    return width / divisor != 4 || height / divisor != 3;
}

bool PropertyWndCallback::is_wide_screen() const { return is_wide(game_width_, game_height_); }

std::shared_ptr<properties::PropertyValueSelecter> PropertyWndCallback::value_selecter(
    const std::string& path, const std::string& name) const {
    const properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    return selecters ? selecters->find(path, name) : nullptr;
}

std::shared_ptr<properties::PropertyView> PropertyWndCallback::property_view(const std::string& path,
                                                                             const std::string& name) const {
    return properties::property_view(path, name);
}

const properties::PropertyWndStyle* PropertyWndCallback::properties_style(const std::string& path) const {
    return properties::find_wnd_style(path);
}

const properties::PropertyWndStyle* PropertyWndCallback::property_style(const std::string&,
                                                                        const std::string&) const {
    return nullptr;
}

void PropertyWndCallback::set_value(properties::Property* property, const std::string& text) {
    if (!property) return;
    property->set_value(text);
    // The value's chooser may act on the edit (a changed action list is loaded again).
    const properties::Properties* set = property->owner();
    properties::PropertyValueSelecters* selecters = properties::property_value_selecters();
    if (!set || !selecters) return;
    const std::string path = set->path(), name = property->name();
    if (const auto selecter = selecters->find(path, name)) selecter->on_value_changed(path, name);
}

void PropertyWndCallback::copy_properties(const std::string& source, const std::string& destination) {
    if (source.empty() || destination.empty() || source == destination) return;
    properties::PropertyManager* language = lang_property_manager();
    std::vector<properties::Properties*> collected;
    properties::PropertyManager* target = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (properties::Properties* set : known_) {
            if (under(set->path(), source)) collected.push_back(set);
            if (!target && set->manager() && set->manager() != language &&
                set->path().compare(0, destination.size(), destination) == 0)
                target = set->manager();
        }
    }
    // A copy into its own subtree would meet its own new sets: the list is taken first.
    struct Copy {
        std::string path;
        properties::PropertyManager* manager;
        std::vector<std::pair<std::string, std::string>> values;
    };
    std::vector<Copy> copies;
    for (properties::Properties* set : collected) {
        properties::PropertyManager* manager = set->manager() == language ? language : target;
        // A set outside the language database with no database under the destination
        // is not copied.
        if (!manager || !set->manager()) continue;
        Copy copy{destination + set->path().substr(source.size()), manager, {}};
        for (const properties::PropertyPtr& property : set->property_order())
            copy.values.emplace_back(property->name(), property->value());
        copies.push_back(std::move(copy));
    }
    for (const Copy& copy : copies) {
        properties::PropertyHolder holder(copy.manager, copy.path);
        properties::Properties* made = holder.properties();
        if (!made) continue;
        for (const auto& [name, value] : copy.values) {
            if (properties::Property* present = made->property(name)) {
                present->set_value(value);
            } else {
                holder.value(name, value);
            }
        }
    }
}

void PropertyWndCallback::remove_properties(const std::string& path) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        known_.erase(std::remove_if(known_.begin(), known_.end(),
                                    [&](const properties::Properties* set) { return set->path() == path; }),
                     known_.end());
    }
    for (FwPropertyManager* manager : registered_managers()) manager->remove_properties(path);
}

const std::vector<std::string>& PropertyWndCallback::commands(const std::string& path) {
    command_list_.clear();
    if (list_commands_) list_commands_(path, command_list_);
    return command_list_;
}

void PropertyWndCallback::run_command(const std::string& command, const std::string& path) {
    if (run_command_) run_command_(command, path);
}

void PropertyWndCallback::save_all() {
    for (FwPropertyManager* manager : registered_managers()) manager->save();
}

void PropertyWndCallback::rebuild() {
    const std::vector<FwPropertyManager*> managers = registered_managers();
    // Gathered before this callback's lock is taken: a manager tells forget under its own
    // lock, so the two locks are never held the other way round.
    std::vector<properties::Properties*> sets;
    std::map<const properties::Properties*, int> counts;
    for (FwPropertyManager* manager : managers) {
        for (const auto& [path, set] : manager->all_properties()) sets.push_back(set.get());
        for (properties::PropertyHolder* holder : manager->holders())
            if (holder->properties()) ++counts[holder->properties()];
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        known_ = std::move(sets);
        holder_counts_ = std::move(counts);
    }
    for (FwPropertyManager* manager : managers) manager->add_listener(this);
}

void PropertyWndCallback::on_properties_added(properties::Properties* set) {
    PropertyWndInterface* window = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (std::find(known_.begin(), known_.end(), set) == known_.end()) known_.push_back(set);
        window = window_;
    }
    if (window) window->on_properties_added(set);
}

void PropertyWndCallback::on_property_changed(properties::Property* property) {
    PropertyWndInterface* window = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        window = window_;
    }
    if (window) window->on_property_changed(property);
}

void PropertyWndCallback::on_holder_added(properties::PropertyHolder* holder) {
    PropertyWndInterface* window = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (holder->properties()) ++holder_counts_[holder->properties()];
        window = window_;
    }
    if (window) window->on_holder_added(holder);
}

void PropertyWndCallback::on_holder_removed(properties::PropertyHolder* holder) {
    PropertyWndInterface* window = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock_);
        const auto it = holder_counts_.find(holder->properties());
        if (it != holder_counts_.end() && --it->second <= 0) holder_counts_.erase(it);
        window = window_;
    }
    if (window) window->on_holder_removed(holder);
}

}  // namespace kolta::fw

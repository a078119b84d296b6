#include "properties/property_manager.h"


#include "kolta/log_channels.h"
#include "platform/file_lock.h"
#include "properties/creation_keyed.h"
#include "properties/property_holder.h"
#include "properties/property_wnd.h"

namespace kolta::properties {

PropertyManagerEvents::PropertyManagerEvents() : creation_number_(next_creation_number()) {}

PropertyManager::PropertyManager() = default;

PropertyManager::~PropertyManager() {
    try {
        save();
    } catch (const std::exception& e) {
        kolta::channels::error().stream() << "Properties was not saved: " << file_name_ << ": "
                                          << e.what() << '\n';
    }
    close_lock();
    drop_sets();
}

void PropertyManager::open_lock() {
    if (read_only_ || file_name_.empty()) return;
    lock_handle_ = platform::open_read_lock(file_name_);
}

void PropertyManager::close_lock() {
    platform::close_read_lock(lock_handle_);
    lock_handle_ = -1;
}

void PropertyManager::load(const std::string& file_name) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    close_lock();
    file_name_ = file_name;
    drop_sets();
    load_file(file_name.c_str());
    modified_ = false;
    open_lock();
}

void PropertyManager::drop_sets() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Holders may outlive their manager (a scene's objects after its level file is
    // unregistered): they keep no pointer into it.
    for (const auto& [number, holder] : holders_) {
        holder->set_ = nullptr;
        holder->manager_ = nullptr;
    }
    for (const auto& [path, set] : sets_) {
        fw::forget_in_property_wnd(set.get());
        set->cut_links();
        set->manager_ = nullptr;
        // A set that outlives the map must not refer to its key.
        if (set.use_count() > 1) set->keep_own_path();
    }
    sets_.clear();
}

PropertyManager::SetMap::iterator PropertyManager::claim_loaded_path(const std::string& path,
                                                                     SetMap::iterator& hint) {
    const std::size_t before = sets_.size();
    const auto at = sets_.emplace_hint(hint, path, nullptr);
    if (sets_.size() == before) return sets_.end();
    hint = std::next(at);
    return at;
}

bool PropertyManager::has_listeners() const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return !listeners_.empty();
}

void PropertyManager::announce_loaded_set(Properties* set) {
    for (PropertyManagerEvents* listener : listeners()) listener->on_properties_added(set);
}

void PropertyManager::save() {
    const bool was_modified = modified_;
    modified_ = false;
    if (read_only_ || !was_modified || file_name_.empty()) return;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    close_lock();
    save_file(file_name_.c_str());
    open_lock();
}

void PropertyManager::set_read_only() {
    read_only_ = true;
    close_lock();
}

Properties* PropertyManager::properties(const std::string& path) const {
    const auto it = sets_.find(path);
    return it == sets_.end() ? nullptr : it->second.get();
}

PropertiesPtr PropertyManager::shared_properties(const std::string& path) const {
    const auto it = sets_.find(path);
    return it == sets_.end() ? nullptr : it->second;
}

Properties* PropertyManager::create_properties(const std::string& path) {
    auto set = std::make_shared<Properties>(path);
    add_properties(set);
    return set.get();
}

void PropertyManager::add_properties(PropertiesPtr set) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (set->manager_) set->manager_->remove_properties(set->path());
    // A set already at that path goes first, so nothing is left referring to it.
    if (properties(set->path())) remove_properties(set->path());
    sets_[set->path()] = set;
    set->manager_ = this;
    modified_ = true;
    for (PropertyManagerEvents* listener : listeners()) listener->on_properties_added(set.get());
}

void PropertyManager::remove_properties(const std::string& path) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    const auto it = sets_.find(path);
    if (it == sets_.end()) return;
    const PropertiesPtr set = it->second;
    // The window is offered only sets that are in a database.
    fw::forget_in_property_wnd(set.get());
    for (const auto& [number, holder] : holders_) {
        if (holder->set_ == set.get()) holder->set_ = nullptr;
    }
    set->cut_links();
    set->manager_ = nullptr;
    set->keep_own_path();
    sets_.erase(it);
    modified_ = true;
}

// Holders come and go on the scene preparer's worker as well as on the main thread: the
// holder and listener tables change only under the lock, and listeners are told outside it.
void PropertyManager::add_listener(PropertyManagerEvents* listener) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    listeners_[creation_key(listener)] = listener;
}

void PropertyManager::remove_listener(PropertyManagerEvents* listener) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    listeners_.erase(creation_key(listener));
}

std::vector<PropertyManagerEvents*> PropertyManager::listeners() const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    std::vector<PropertyManagerEvents*> list;
    list.reserve(listeners_.size());
    for (const auto& [key, listener] : listeners_) list.push_back(listener);
    return list;
}

void PropertyManager::add_holder(PropertyHolder* holder) {
    {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        holders_.emplace_hint(holders_.end(), creation_key(holder));
    }
    for (PropertyManagerEvents* listener : listeners()) listener->on_holder_added(holder);
}

void PropertyManager::remove_holder(PropertyHolder* holder) {
    {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        erase_key(holders_, creation_key(holder));
    }
    for (PropertyManagerEvents* listener : listeners()) listener->on_holder_removed(holder);
}

std::vector<PropertyHolder*> PropertyManager::holders() const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    std::vector<PropertyHolder*> list;
    list.reserve(holders_.size());
    for (const auto& [number, holder] : holders_) list.push_back(holder);
    return list;
}

void PropertyManager::property_changed(Property* property) {
    for (PropertyManagerEvents* listener : listeners()) listener->on_property_changed(property);
    modified_ = true;
}

void collect_child_names(const PropertyManager& manager, const std::string& prefix,
                         std::set<std::string>& names) {
    const std::string start = prefix + "/";
    for (auto it = manager.all_properties().lower_bound(start);
         it != manager.all_properties().end(); ++it) {
        const std::string& path = it->first;
        if (path.compare(0, start.size(), start) != 0) break;
        if (path.size() == start.size()) continue;
        const std::size_t end = path.find('/', start.size());
        const std::string name = path.substr(start.size(), end == std::string::npos
                                                               ? std::string::npos
                                                               : end - start.size());
        if (!name.empty()) names.insert(name);
    }
}

}  // namespace kolta::properties

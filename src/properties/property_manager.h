#pragma once
// A property database bound to one file: the sets by path, loaded from the file, saved
// back when modified, with the file held open against other writers between saves and
// listeners told of what happens. Outside design mode a manager is read-only: it holds
// no lock and never saves. Sets, holders and listeners are used on the main thread; the
// manager's re-entrant lock keeps loads and saves from overlapping changes of its map.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "properties/creation_order.h"
#include "properties/node_pool.h"
#include "properties/properties.h"

namespace kolta::properties {

class PropertyHolder;

// The listener of a manager. The manager does not own its listeners.
class PropertyManagerEvents {
public:
    PropertyManagerEvents();
    virtual ~PropertyManagerEvents() = default;
    virtual void on_properties_added(Properties* properties) {}
    virtual void on_property_changed(Property* property) {}
    virtual void on_holder_added(PropertyHolder* holder) {}
    virtual void on_holder_removed(PropertyHolder* holder) {}

    std::uint64_t creation_number() const { return creation_number_; }

private:
    std::uint64_t creation_number_;
};

class PropertyManager {
public:
    PropertyManager();
    // Saves, releases the lock and frees the sets it alone held.
    virtual ~PropertyManager();
    PropertyManager(const PropertyManager&) = delete;
    PropertyManager& operator=(const PropertyManager&) = delete;

    // Reads the database from the file, then holds the file as the lock (unless
    // read-only). Errors of load_file propagate.
    void load(const std::string& file_name);
    // Writes the database when it was modified and saving is allowed; always clears the
    // modified flag first.
    void save();
    // No lock from now on and no saves ever.
    void set_read_only();
    bool is_read_only() const { return read_only_; }
    bool is_modified() const { return modified_; }
    void set_modified() { modified_ = true; }
    const std::string& file_name() const { return file_name_; }
    // True while the file is held open as the lock.
    bool holds_lock() const { return lock_handle_ >= 0; }

    Properties* properties(const std::string& path) const;
    PropertiesPtr shared_properties(const std::string& path) const;
    Properties* create_properties(const std::string& path);
    // Adds a set under its own path; a set of another manager is taken from it first,
    // and a set already at that path is removed.
    void add_properties(PropertiesPtr properties);
    void remove_properties(const std::string& path);
    // The sets by path; nodes come from the manager's own pool.
    using SetMap = std::map<std::string, PropertiesPtr, std::less<std::string>,
                            NodePoolAllocator<std::pair<const std::string, PropertiesPtr>>>;
    // Paths in ascending byte order.
    const SetMap& all_properties() const { return sets_; }

    void add_listener(PropertyManagerEvents* listener);
    void remove_listener(PropertyManagerEvents* listener);
    void add_holder(PropertyHolder* holder);
    void remove_holder(PropertyHolder* holder);
    std::vector<PropertyHolder*> holders() const;

    // Tells every listener, then marks the database modified.
    void property_changed(Property* property);

protected:
    virtual void load_file(const char* file_name) {}
    virtual void save_file(const char* file_name) {}

    // For loaders that read a file in order: enters a set at the path unless a set has it
    // (the first of a path wins: null then), telling nobody. make(key) makes the set, given
    // the map's key for the path. hint is where the previous set went (start with end of
    // the map): sets of one file mostly follow each other, which spares the search.
    template <class Make>
    Properties* enter_loaded_set(const std::string& path, SetMap::iterator& hint, Make&& make) {
        const SetMap::iterator at = claim_loaded_path(path, hint);
        if (at == sets_.end()) return nullptr;
        try {
            at->second = make(&at->first);
        } catch (...) {
            sets_.erase(at);
            throw;
        }
        at->second->manager_ = this;
        return at->second.get();
    }
    SetMap::iterator loaded_sets_end() { return sets_.end(); }
    bool has_listeners() const;
    // Tells the listeners of a set entered by a loader.
    void announce_loaded_set(Properties* set);
    // Forgets every set; holders keep no pointer into them.
    void drop_sets();

private:
    // The new entry of the path with no set yet, or the end when the path is taken.
    SetMap::iterator claim_loaded_path(const std::string& path, SetMap::iterator& hint);
    void open_lock();
    void close_lock();
    std::vector<PropertyManagerEvents*> listeners() const;

    // Before the map, which gives its nodes back to it.
    NodePool node_pool_;
    SetMap sets_{SetMap::allocator_type(&node_pool_)};
    bool modified_ = false;
    bool read_only_ = false;
    int lock_handle_ = -1;
    std::string file_name_;
    std::map<CreationKey<PropertyManagerEvents>, PropertyManagerEvents*> listeners_;
    std::set<CreationKey<PropertyHolder>> holders_;
    mutable std::recursive_mutex lock_;
};

// Adds to names, for every path below the prefix, the component that follows it.
void collect_child_names(const PropertyManager& manager, const std::string& prefix,
                         std::set<std::string>& names);

}  // namespace kolta::properties

#pragma once
// The registry of property databases by id: creates and loads a manager per id and
// file, caches one shared holder per (path, id), and makes every manager read-only when
// the game does not run in design mode. Used on the main thread, and for look-ups and
// holders also by the scene engine's preparer threads: the table and the holder cache
// are locked.
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "properties/fw_property_manager.h"

namespace kolta::fw {

class FwPropertyHolder;

inline constexpr const char* common_property_manager_id = "common_property_manager_id";
inline constexpr const char* lang_property_manager_id = "lang_property_manager_id";

class PropertyManagerSelecter {
public:
    PropertyManagerSelecter() = default;
    // Drops the cached holders, then the managers; each saves when it goes.
    ~PropertyManagerSelecter();
    PropertyManagerSelecter(const PropertyManagerSelecter&) = delete;
    PropertyManagerSelecter& operator=(const PropertyManagerSelecter&) = delete;

    // Creates a manager, loads the file and registers it under the id. An id already
    // registered is unregistered first (its manager saves and goes), so two managers
    // never write one file. Loading errors propagate and register nothing.
    FwPropertyManager* register_property_manager(const std::string& id, const std::string& file_name);
    // Starts reading the files, one after the other, on a thread of their own, registering
    // nothing: the next register_property_manager of an id with the same file takes what was
    // read (its error too) instead of reading it again. For a start-up that knows its
    // databases before it registers them and has other work meanwhile.
    void preload_property_managers(const std::vector<std::pair<std::string, std::string>>& ids_and_files);
    // Drops the id with its cached holders and its manager; an unknown id does nothing.
    void unregister_property_manager(const std::string& id);
    FwPropertyManager* manager(const std::string& id) const;
    // The cached holder of the path in the id's database, made on first request; an
    // empty reference when the id is not registered.
    const std::shared_ptr<FwPropertyHolder>& holder(const std::string& path, const std::string& id);
    // Every manager, now and later, becomes read-only.
    void set_read_only();
    bool is_read_only() const { return read_only_; }
    // One per id, in id order.
    std::vector<FwPropertyManager*> managers() const;
    // The registered ids, in the same order.
    std::vector<std::string> ids() const;

    static void set_instance(PropertyManagerSelecter* selecter);
    static PropertyManagerSelecter* instance();

private:
    struct Entry {
        std::map<std::string, std::shared_ptr<FwPropertyHolder>> holders;
        std::shared_ptr<FwPropertyManager> manager;
    };

    struct Preload {
        std::string file_name;
        std::future<std::shared_ptr<FwPropertyManager>> manager;
    };
    // The id's preload, taken off the list; none when there is none.
    std::optional<Preload> take_preload(const std::string& id);

    mutable std::recursive_mutex lock_;
    std::map<std::string, Preload> preloads_;
    // The preloading threads, waited for when the selecter goes.
    std::vector<std::future<void>> preloading_;
    std::vector<std::shared_ptr<FwPropertyManager>> managers_;
    bool read_only_ = false;
    std::map<std::string, Entry> entries_;
};

// The managers under the two standard ids; null without a registry or registration.
properties::PropertyManager* common_property_manager();
properties::PropertyManager* lang_property_manager();
properties::PropertyManager* property_manager(const std::string& id);
// An id given as text: without it a text would convert to the flag below.
properties::PropertyManager* property_manager(const char* id);
properties::PropertyManager* property_manager(bool common);

// Makes sure the property name of the set at path lives in the chosen standard manager
// (common or language) and no longer in the other, taking its value along.
void move_property_to_manager(const std::string& path, const std::string& name, bool common);

}  // namespace kolta::fw

#pragma once
// A property set: the named text properties of one path of a database, in the order
// they were added, with the sets it inherits from. Every change marks its manager's
// database modified, so a set must belong to a manager before it is changed.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "properties/creation_order.h"
#include "properties/property.h"
#include "properties/value_updater.h"

namespace kolta::properties {

class PropertyManager;
class PropertyHolder;
class Properties;

// Where the properties of sets that a loader made are read at their first use: a loaded
// file has many sets, and most are never asked for. Held by its maker and by every set
// still waiting; the last to let go deletes it.
class PendingProperties {
public:
    PendingProperties() = default;
    PendingProperties(const PendingProperties&) = delete;
    PendingProperties& operator=(const PendingProperties&) = delete;

    // A hold for a new set, taken on the maker's thread before the maker lets go.
    void hold() noexcept { ++given_; }
    // A set lets go (any thread).
    void drop() noexcept { drop_holds(1); }
    // The maker lets go.
    void release() noexcept { drop_holds(maker_hold - given_); }

    // The properties of the set the loader left at that place, in order. Called under a
    // lock that serialises every such read.
    virtual void read_into(std::vector<std::shared_ptr<Property>>& properties, std::uint32_t place) = 0;

protected:
    virtual ~PendingProperties() = default;

private:
    void drop_holds(std::size_t holds) noexcept {
        if (holds_.fetch_sub(holds, std::memory_order_acq_rel) == holds) delete this;
    }

    // The maker's hold stands for every set it may still make, so that a set costs no
    // atomic operation when it is made (as in LoadArena).
    static constexpr std::size_t maker_hold = std::size_t{1} << 62;
    std::atomic<std::size_t> holds_{maker_hold};
    std::size_t given_ = 0;
};

class Properties {
public:
    explicit Properties(std::string path);
    // A set that a loader enters at a path of its manager's map: it refers to the map's
    // key, and its properties are read from the source (held) at their first use. The
    // loader gives its creation number (see CreationNumbers).
    Properties(const std::string* loaded_path, PendingProperties* source, std::uint32_t place,
               std::uint64_t creation_number);
    ~Properties();
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    PropertyManager* manager() const { return manager_; }
    const std::string& path() const { return *path_; }

    // Its own property of that name, else the first found among its parents (depth
    // first, parents in creation order); null when none.
    Property* property(const std::string& name) const;
    Property* own_property(const std::string& name) const;
    const std::vector<PropertyPtr>& property_order() const;

    void add_property(PropertyPtr property);
    // Room for that many properties in the order, for a loader that knows the count.
    void reserve_properties(std::size_t count);
    void remove_property(const std::string& name);

    // Enters the set at the path as a parent; null when there is none, or when it would
    // close a cycle (the set inheriting from itself).
    Properties* link_parent(const std::string& path);
    Properties* unlink_parent(const std::string& path);

    // Runs the updaters of the property's name, then link changes, then the children,
    // then tells the manager's listeners.
    void on_property_value_change(Property* property, const std::string& old_value);

    void set_transient();
    bool is_transient() const { return transient_; }
    // Made by a holder that found no set at its path: the database has no node for it.
    bool made_by_holder() const { return made_by_holder_; }
    // A property given to the set (one moved in from the other layout) makes it a node of
    // the database like any other.
    void clear_made_by_holder() { made_by_holder_ = false; }

    bool has_parents() const { return existing_relations() && !existing_relations()->parents.empty(); }
    bool has_children() const { return existing_relations() && !existing_relations()->children.empty(); }
    std::vector<Properties*> parents() const;
    std::vector<Properties*> children() const;

    std::uint64_t creation_number() const { return creation_number_; }

private:
    friend class PropertyManager;
    friend class PropertyHolder;
    friend class Property;

    using HolderKey = CreationKey<PropertyHolder>;
    using PropertyKey = CreationKey<Property>;
    using UpdaterList = std::vector<UpdaterPtr>;

    void set_modified();
    // Reads the properties a loader left pending; other threads wait meanwhile.
    void read_pending() const {
        if (state_.load(std::memory_order_acquire) & pending_bit) read_pending_now();
    }
    void read_pending_now() const;
    // Its own property of that name, pending ones not read.
    Property* find_own(const std::string& name) const;
    // A copy of the path of its own, before the map whose key it refers to lets go.
    void keep_own_path();
    bool inherits_from(const Properties* other) const;
    // True when the holder had no updater bound under the name before.
    bool bind_updater(const std::string& name, PropertyHolder* holder, UpdaterPtr updater);
    void bind_inherited(const std::string& name, PropertyHolder* base_holder, Property* property,
                        UpdaterPtr updater);
    void drop_inherited(const std::string& name, PropertyHolder* base_holder, Property* property);
    // Cuts every link in both directions; the set becomes free of the manager.
    void cut_links();

    // Own properties are looked up in the order, by name; a set with many has an index
    // by name besides.
    using NameIndex = std::unordered_map<std::string_view, Property*>;
    static constexpr std::size_t index_from = 16;

    // Links and updaters, which most sets never have: made at the first.
    struct Relations {
        std::set<CreationKey<Properties>> parents;
        std::map<std::string, Properties*> links;
        std::set<CreationKey<Properties>> children;
        std::map<std::string, std::map<HolderKey, UpdaterList>> updaters;
        std::map<std::string, std::map<HolderKey, std::map<PropertyKey, UpdaterList>>> inherited_updaters;
    };
    // The properties, the own path and the relations, which a loaded set has only once it
    // is used: kept apart, so that the many sets of a loaded file stay small.
    struct Members {
        std::vector<PropertyPtr> order;
        std::unique_ptr<NameIndex> index;
        std::string own_path;
        std::unique_ptr<Relations> relations;
    };
    static void add_to(Members& members, Properties* owner, PropertyPtr property);
    // Null while the properties are pending. Acquired: another thread may have read them.
    Members* members() const {
        const std::uintptr_t state = state_.load(std::memory_order_acquire);
        return state & pending_bit ? nullptr : reinterpret_cast<Members*>(state);
    }
    Members& own_members();
    const Relations& relations() const;
    Relations* existing_relations() const {
        const Members* members = this->members();
        return members ? members->relations.get() : nullptr;
    }
    Relations& own_relations();

    PropertyManager* manager_ = nullptr;
    // Its own path, or the key of its manager's map for a set a loader made.
    const std::string* path_;
    std::uint64_t creation_number_;
    // The owned members; while the properties are pending, their source (held) with the
    // lowest bit set. One word, so that the sets of a loaded file stay small.
    static constexpr std::uintptr_t pending_bit = 1;
    mutable std::atomic<std::uintptr_t> state_{0};
    std::uint32_t pending_place_ = 0;
    bool transient_ = false;
    bool made_by_holder_ = false;
};

using PropertiesPtr = std::shared_ptr<Properties>;

}  // namespace kolta::properties

#pragma once
// A property set: the named text properties of one path of a database, in the order
// they were added, with the sets it inherits from. Every change marks its manager's
// database modified, so a set must belong to a manager before it is changed.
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

class Properties {
public:
    explicit Properties(std::string path);
    ~Properties();
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    PropertyManager* manager() const { return manager_; }
    const std::string& path() const { return path_; }

    // Its own property of that name, else the first found among its parents (depth
    // first, parents in creation order); null when none.
    Property* property(const std::string& name) const;
    Property* own_property(const std::string& name) const;
    const std::vector<PropertyPtr>& property_order() const { return order_; }

    void add_property(PropertyPtr property);
    // Room for that many properties in the order, for a loader that knows the count.
    void reserve_properties(std::size_t count) { order_.reserve(count); }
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

    bool has_parents() const { return relations_ && !relations_->parents.empty(); }
    bool has_children() const { return relations_ && !relations_->children.empty(); }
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
    bool inherits_from(const Properties* other) const;
    void bind_updater(const std::string& name, PropertyHolder* holder, UpdaterPtr updater);
    void bind_inherited(const std::string& name, PropertyHolder* base_holder, Property* property,
                        UpdaterPtr updater);
    void drop_inherited(const std::string& name, PropertyHolder* base_holder, Property* property);
    // Cuts every link in both directions; the set becomes free of the manager.
    void cut_links();

    PropertyManager* manager_ = nullptr;
    std::string path_;
    bool transient_ = false;
    // Own properties are looked up in the order, by name; a set with many has an index
    // by name besides.
    using NameIndex = std::unordered_map<std::string_view, Property*>;
    static constexpr std::size_t index_from = 16;
    void index_property(Property* property);

    std::vector<PropertyPtr> order_;
    std::unique_ptr<NameIndex> index_;
    // Links and updaters, which most sets never have: made at the first.
    struct Relations {
        std::set<CreationKey<Properties>> parents;
        std::map<std::string, Properties*> links;
        std::set<CreationKey<Properties>> children;
        std::map<std::string, std::map<HolderKey, UpdaterList>> updaters;
        std::map<std::string, std::map<HolderKey, std::map<PropertyKey, UpdaterList>>> inherited_updaters;
    };
    const Relations& relations() const;
    Relations& own_relations();
    std::unique_ptr<Relations> relations_;
    std::uint64_t creation_number_;
};

using PropertiesPtr = std::shared_ptr<Properties>;

}  // namespace kolta::properties

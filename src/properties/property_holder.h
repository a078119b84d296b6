#pragma once
// A handle on one property set of one database, through which an object reads its
// tunables: a missing property is created with the reader's default, the reader's
// updater is bound so that every later change reaches the object, and the current
// value is answered. A holder must be destroyed before its manager, a sub-holder
// before its origin holder. Finding, making and unbinding properties take one lock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "properties/property_manager.h"
#include "properties/value_updater.h"

namespace kolta::properties {

class PropertyHolder {
public:
    // Binds to the set at the path, creating it when missing. The manager must exist.
    PropertyHolder(PropertyManager* manager, const std::string& path);
    // A holder on a given set, made for an origin holder (see sub_holder).
    PropertyHolder(PropertyManager* manager, PropertyHolder* origin, Properties* set);
    virtual ~PropertyHolder();
    PropertyHolder(const PropertyHolder&) = delete;
    PropertyHolder& operator=(const PropertyHolder&) = delete;

    // The effective value, creating the property with the default when the set does not
    // yield it; the updater (may be empty) is bound and called at once. Without a set:
    // the default, and nothing else happens.
    virtual std::string value(const std::string& name, const std::string& fallback,
                              UpdaterPtr updater = nullptr);
    bool bool_value(const std::string& name, bool fallback, UpdaterPtr updater = nullptr);
    int int_value(const std::string& name, int fallback, UpdaterPtr updater = nullptr);
    float float_value(const std::string& name, float fallback, UpdaterPtr updater = nullptr);

    // The set's path; empty while the holder has no set.
    std::string path() const;
    Properties* properties() const { return set_; }
    PropertyManager* manager() const { return manager_; }
    PropertyHolder* origin_holder() const { return origin_; }
    const std::shared_ptr<PropertyHolder>& base_holder() const { return base_holder_; }

    // Properties created from now on inherit from the base holder's set.
    void set_base_holder(std::shared_ptr<PropertyHolder> base);

    // Reads the link property and makes the set it names a parent of this holder's
    // set; null when there is no such set (or no set at all).
    Properties* linked_properties(const std::string& name, const std::string& default_path);
    // As linked_properties, creating an empty set at the named path when it is missing.
    Properties* link_or_create_properties(const std::string& name, const std::string& default_path);

    std::uint64_t creation_number() const { return creation_number_; }

protected:
    // Records the kind of value read for (path, name) in the design-mode views; nothing
    // while there are none.
    virtual void announce(const std::string& name, const char* view_type);
    // Called before every read of a value, with or without a set.
    virtual void prepare(const std::string& name) {}

private:
    friend class PropertyManager;

    // value after prepare, the default's text made by fallback() only where a property is
    // made from it: a number's default formatted for every read of a key that exists
    // costs more than the read.
    template <class Fallback>
    std::string read_text(const std::string& name, const Fallback& fallback, UpdaterPtr updater);
    template <class Fallback>
    Property* find_or_create(const std::string& name, const Fallback& fallback, const UpdaterPtr& updater);

    PropertyManager* manager_;
    std::shared_ptr<PropertyHolder> base_holder_;
    Properties* set_ = nullptr;
    PropertyHolder* origin_ = nullptr;
    std::uint64_t creation_number_;
    // The names under which updaters were bound in its set for this holder (for its
    // sub-holders too), so that it unbinds them alone: a set read by many holders binds
    // many names, and each holder touches few of them.
    std::vector<std::string> bound_names_;
};

using PropertyHolderPtr = std::shared_ptr<PropertyHolder>;

}  // namespace kolta::properties

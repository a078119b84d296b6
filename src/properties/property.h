#pragma once
// One property of a set: its own text value, the default its first reader supplied,
// and optionally the property of another set whose value it takes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kolta::properties {

class Properties;
class PropertyHolder;

// A name from shared_property_name (properties/property_names.h).
struct SharedName {
    const std::string* text;
};

class Property : public std::enable_shared_from_this<Property> {
public:
    Property(std::string_view name, std::string value);
    Property(SharedName name, std::string value);
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const std::string& name() const { return *name_; }
    // The effective value: the end of the inherited-from chain.
    const std::string& value() const;
    const std::string& own_value() const { return value_; }
    void set_default(const std::string& text);
    bool has_default() const { return default_ != nullptr; }
    // The empty text while there is no default.
    const std::string& default_value() const;

    // Its own transient flag, or its set's.
    bool is_transient() const;
    // Inherits from a property that is saved (neither it nor its set is transient).
    bool inherits_saved_value() const;
    // Its own value (not the effective one) equals its default.
    bool has_default_value() const;
    bool is_link() const { return link_; }
    Properties* owner() const { return owner_; }
    Property* inherited_from() const { return inherited_from_.get(); }
    PropertyHolder* base_holder() const { return base_holder_; }

    // Sets or clears the own transient flag; marks the database modified.
    void set_transient(bool transient);
    // Changes the own value and notifies; nothing when the text is the effective value.
    // A property that inherited stops inheriting.
    void set_value(const std::string& text);

    std::uint64_t creation_number() const { return creation_number_; }

private:
    friend class Properties;
    friend class PropertyHolder;

    // Stops inheriting: drops the inherited updaters entry and the links.
    void stop_inheriting();

    const std::string* name_;
    std::string value_;
    // Only properties that a reader asked for have a default: kept apart, so that the
    // many properties of a loaded file stay small.
    std::unique_ptr<std::string> default_;
    Properties* owner_ = nullptr;
    std::shared_ptr<Property> inherited_from_;
    PropertyHolder* base_holder_ = nullptr;
    bool transient_ = false;
    bool link_ = false;
    std::uint64_t creation_number_;
};

using PropertyPtr = std::shared_ptr<Property>;

}  // namespace kolta::properties

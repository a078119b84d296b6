#pragma once
// Design-mode views: the kind of value ("string", "bool", "integer", "float", "position",
// "color") that a holder last read for (path, property name), which the property window
// uses to pick an editor. The registry exists only in design mode; outside it instance is
// null and holders record nothing. Holders may read on the scene preparer's threads: the
// registry is locked.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kolta::properties {

class PropertyView {
public:
    PropertyView(std::string type, std::string parameter) : type_(std::move(type)), parameter_(std::move(parameter)) {}
    virtual ~PropertyView() = default;
    const std::string& type() const { return type_; }
    const std::string& parameter() const { return parameter_; }

private:
    std::string type_;
    std::string parameter_;
};

using PropertyViewPtr = std::shared_ptr<PropertyView>;

PropertyViewPtr make_property_view(const std::string& type, const std::string& parameter = {});

class PropertyViewHolder {
public:
    virtual ~PropertyViewHolder() = default;

    // A new empty process-wide registry in place of the previous one.
    static PropertyViewHolder& create();
    static void destroy();
    static PropertyViewHolder* instance();

    // Stores the view for (path, name), replacing an earlier one.
    void announce(const std::string& path, const std::string& name, PropertyViewPtr view);
    // Null when none was announced.
    PropertyViewPtr view(const std::string& path, const std::string& name) const;
    size_t size() const;

private:
    mutable std::mutex lock_;
    std::map<std::string, std::map<std::string, PropertyViewPtr>> views_;
};

// Through the process-wide registry; null without one.
PropertyViewPtr property_view(const std::string& path, const std::string& name);

}  // namespace kolta::properties

#include "properties/properties.h"

#include <algorithm>

#include "properties/property_holder.h"
#include "properties/property_manager.h"
#include "properties/property_wnd.h"

namespace kolta::properties {

namespace {

template <class Map>
std::vector<UpdaterPtr> flatten(const Map& by_holder) {
    std::vector<UpdaterPtr> all;
    for (const auto& [holder, list] : by_holder) all.insert(all.end(), list.begin(), list.end());
    return all;
}

}  // namespace

Properties::Properties(std::string path)
    : path_(std::move(path)), creation_number_(next_creation_number()) {}

Properties::~Properties() {
    fw::forget_in_property_wnd(this);
    for (const PropertyPtr& property : order_) {
        if (property->base_holder_ && property->base_holder_->properties() &&
            property->base_holder_->properties() != this) {
            property->base_holder_->properties()->drop_inherited(property->name_,
                                                                 property->base_holder_,
                                                                 property.get());
        }
        property->base_holder_ = nullptr;
        property->owner_ = nullptr;
    }
}

void Properties::set_modified() {
    if (manager_) manager_->set_modified();
}

Property* Properties::own_property(const std::string& name) const {
    const auto it = own_.find(name);
    return it == own_.end() ? nullptr : it->second.get();
}

Property* Properties::property(const std::string& name) const {
    if (Property* own = own_property(name)) return own;
    for (const auto& [number, parent] : parents_) {
        if (Property* found = parent->property(name)) return found;
    }
    return nullptr;
}

void Properties::add_property(PropertyPtr property) {
    const auto existing = own_.find(property->name());
    if (existing != own_.end()) {
        order_.erase(std::remove(order_.begin(), order_.end(), existing->second), order_.end());
        existing->second->owner_ = nullptr;
    }
    property->owner_ = this;
    own_[property->name()] = property;
    order_.push_back(std::move(property));
    set_modified();
}

void Properties::remove_property(const std::string& name) {
    const auto it = own_.find(name);
    if (it == own_.end()) return;
    const PropertyPtr property = it->second;
    order_.erase(std::remove(order_.begin(), order_.end(), property), order_.end());
    own_.erase(it);
    // An inheriting property must not stay in the base set's inherited updaters.
    if (property->base_holder_ && property->base_holder_->properties())
        property->base_holder_->properties()->drop_inherited(name, property->base_holder_,
                                                             property.get());
    property->base_holder_ = nullptr;
    property->owner_ = nullptr;
    updaters_.erase(name);
    set_modified();
}

bool Properties::inherits_from(const Properties* other) const {
    std::vector<const Properties*> pending{this};
    std::set<const Properties*> visited;
    while (!pending.empty()) {
        const Properties* current = pending.back();
        pending.pop_back();
        if (!visited.insert(current).second) continue;
        for (const auto& [number, parent] : current->parents_) {
            if (parent == other) return true;
            pending.push_back(parent);
        }
    }
    return false;
}

Properties* Properties::link_parent(const std::string& path) {
    const auto it = links_.find(path);
    if (it != links_.end()) return it->second;
    Properties* parent = manager_ ? manager_->properties(path) : nullptr;
    if (!parent) return nullptr;
    // A set that inherits from itself would make look-ups and notifications endless.
    if (parent == this || parent->inherits_from(this)) return nullptr;
    parents_.insert(creation_key(parent));
    links_[path] = parent;
    parent->children_.insert(creation_key(this));
    return parent;
}

Properties* Properties::unlink_parent(const std::string& path) {
    const auto it = links_.find(path);
    if (it == links_.end()) return nullptr;
    Properties* parent = it->second;
    links_.erase(it);
    parents_.erase(creation_key(parent));
    parent->children_.erase(creation_key(this));
    return parent;
}

void Properties::cut_links() {
    while (!children_.empty()) {
        Properties* child = children_.begin()->second;
        if (!child->unlink_parent(path_)) {
            // Linked under another path: cut it directly.
            for (auto it = child->links_.begin(); it != child->links_.end();) {
                it = it->second == this ? child->links_.erase(it) : std::next(it);
            }
            child->parents_.erase(creation_key(this));
            children_.erase(children_.begin());
        }
    }
    while (!links_.empty()) unlink_parent(links_.begin()->first);
    parents_.clear();
}

void Properties::on_property_value_change(Property* property, const std::string& old_value) {
    const std::string name = property->name();
    const std::string new_value = property->value();

    std::vector<UpdaterPtr> calls;
    if (const auto it = updaters_.find(name); it != updaters_.end()) calls = flatten(it->second);
    for (const UpdaterPtr& updater : calls) updater->update(new_value);

    calls.clear();
    if (const auto it = inherited_updaters_.find(name); it != inherited_updaters_.end()) {
        for (const auto& [holder, by_property] : it->second) {
            const std::vector<UpdaterPtr> part = flatten(by_property);
            calls.insert(calls.end(), part.begin(), part.end());
        }
    }
    for (const UpdaterPtr& updater : calls) updater->update(new_value);

    if (property->is_link()) {
        unlink_parent(old_value);
        if (Properties* parent = link_parent(new_value)) {
            const std::vector<PropertyPtr> announced = parent->order_;
            for (const PropertyPtr& inherited : announced)
                parent->on_property_value_change(inherited.get(), inherited->value());
        }
    }

    std::vector<Properties*> targets;
    for (const auto& [number, child] : children_) targets.push_back(child);
    for (Properties* child : targets) child->on_property_value_change(property, old_value);

    if (manager_) manager_->property_changed(property);
}

void Properties::set_transient() {
    transient_ = true;
    set_modified();
}

std::vector<Properties*> Properties::parents() const {
    std::vector<Properties*> list;
    for (const auto& [number, parent] : parents_) list.push_back(parent);
    return list;
}

std::vector<Properties*> Properties::children() const {
    std::vector<Properties*> list;
    for (const auto& [number, child] : children_) list.push_back(child);
    return list;
}

void Properties::bind_updater(const std::string& name, PropertyHolder* holder, UpdaterPtr updater) {
    updaters_[name][creation_key(holder)].push_back(std::move(updater));
}

void Properties::bind_inherited(const std::string& name, PropertyHolder* base_holder,
                                Property* property, UpdaterPtr updater) {
    UpdaterList& list = inherited_updaters_[name][creation_key(base_holder)][creation_key(property)];
    if (updater) list.push_back(std::move(updater));
}

void Properties::drop_inherited(const std::string& name, PropertyHolder* base_holder,
                                Property* property) {
    const auto by_name = inherited_updaters_.find(name);
    if (by_name == inherited_updaters_.end()) return;
    const auto by_holder = by_name->second.find(creation_key(base_holder));
    if (by_holder == by_name->second.end()) return;
    by_holder->second.erase(creation_key(property));
    if (by_holder->second.empty()) by_name->second.erase(by_holder);
    if (by_name->second.empty()) inherited_updaters_.erase(by_name);
}

}  // namespace kolta::properties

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
            property->base_holder_->properties()->drop_inherited(property->name(),
                                                                 property->base_holder_,
                                                                 property.get());
        }
        property->base_holder_ = nullptr;
        property->owner_ = nullptr;
    }
}

const Properties::Relations& Properties::relations() const {
    static const Relations none;
    return relations_ ? *relations_ : none;
}

Properties::Relations& Properties::own_relations() {
    if (!relations_) relations_ = std::make_unique<Relations>();
    return *relations_;
}

void Properties::set_modified() {
    if (manager_) manager_->set_modified();
}

Property* Properties::own_property(const std::string& name) const {
    if (index_) {
        const auto it = index_->find(name);
        return it == index_->end() ? nullptr : it->second;
    }
    for (const PropertyPtr& property : order_) {
        if (property->name() == name) return property.get();
    }
    return nullptr;
}

void Properties::index_property(Property* property) {
    if (index_) {
        (*index_)[property->name()] = property;
    } else if (order_.size() > index_from) {
        index_ = std::make_unique<NameIndex>();
        for (const PropertyPtr& each : order_) (*index_)[each->name()] = each.get();
    }
}

Property* Properties::property(const std::string& name) const {
    if (Property* own = own_property(name)) return own;
    for (const auto& [number, parent] : relations().parents) {
        if (Property* found = parent->property(name)) return found;
    }
    return nullptr;
}

void Properties::add_property(PropertyPtr property) {
    if (Property* existing = own_property(property->name())) {
        const auto at = std::find_if(order_.begin(), order_.end(),
                                     [existing](const PropertyPtr& p) { return p.get() == existing; });
        const PropertyPtr replaced = *at;
        order_.erase(at);
        replaced->owner_ = nullptr;
    }
    property->owner_ = this;
    Property* added = property.get();
    order_.push_back(std::move(property));
    index_property(added);
    set_modified();
}

void Properties::remove_property(const std::string& name) {
    Property* found = own_property(name);
    if (!found) return;
    const auto at = std::find_if(order_.begin(), order_.end(),
                                 [found](const PropertyPtr& p) { return p.get() == found; });
    const PropertyPtr property = *at;
    order_.erase(at);
    if (index_) index_->erase(property->name());
    // An inheriting property must not stay in the base set's inherited updaters.
    if (property->base_holder_ && property->base_holder_->properties())
        property->base_holder_->properties()->drop_inherited(name, property->base_holder_,
                                                             property.get());
    property->base_holder_ = nullptr;
    property->owner_ = nullptr;
    if (relations_) relations_->updaters.erase(name);
    set_modified();
}

bool Properties::inherits_from(const Properties* other) const {
    std::vector<const Properties*> pending{this};
    std::set<const Properties*> visited;
    while (!pending.empty()) {
        const Properties* current = pending.back();
        pending.pop_back();
        if (!visited.insert(current).second) continue;
        for (const auto& [number, parent] : current->relations().parents) {
            if (parent == other) return true;
            pending.push_back(parent);
        }
    }
    return false;
}

Properties* Properties::link_parent(const std::string& path) {
    const auto it = relations().links.find(path);
    if (it != relations().links.end()) return it->second;
    Properties* parent = manager_ ? manager_->properties(path) : nullptr;
    if (!parent) return nullptr;
    // A set that inherits from itself would make look-ups and notifications endless.
    if (parent == this || parent->inherits_from(this)) return nullptr;
    own_relations().parents.insert(creation_key(parent));
    own_relations().links[path] = parent;
    parent->own_relations().children.insert(creation_key(this));
    return parent;
}

Properties* Properties::unlink_parent(const std::string& path) {
    if (!relations_) return nullptr;
    const auto it = relations_->links.find(path);
    if (it == relations_->links.end()) return nullptr;
    Properties* parent = it->second;
    relations_->links.erase(it);
    relations_->parents.erase(creation_key(parent));
    parent->own_relations().children.erase(creation_key(this));
    return parent;
}

void Properties::cut_links() {
    if (!relations_) return;
    auto& children = relations_->children;
    while (!children.empty()) {
        Properties* child = children.begin()->second;
        if (!child->unlink_parent(path_)) {
            // Linked under another path: cut it directly.
            auto& links = child->own_relations().links;
            for (auto it = links.begin(); it != links.end();) {
                it = it->second == this ? links.erase(it) : std::next(it);
            }
            child->own_relations().parents.erase(creation_key(this));
            children.erase(children.begin());
        }
    }
    while (!relations_->links.empty()) unlink_parent(relations_->links.begin()->first);
    relations_->parents.clear();
}

void Properties::on_property_value_change(Property* property, const std::string& old_value) {
    const std::string name = property->name();
    const std::string new_value = property->value();

    std::vector<UpdaterPtr> calls;
    if (const auto it = relations().updaters.find(name); it != relations().updaters.end()) calls = flatten(it->second);
    for (const UpdaterPtr& updater : calls) updater->update(new_value);

    calls.clear();
    if (const auto it = relations().inherited_updaters.find(name); it != relations().inherited_updaters.end()) {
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
    for (const auto& [number, child] : relations().children) targets.push_back(child);
    for (Properties* child : targets) child->on_property_value_change(property, old_value);

    if (manager_) manager_->property_changed(property);
}

void Properties::set_transient() {
    transient_ = true;
    set_modified();
}

std::vector<Properties*> Properties::parents() const {
    std::vector<Properties*> list;
    for (const auto& [number, parent] : relations().parents) list.push_back(parent);
    return list;
}

std::vector<Properties*> Properties::children() const {
    std::vector<Properties*> list;
    for (const auto& [number, child] : relations().children) list.push_back(child);
    return list;
}

void Properties::bind_updater(const std::string& name, PropertyHolder* holder, UpdaterPtr updater) {
    own_relations().updaters[name][creation_key(holder)].push_back(std::move(updater));
}

void Properties::bind_inherited(const std::string& name, PropertyHolder* base_holder,
                                Property* property, UpdaterPtr updater) {
    UpdaterList& list = own_relations().inherited_updaters[name][creation_key(base_holder)][creation_key(property)];
    if (updater) list.push_back(std::move(updater));
}

void Properties::drop_inherited(const std::string& name, PropertyHolder* base_holder,
                                Property* property) {
    if (!relations_) return;
    auto& inherited = relations_->inherited_updaters;
    const auto by_name = inherited.find(name);
    if (by_name == inherited.end()) return;
    const auto by_holder = by_name->second.find(creation_key(base_holder));
    if (by_holder == by_name->second.end()) return;
    by_holder->second.erase(creation_key(property));
    if (by_holder->second.empty()) by_name->second.erase(by_holder);
    if (by_name->second.empty()) inherited.erase(by_name);
}

}  // namespace kolta::properties

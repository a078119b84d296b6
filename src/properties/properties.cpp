#include "properties/properties.h"

#include <algorithm>
#include <mutex>

#include "properties/property_holder.h"
#include "properties/property_manager.h"
#include "properties/property_wnd.h"

namespace kolta::properties {

namespace {

// Pending properties are read by whichever thread first asks, one set at a time.
std::mutex& pending_lock() {
    static std::mutex lock;
    return lock;
}

template <class Map>
std::vector<UpdaterPtr> flatten(const Map& by_holder) {
    std::vector<UpdaterPtr> all;
    for (const auto& [holder, list] : by_holder) all.insert(all.end(), list.begin(), list.end());
    return all;
}

}  // namespace

Properties::Properties(std::string path) : creation_number_(next_creation_number()) {
    auto* members = new Members();
    members->own_path = std::move(path);
    path_ = &members->own_path;
    state_.store(reinterpret_cast<std::uintptr_t>(members), std::memory_order_relaxed);
}

Properties::Properties(const std::string* loaded_path, PendingProperties* source, std::uint32_t place,
                       std::uint64_t creation_number)
    : path_(loaded_path), creation_number_(creation_number), pending_place_(place) {
    source->hold();
    state_.store(reinterpret_cast<std::uintptr_t>(source) | pending_bit, std::memory_order_relaxed);
}

Properties::~Properties() {
    fw::forget_in_property_wnd(this);
    const std::uintptr_t state = state_.load(std::memory_order_acquire);
    if (state & pending_bit) {
        reinterpret_cast<PendingProperties*>(state & ~pending_bit)->drop();
        return;
    }
    const std::unique_ptr<Members> members(reinterpret_cast<Members*>(state));
    if (!members) return;
    for (const PropertyPtr& property : members->order) {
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

void Properties::read_pending_now() const {
    std::lock_guard<std::mutex> guard(pending_lock());
    const std::uintptr_t state = state_.load(std::memory_order_relaxed);
    if (!(state & pending_bit)) return;
    auto* source = reinterpret_cast<PendingProperties*>(state & ~pending_bit);
    std::vector<PropertyPtr> read;
    source->read_into(read, pending_place_);
    auto members = std::make_unique<Members>();
    members->order.reserve(read.size());
    auto* self = const_cast<Properties*>(this);
    for (PropertyPtr& property : read) add_to(*members, self, std::move(property));
    state_.store(reinterpret_cast<std::uintptr_t>(members.release()), std::memory_order_release);
    source->drop();
}

Properties::Members& Properties::own_members() {
    read_pending();
    return *members();
}

void Properties::keep_own_path() {
    if (const Members* members = this->members(); members && path_ == &members->own_path) return;
    std::string copy = *path_;
    Members& members = own_members();
    members.own_path = std::move(copy);
    path_ = &members.own_path;
}

const std::vector<PropertyPtr>& Properties::property_order() const {
    read_pending();
    return members()->order;
}

void Properties::reserve_properties(std::size_t count) { own_members().order.reserve(count); }

const Properties::Relations& Properties::relations() const {
    static const Relations none;
    const Relations* relations = existing_relations();
    return relations ? *relations : none;
}

Properties::Relations& Properties::own_relations() {
    Members& members = own_members();
    if (!members.relations) members.relations = std::make_unique<Relations>();
    return *members.relations;
}

void Properties::set_modified() {
    if (manager_) manager_->set_modified();
}

Property* Properties::own_property(const std::string& name) const {
    read_pending();
    return find_own(name);
}

namespace {

template <class Members>
Property* find_in(const Members& members, const std::string& name) {
    if (members.index) {
        const auto it = members.index->find(name);
        return it == members.index->end() ? nullptr : it->second;
    }
    for (const PropertyPtr& property : members.order) {
        if (property->name() == name) return property.get();
    }
    return nullptr;
}

}  // namespace

Property* Properties::find_own(const std::string& name) const {
    const Members* members = this->members();
    return members ? find_in(*members, name) : nullptr;
}

Property* Properties::property(const std::string& name) const {
    if (Property* own = own_property(name)) return own;
    for (const auto& [number, parent] : relations().parents) {
        if (Property* found = parent->property(name)) return found;
    }
    return nullptr;
}

void Properties::add_property(PropertyPtr property) {
    add_to(own_members(), this, std::move(property));
    set_modified();
}

void Properties::add_to(Members& members, Properties* owner, PropertyPtr property) {
    if (Property* existing = find_in(members, property->name())) {
        const auto at = std::find_if(members.order.begin(), members.order.end(),
                                     [existing](const PropertyPtr& p) { return p.get() == existing; });
        const PropertyPtr replaced = *at;
        members.order.erase(at);
        replaced->owner_ = nullptr;
    }
    property->owner_ = owner;
    Property* added = property.get();
    members.order.push_back(std::move(property));
    if (members.index) {
        (*members.index)[added->name()] = added;
    } else if (members.order.size() > index_from) {
        members.index = std::make_unique<NameIndex>();
        for (const PropertyPtr& each : members.order) (*members.index)[each->name()] = each.get();
    }
}

void Properties::remove_property(const std::string& name) {
    Property* found = own_property(name);
    if (!found) return;
    Members& members = *this->members();
    const auto at = std::find_if(members.order.begin(), members.order.end(),
                                 [found](const PropertyPtr& p) { return p.get() == found; });
    const PropertyPtr property = *at;
    members.order.erase(at);
    if (members.index) members.index->erase(property->name());
    // An inheriting property must not stay in the base set's inherited updaters.
    if (property->base_holder_ && property->base_holder_->properties())
        property->base_holder_->properties()->drop_inherited(name, property->base_holder_,
                                                             property.get());
    property->base_holder_ = nullptr;
    property->owner_ = nullptr;
    if (members.relations) members.relations->updaters.erase(name);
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
    Relations* relations = existing_relations();
    if (!relations) return nullptr;
    const auto it = relations->links.find(path);
    if (it == relations->links.end()) return nullptr;
    Properties* parent = it->second;
    relations->links.erase(it);
    relations->parents.erase(creation_key(parent));
    parent->own_relations().children.erase(creation_key(this));
    return parent;
}

void Properties::cut_links() {
    Relations* relations = existing_relations();
    if (!relations) return;
    auto& children = relations->children;
    while (!children.empty()) {
        Properties* child = children.begin()->second;
        if (!child->unlink_parent(*path_)) {
            // Linked under another path: cut it directly.
            auto& links = child->own_relations().links;
            for (auto it = links.begin(); it != links.end();) {
                it = it->second == this ? links.erase(it) : std::next(it);
            }
            child->own_relations().parents.erase(creation_key(this));
            children.erase(children.begin());
        }
    }
    while (!relations->links.empty()) unlink_parent(relations->links.begin()->first);
    relations->parents.clear();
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
            const std::vector<PropertyPtr> announced = parent->property_order();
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

bool Properties::bind_updater(const std::string& name, PropertyHolder* holder, UpdaterPtr updater) {
    auto& by_holder = own_relations().updaters[name];
    UpdaterList& list = by_holder.try_emplace(by_holder.end(), creation_key(holder))->second;
    list.push_back(std::move(updater));
    return list.size() == 1;
}

void Properties::bind_inherited(const std::string& name, PropertyHolder* base_holder,
                                Property* property, UpdaterPtr updater) {
    UpdaterList& list = own_relations().inherited_updaters[name][creation_key(base_holder)][creation_key(property)];
    if (updater) list.push_back(std::move(updater));
}

void Properties::drop_inherited(const std::string& name, PropertyHolder* base_holder,
                                Property* property) {
    Relations* relations = existing_relations();
    if (!relations) return;
    auto& inherited = relations->inherited_updaters;
    const auto by_name = inherited.find(name);
    if (by_name == inherited.end()) return;
    const auto by_holder = by_name->second.find(creation_key(base_holder));
    if (by_holder == by_name->second.end()) return;
    by_holder->second.erase(creation_key(property));
    if (by_holder->second.empty()) by_name->second.erase(by_holder);
    if (by_name->second.empty()) inherited.erase(by_name);
}

}  // namespace kolta::properties

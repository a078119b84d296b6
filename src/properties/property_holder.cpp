#include "properties/property_holder.h"

#include <cstdlib>
#include <mutex>

#include "platform/c_locale.h"
#include "properties/creation_keyed.h"
#include "properties/property_view.h"
#include "properties/value_text.h"

namespace kolta::properties {

namespace {

// Scenes are built on the scene preparer's worker while the main thread runs the current
// scene, and a scene entered again binds holders to the sets its earlier objects still
// use: properties are found, made and unbound under one lock.
std::recursive_mutex& holders_lock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace

PropertyHolder::PropertyHolder(PropertyManager* manager, const std::string& path)
    : manager_(manager), creation_number_(next_creation_number()) {
    // Found and made in one step: two threads making holders on a new path would otherwise
    // both make the set, and the second would replace the first under its holder.
    std::lock_guard<std::recursive_mutex> guard(holders_lock());
    set_ = manager_->properties(path);
    if (!set_) {
        set_ = manager_->create_properties(path);
        set_->made_by_holder_ = true;
    }
    manager_->add_holder(this);
}

PropertyHolder::PropertyHolder(PropertyManager* manager, PropertyHolder* origin, Properties* set)
    : manager_(manager), set_(set), origin_(origin), creation_number_(next_creation_number()) {
    manager_->add_holder(this);
}

PropertyHolder::~PropertyHolder() {
    std::lock_guard<std::recursive_mutex> guard(holders_lock());
    Properties::Relations* relations = set_ ? set_->existing_relations() : nullptr;
    if (relations && !origin_) {
        auto& updaters = relations->updaters;
        for (const std::string& name : bound_names_) {
            const auto it = updaters.find(name);
            if (it == updaters.end()) continue;
            erase_key(it->second, creation_key(this));
            if (it->second.empty()) updaters.erase(it);
        }
    }
    if (relations) {
        std::vector<PropertyPtr> leaving;
        auto& inherited = relations->inherited_updaters;
        for (auto it = inherited.begin(); it != inherited.end();) {
            const auto mine = it->second.find(creation_key(this));
            if (mine != it->second.end()) {
                for (const auto& [key, list] : mine->second) {
                    Property* property = key.second;
                    if (property->base_holder_ == this) leaving.push_back(property->shared_from_this());
                }
                it->second.erase(mine);
            }
            it = it->second.empty() ? inherited.erase(it) : std::next(it);
        }
        for (const PropertyPtr& property : leaving) {
            property->base_holder_ = nullptr;
            Properties* owner = property->owner_;
            if (owner && owner->own_property(property->name()) == property.get())
                owner->remove_property(property->name());
        }
    }
    base_holder_.reset();
    // A manager that went first has cut this holder loose.
    if (manager_) manager_->remove_holder(this);
}

std::string PropertyHolder::path() const { return set_ ? set_->path() : std::string(); }

void PropertyHolder::set_base_holder(std::shared_ptr<PropertyHolder> base) {
    base_holder_ = std::move(base);
}

template <class Fallback>
Property* PropertyHolder::find_or_create(const std::string& name, const Fallback& fallback,
                                         const UpdaterPtr& updater) {
    std::lock_guard<std::recursive_mutex> guard(holders_lock());
    Property* property = set_->property(name);
    if (!property) {
        const std::string text = fallback();
        auto created = std::make_shared<Property>(name, text);
        created->set_default(text);
        if (base_holder_ && base_holder_->set_) {
            if (Property* base = base_holder_->set_->property(name)) {
                created->inherited_from_ = base->shared_from_this();
                created->base_holder_ = base_holder_.get();
                base_holder_->set_->bind_inherited(name, base_holder_.get(), created.get(), updater);
            }
        }
        set_->add_property(created);
        property = created.get();
    }
    if (origin_) {
        if (Properties* origin_set = origin_->set_) {
            if (!origin_set->property(name)) {
                const std::string text = fallback();
                auto copy = std::make_shared<Property>(name, text);
                copy->set_default(text);
                origin_set->add_property(copy);
            }
            if (updater && origin_set->bind_updater(name, origin_, updater)) origin_->bound_names_.push_back(name);
        }
    } else if (updater && set_->bind_updater(name, this, updater)) {
        bound_names_.push_back(name);
    }
    return property;
}

void PropertyHolder::announce(const std::string& name, const char* view_type) {
    PropertyViewHolder* views = PropertyViewHolder::instance();
    if (!views || !set_) return;
    views->announce(set_->path(), name, make_property_view(view_type));
}

template <class Fallback>
std::string PropertyHolder::read_text(const std::string& name, const Fallback& fallback, UpdaterPtr updater) {
    Property* property = find_or_create(name, fallback, updater);
    const std::string current = property->value();
    if (updater) updater->update(current);
    announce(name, "string");
    return property->value();
}

std::string PropertyHolder::value(const std::string& name, const std::string& fallback,
                                  UpdaterPtr updater) {
    prepare(name);
    if (!set_) return fallback;
    return read_text(name, [&] { return fallback; }, std::move(updater));
}

bool PropertyHolder::bool_value(const std::string& name, bool fallback, UpdaterPtr updater) {
    if (!set_) return fallback;
    prepare(name);
    const std::string text = read_text(name, [&] { return property_value_text(fallback); }, std::move(updater));
    announce(name, "bool");
    return text == "true";
}

int PropertyHolder::int_value(const std::string& name, int fallback, UpdaterPtr updater) {
    if (!set_) return fallback;
    prepare(name);
    const std::string text = read_text(name, [&] { return property_value_text(fallback); }, std::move(updater));
    announce(name, "integer");
    return std::atoi(text.c_str());
}

float PropertyHolder::float_value(const std::string& name, float fallback, UpdaterPtr updater) {
    if (!set_) return fallback;
    prepare(name);
    const std::string text = read_text(name, [&] { return property_value_text(fallback); }, std::move(updater));
    announce(name, "float");
    return static_cast<float>(platform::atof_c(text.c_str()));
}

Properties* PropertyHolder::linked_properties(const std::string& name, const std::string& default_path) {
    if (!set_) return nullptr;
    const std::string target = value(name, default_path, nullptr);
    if (!set_) return nullptr;
    if (Property* own = set_->own_property(name)) own->link_ = true;
    return set_->link_parent(target);
}

Properties* PropertyHolder::link_or_create_properties(const std::string& name,
                                                      const std::string& default_path) {
    if (Properties* linked = linked_properties(name, default_path)) return linked;
    if (!set_ || !manager_) return nullptr;
    const Property* link = set_->property(name);
    const std::string target = link ? link->value() : default_path;
    // A set that exists but was refused (it would close a cycle) is not made again.
    if (manager_->properties(target)) return nullptr;
    manager_->create_properties(target);
    return linked_properties(name, target);
}

}  // namespace kolta::properties

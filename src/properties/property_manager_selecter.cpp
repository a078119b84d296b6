#include "properties/property_manager_selecter.h"

#include <algorithm>
#include <mutex>

#include "properties/fw_property_holder.h"
#include "properties/property_wnd.h"

namespace kolta::fw {

namespace {

PropertyManagerSelecter*& instance_slot() {
    static PropertyManagerSelecter* selecter = nullptr;
    return selecter;
}

}  // namespace

PropertyManagerSelecter::~PropertyManagerSelecter() {
    for (auto& [id, entry] : entries_) entry.holders.clear();
    entries_.clear();
    managers_.clear();
}

FwPropertyManager* PropertyManagerSelecter::register_property_manager(const std::string& id,
                                                                      const std::string& file_name) {
    std::lock_guard guard(lock_);
    if (entries_.count(id)) unregister_property_manager(id);
    auto manager = std::make_shared<FwPropertyManager>();
    manager->load(file_name);
    if (read_only_) manager->set_read_only();
    entries_[id].manager = manager;
    managers_.push_back(manager);
    tell_property_wnd_manager(manager.get(), true);
    return manager.get();
}

void PropertyManagerSelecter::unregister_property_manager(const std::string& id) {
    std::lock_guard guard(lock_);
    const auto it = entries_.find(id);
    if (it == entries_.end()) return;
    it->second.holders.clear();
    if (const std::shared_ptr<FwPropertyManager> manager = it->second.manager) {
        tell_property_wnd_manager(manager.get(), false);
        const auto listed = std::find(managers_.begin(), managers_.end(), manager);
        if (listed != managers_.end()) managers_.erase(listed);
    }
    entries_.erase(it);
}

FwPropertyManager* PropertyManagerSelecter::manager(const std::string& id) const {
    std::lock_guard guard(lock_);
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.manager.get();
}

const std::shared_ptr<FwPropertyHolder>& PropertyManagerSelecter::holder(const std::string& path,
                                                                         const std::string& id) {
    std::lock_guard guard(lock_);
    static const std::shared_ptr<FwPropertyHolder> empty;
    const auto it = entries_.find(id);
    if (it == entries_.end()) return empty;
    std::shared_ptr<FwPropertyHolder>& slot = it->second.holders[path];
    if (!slot) slot = std::make_shared<FwPropertyHolder>(path, id);
    return slot;
}

void PropertyManagerSelecter::set_read_only() {
    std::lock_guard guard(lock_);
    read_only_ = true;
    for (const auto& manager : managers_) manager->set_read_only();
}

std::vector<FwPropertyManager*> PropertyManagerSelecter::managers() const {
    std::lock_guard guard(lock_);
    std::vector<FwPropertyManager*> list;
    for (const auto& [id, entry] : entries_) {
        if (entry.manager) list.push_back(entry.manager.get());
    }
    return list;
}

std::vector<std::string> PropertyManagerSelecter::ids() const {
    std::lock_guard guard(lock_);
    std::vector<std::string> list;
    for (const auto& [id, entry] : entries_) {
        if (entry.manager) list.push_back(id);
    }
    return list;
}

void PropertyManagerSelecter::set_instance(PropertyManagerSelecter* selecter) {
    instance_slot() = selecter;
}

PropertyManagerSelecter* PropertyManagerSelecter::instance() { return instance_slot(); }

properties::PropertyManager* property_manager(const std::string& id) {
    PropertyManagerSelecter* selecter = PropertyManagerSelecter::instance();
    return selecter ? selecter->manager(id) : nullptr;
}

properties::PropertyManager* property_manager(const char* id) { return property_manager(std::string(id ? id : "")); }

properties::PropertyManager* common_property_manager() {
    return property_manager(std::string(common_property_manager_id));
}

properties::PropertyManager* lang_property_manager() {
    return property_manager(std::string(lang_property_manager_id));
}

properties::PropertyManager* property_manager(bool common) {
    return common ? common_property_manager() : lang_property_manager();
}

void move_property_to_manager(const std::string& path, const std::string& name, bool common) {
    properties::PropertyManager* chosen = property_manager(common);
    properties::PropertyManager* other = property_manager(!common);
    if (!chosen || !other || chosen == other) return;
    properties::Properties* set = other->properties(path);
    if (!set) return;
    const properties::Property* found = set->property(name);
    if (!found) return;
    const std::string value = found->value();
    set->remove_property(name);
    if (set->property_order().empty()) other->remove_properties(path);
    properties::Properties* target = chosen->properties(path);
    if (!target) target = chosen->create_properties(path);
    if (!target->property(name))
        target->add_property(std::make_shared<properties::Property>(name, value));
    target->clear_made_by_holder();
}

}  // namespace kolta::fw

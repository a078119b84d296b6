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
    // The preloads read no state of the selecter's; what they read unclaimed goes with them.
    preloading_.clear();
    preloads_.clear();
    for (auto& [id, entry] : entries_) entry.holders.clear();
    entries_.clear();
    managers_.clear();
}

namespace {

std::shared_ptr<FwPropertyManager> loaded_manager(const std::string& file_name) {
    auto manager = std::make_shared<FwPropertyManager>();
    manager->load(file_name);
    return manager;
}

}  // namespace

void PropertyManagerSelecter::preload_property_managers(
    const std::vector<std::pair<std::string, std::string>>& ids_and_files) {
    using Promise = std::promise<std::shared_ptr<FwPropertyManager>>;
    std::vector<std::pair<std::string, Promise>> reads;
    std::vector<Preload> replaced;
    {
        std::lock_guard guard(lock_);
        for (const auto& [id, file_name] : ids_and_files) {
            Promise promise;
            Preload preload{file_name, promise.get_future()};
            const auto it = preloads_.find(id);
            if (it != preloads_.end()) {
                replaced.push_back(std::move(it->second));
                it->second = std::move(preload);
            } else {
                preloads_.emplace(id, std::move(preload));
            }
            reads.emplace_back(file_name, std::move(promise));
        }
        preloading_.push_back(std::async(std::launch::async, [reads = std::move(reads)]() mutable {
            for (auto& [file_name, promise] : reads) {
                try {
                    promise.set_value(loaded_manager(file_name));
                } catch (...) {
                    promise.set_exception(std::current_exception());
                }
            }
        }));
    }
}

std::optional<PropertyManagerSelecter::Preload> PropertyManagerSelecter::take_preload(const std::string& id) {
    std::lock_guard guard(lock_);
    const auto it = preloads_.find(id);
    if (it == preloads_.end()) return std::nullopt;
    std::optional<Preload> taken(std::move(it->second));
    preloads_.erase(it);
    return taken;
}

FwPropertyManager* PropertyManagerSelecter::register_property_manager(const std::string& id,
                                                                      const std::string& file_name) {
    // Declared before the lock: a preload of another file is waited for once it is released.
    std::optional<Preload> preload = take_preload(id);
    std::lock_guard guard(lock_);
    if (entries_.count(id)) unregister_property_manager(id);
    std::shared_ptr<FwPropertyManager> manager =
        preload && preload->file_name == file_name ? preload->manager.get() : loaded_manager(file_name);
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

#include "properties/property_view.h"

#include <atomic>

namespace kolta::properties {

namespace {
std::unique_ptr<PropertyViewHolder> gViews;
// Read by holders on any thread; changed only at start-up and shut-down.
std::atomic<PropertyViewHolder*> gInstance{nullptr};
}  // namespace

PropertyViewPtr make_property_view(const std::string& type, const std::string& parameter) {
    return std::make_shared<PropertyView>(type, parameter);
}

PropertyViewHolder& PropertyViewHolder::create() {
    auto fresh = std::make_unique<PropertyViewHolder>();
    gInstance.store(fresh.get());
    gViews = std::move(fresh);
    return *gViews;
}

void PropertyViewHolder::destroy() {
    gInstance.store(nullptr);
    gViews.reset();
}

PropertyViewHolder* PropertyViewHolder::instance() { return gInstance.load(); }

void PropertyViewHolder::announce(const std::string& path, const std::string& name, PropertyViewPtr view) {
    std::lock_guard<std::mutex> guard(lock_);
    views_[path][name] = std::move(view);
}

PropertyViewPtr PropertyViewHolder::view(const std::string& path, const std::string& name) const {
    std::lock_guard<std::mutex> guard(lock_);
    const auto by_path = views_.find(path);
    if (by_path == views_.end()) return nullptr;
    const auto it = by_path->second.find(name);
    return it == by_path->second.end() ? nullptr : it->second;
}

size_t PropertyViewHolder::size() const {
    std::lock_guard<std::mutex> guard(lock_);
    size_t count = 0;
    for (const auto& [path, names] : views_) count += names.size();
    return count;
}

PropertyViewPtr property_view(const std::string& path, const std::string& name) {
    PropertyViewHolder* views = PropertyViewHolder::instance();
    return views ? views->view(path, name) : nullptr;
}

}  // namespace kolta::properties

#include "resources/resource.h"

#include <stdexcept>
#include <vector>

#include "kolta/exception.h"

namespace kolta::resources {

Resource::Resource(std::string file, std::string options)
    : file_(std::move(file)), options_(std::move(options)) {}

Resource::~Resource() = default;

uint32_t Resource::memory_size() const { return 0; }
bool Resource::is_empty() const { return false; }
bool Resource::is_data_used() const { return false; }
void Resource::reload_if_changed() {}

int32_t Resource::add_reload_listener(std::function<void()> listener) {
    std::lock_guard<std::mutex> guard(listeners_lock_);
    const int32_t number = next_listener_++;
    reload_listeners_[number] = std::move(listener);
    return number;
}

void Resource::remove_reload_listener(int32_t number) {
    std::lock_guard<std::mutex> guard(listeners_lock_);
    reload_listeners_.erase(number);
}

void Resource::notify_reloaded() {
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard<std::mutex> guard(listeners_lock_);
        for (const auto& [number, listener] : reload_listeners_) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) listener();
}

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

void ResourceManager::register_loader(const std::string& type, std::shared_ptr<ResourceLoader> loader) {
    loaders_[type] = std::move(loader);
}

void ResourceManager::set_path_localizer(PathLocalizer* localizer) {
    if (localizer == localizer_.get()) return;
    localizer_.reset(localizer);
}

std::shared_ptr<Resource> ResourceManager::load(const std::string& type, const std::string& file,
                                                const std::string& options) {
    return do_load(type, file, options);
}

std::shared_ptr<Resource> ResourceManager::do_load(const std::string& type, const std::string& file,
                                                   const std::string& options) {
    auto found = loaders_.find(type);
    if (found == loaders_.end()) {
        const std::string message = "no loader for type" + type;
        report_failure(SourceLocation{"resources/ResourceManager", 37,
                                      "kolta::resources::ResourceManager::do_load"},
                       std::runtime_error(message));
        throw message;
    }
    const std::string path = localizer_ ? localizer_->localize(file) : file;
    std::shared_ptr<Resource> resource = found->second->create(path, options);
    if (resource && resource->is_empty() && path != file) resource = found->second->create(file, options);
    return resource;
}

}  // namespace kolta::resources

#pragma once
// Resources made from files by loaders chosen by a type name, and the base manager that
// keeps the loaders and the path localizer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kolta::resources {

class Resource {
public:
    Resource(std::string file, std::string options);
    virtual ~Resource();
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    virtual uint32_t memory_size() const;
    virtual bool is_empty() const;
    virtual bool is_data_used() const;
    virtual void reload_if_changed();

    const std::string& file() const { return file_; }
    const std::string& options() const { return options_; }

    // Returns the listener's number; listeners are called in ascending number.
    int32_t add_reload_listener(std::function<void()> listener);
    void remove_reload_listener(int32_t number);
    // Throws std::bad_function_call when a listener holds no callable.
    void notify_reloaded();

private:
    std::string file_;
    std::string options_;
    std::map<int32_t, std::function<void()>> reload_listeners_;
    int32_t next_listener_ = 0;
    std::mutex listeners_lock_;
};

class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // A missing or unreadable file gives an empty resource, not a failure.
    virtual std::shared_ptr<Resource> create(const std::string& path, const std::string& options) = 0;
};

class PathLocalizer {
public:
    virtual ~PathLocalizer() = default;
    virtual std::string localize(const std::string& path) = 0;
};

class ResourceManager {
public:
    ResourceManager();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Set up before the first load; never changed while loads run.
    void register_loader(const std::string& type, std::shared_ptr<ResourceLoader> loader);
    bool has_loader(const std::string& type) const { return loaders_.count(type) != 0; }
    // Takes ownership.
    void set_path_localizer(PathLocalizer* localizer);

    virtual std::shared_ptr<Resource> load(const std::string& type, const std::string& file,
                                           const std::string& options);
    // Creates a new resource on every call. A type without a loader is reported and thrown as
    // a std::string "no loader for type<type>".
    std::shared_ptr<Resource> do_load(const std::string& type, const std::string& file,
                                      const std::string& options);

private:
    std::map<std::string, std::shared_ptr<ResourceLoader>> loaders_;
    std::unique_ptr<PathLocalizer> localizer_;
};

}  // namespace kolta::resources

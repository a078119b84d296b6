#pragma once
// What screens need of the group resource manager: the current group, idle timers,
// waiting for groups and the loading progress. By default it is the application's group
// resource manager; tests install a scripted one.
#include <cstdint>
#include <string>

namespace kolta::fw {

class GroupLoading {
public:
    struct Status {
        bool pending = false;
        // Milliseconds.
        int64_t estimate = 0;
        int32_t count = 0;
    };

    virtual ~GroupLoading() = default;
    virtual void push_current_group(const std::string& name) = 0;
    virtual void pop_current_group() = 0;
    virtual void reset_group_idle_timer(const std::string& name) = 0;
    virtual void wait(const std::string& name) = 0;
    // Over the groups waited for; queues their loads.
    virtual Status loading_status() = 0;
    // Loaded over total, 1 when there is nothing.
    virtual float progress() = 0;
    virtual bool is_idle() = 0;
    // Queues the group's load at the request level (higher loads first).
    virtual void load_group(const std::string& name, int32_t level) {}
    virtual void unload_group(const std::string& name) {}
    // True without a manager to ask.
    virtual bool is_group_loaded(const std::string& name) { return true; }
    // Forgets the resources the group recorded.
    virtual void clear_group(const std::string& name) {}
    virtual void add_group_resource(const std::string& group, const std::string& type, const std::string& file) {}
};

// The installed one, else the application's group resource manager; null without either.
GroupLoading* group_loading();
// Not owned; null goes back to the application's.
void set_group_loading(GroupLoading* loading);

// Makes the group the current one of group_loading() for its lifetime, so that what is
// loaded meanwhile is recorded in it; nothing without a group loading.
class CurrentLoadingGroup {
public:
    explicit CurrentLoadingGroup(const std::string& name);
    ~CurrentLoadingGroup();
    CurrentLoadingGroup(const CurrentLoadingGroup&) = delete;
    CurrentLoadingGroup& operator=(const CurrentLoadingGroup&) = delete;

private:
    GroupLoading* loading_;
};

}  // namespace kolta::fw

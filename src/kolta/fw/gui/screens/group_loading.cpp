#include "kolta/fw/gui/screens/group_loading.h"

#include <memory>

#include "resources/app.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw {

namespace {

class ApplicationGroupLoading final : public GroupLoading {
public:
    explicit ApplicationGroupLoading(resources::GroupResourceManager& manager) : manager_(manager) {}

    void push_current_group(const std::string& name) override { manager_.push_current_group(name); }
    void pop_current_group() override { manager_.pop_current_group(); }
    void reset_group_idle_timer(const std::string& name) override { manager_.get_group(name)->restart_timer(); }
    void wait(const std::string& name) override { manager_.wait(name); }
    Status loading_status() override {
        resources::GroupResourceManager::WaitInfo info;
        manager_.flush_waits(&info);
        return Status{info.pending != 0, info.estimate, info.count};
    }
    float progress() override { return manager_.progress(); }
    bool is_idle() override { return manager_.is_idle(); }
    void load_group(const std::string& name, int32_t level) override { manager_.load_group(name, level); }
    void unload_group(const std::string& name) override { manager_.unload_group(name); }
    bool is_group_loaded(const std::string& name) override { return manager_.is_group_loaded(name); }
    void clear_group(const std::string& name) override { manager_.get_group(name)->clear_resources(); }
    void add_group_resource(const std::string& group, const std::string& type, const std::string& file) override {
        manager_.get_group(group)->add_resource(type, file, "");
    }

    resources::GroupResourceManager& manager_;
};

GroupLoading* g_installed = nullptr;

}  // namespace

GroupLoading* group_loading() {
    if (g_installed) return g_installed;
    App* app = studio_app();
    resources::GroupResourceManager* manager = app ? app->group_resource_manager() : nullptr;
    if (!manager) return nullptr;
    static std::unique_ptr<ApplicationGroupLoading> adapter;
    if (!adapter || &adapter->manager_ != manager) adapter = std::make_unique<ApplicationGroupLoading>(*manager);
    return adapter.get();
}

void set_group_loading(GroupLoading* loading) { g_installed = loading; }

CurrentLoadingGroup::CurrentLoadingGroup(const std::string& name) : loading_(group_loading()) {
    if (loading_) loading_->push_current_group(name);
}

CurrentLoadingGroup::~CurrentLoadingGroup() {
    if (loading_) loading_->pop_current_group();
}

}  // namespace kolta::fw

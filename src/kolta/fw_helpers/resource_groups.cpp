#include "kolta/fw_helpers/resource_groups.h"

#include <atomic>

namespace Fw {
namespace {
std::atomic<ResourceGroupSource*> registered{nullptr};
}

void SetResourceGroupSource(ResourceGroupSource* source) { registered.store(source); }

ResourceGroupSource* GetResourceGroupSource() { return registered.load(); }

int CountGroupResources(const ResourceGroupSource& source, const std::string& group) {
    int count = 0;
    source.VisitEntries([&](const std::string& entry_group, bool from_program) {
        if (!from_program && entry_group == group) ++count;
    });
    return count;
}

}  // namespace Fw

namespace kolta::fw {

void unload_resource_group(const std::string& group) {
    if (Fw::ResourceGroupSource* source = Fw::GetResourceGroupSource()) source->UnloadGroup(group);
}

}  // namespace kolta::fw

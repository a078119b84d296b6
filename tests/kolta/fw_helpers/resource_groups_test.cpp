#include "kolta/fw_helpers/resource_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class FakeManager : public Fw::ResourceGroupSource {
public:
    void VisitEntries(const EntryVisitor& visit) const override {
        for (const auto& [group, path] : entries) visit(group, path == "!program");
    }
    void UnloadGroup(const std::string& group) override { unloaded.push_back(group); }

    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> unloaded;
};

TEST(ResourceGroups, CountsExactGroupNamesWithoutProgramEntries) {
    FakeManager manager;
    manager.entries = {{"menu", "img/a.png"}, {"menu", "!program"}, {"Menu", "img/b.png"},
                       {"menu", "snd/c.ogg"}, {"game", "img/d.png"}};
    EXPECT_EQ(Fw::CountGroupResources(manager, "menu"), 2);
    EXPECT_EQ(Fw::CountGroupResources(manager, "Menu"), 1);
    EXPECT_EQ(Fw::CountGroupResources(manager, "none"), 0);
}

TEST(ResourceGroups, UnloadGoesToTheRegisteredManager) {
    kolta::fw::unload_resource_group("ignored");  // nothing registered: no effect
    FakeManager manager;
    Fw::SetResourceGroupSource(&manager);
    kolta::fw::unload_resource_group("credits");
    Fw::SetResourceGroupSource(nullptr);
    kolta::fw::unload_resource_group("after");
    EXPECT_EQ(manager.unloaded, std::vector<std::string>{"credits"});
}

}  // namespace

// The installed group state as samplegen writes it: it declares the groups of the main
// menu, the global map and the sample town, and every resource a group names is a file
// of the sample data (a picture named without its extension lies there as ".png").
#include "verdane/samples/pictures/sample_groups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "resources/group.h"
#include "resources/group_resource_manager.h"
#include "verdane/samples/pictures/sample_between_days.h"
#include "verdane/samples/pictures/sample_main_menu.h"
#include "verdane/samples/pictures/sample_panels.h"
#include "verdane/samples/pictures/sample_town.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"

namespace {

namespace fs = std::filesystem;

TEST(SampleGroupsTest, TheMenuTheMapAndTheTownAreDeclaredWithFilesOfTheSampleData) {
    const fs::path folder = fs::current_path() / "sample_groups_state";
    fs::remove_all(folder);
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_sample_main_menu(folder.string(), error)) << error;
    ASSERT_TRUE(kolta::verdane::write_sample_between_days(folder.string(), error)) << error;
    ASSERT_TRUE(kolta::verdane::write_sample_panels(folder.string(), error)) << error;
    ASSERT_TRUE(kolta::verdane::write_sample_town(folder.string(), error)) << error;
    ASSERT_TRUE(kolta::verdane::write_installed_group_state(folder.string(), error)) << error;

    kolta::resources::GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start((folder / "user_grm.dat").string(), (folder / kolta::verdane::kGroupStatePath).string(), 0);
    for (const std::string name :
         {kolta::verdane::kMainMenuGroup, kolta::verdane::kGlobalMapGroup, kolta::verdane::kSampleTownGroup}) {
        const auto group = manager.find_group(name);
        ASSERT_TRUE(group) << name << " is declared";
        EXPECT_FALSE(group->resources().empty()) << name;
        for (const auto& desc : group->resources()) {
            const bool picture = desc.type == "fw::image";
            EXPECT_TRUE(picture || desc.type == "a3d::animation") << desc.type;
            EXPECT_TRUE(fs::exists(folder / (desc.file + (picture ? ".png" : "")))) << name << ": " << desc.file;
        }
    }
    std::set<std::string> map;
    for (const auto& desc : manager.find_group(kolta::verdane::kGlobalMapGroup)->resources()) map.insert(desc.file);
    for (const char* shown : {kolta::verdane::kGlobalMapBackground, kolta::verdane::kGlobalMapMarker,
                              kolta::verdane::kGlobalMapQuestMarker})
        EXPECT_EQ(map.count(shown), 1u) << "the map's group holds " << shown;
    fs::remove_all(folder);
}

}  // namespace

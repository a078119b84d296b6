// The main menu's sample data as samplegen writes them: the installed group state beside
// the game declares the menu's resource group with the pictures the menu asks for, and
// those pictures are written with it.
#include "verdane/samples/pictures/sample_main_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "resources/group.h"
#include "resources/group_resource_manager.h"
#include "verdane/samples/pictures/sample_groups.h"
#include "verdane/screens/menus/main_menu_screen.h"

namespace {

namespace fs = std::filesystem;

TEST(SampleMainMenuTest, TheInstalledGroupStateDeclaresTheMenuGroupWithItsPictures) {
    const fs::path folder = fs::current_path() / "sample_main_menu_group";
    fs::remove_all(folder);
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_sample_main_menu(folder.string(), error)) << error;
    ASSERT_TRUE(kolta::verdane::write_installed_group_state(folder.string(), error)) << error;

    kolta::resources::GroupResourceManager manager;
    manager.set_loader_count(0);
    manager.start((folder / "user_grm.dat").string(), (folder / kolta::verdane::kGroupStatePath).string(), 0);
    const auto group = manager.find_group(kolta::verdane::kMainMenuGroup);
    ASSERT_TRUE(group) << "the menu's group is declared";
    std::set<std::string> files;
    for (const auto& desc : group->resources()) files.insert(desc.type + " " + desc.file);
    EXPECT_EQ(files, (std::set<std::string>{"a3d::animation data/main_menu/a3d_mainmenu/main_menu.a3d",
                                            "fw::image data/main_menu/title"}));
    // What the group names is in the data: the title with its extension.
    EXPECT_TRUE(fs::exists(folder / kolta::verdane::kMainMenuBackgroundPath));
    EXPECT_TRUE(fs::exists(folder / (std::string(kolta::verdane::kMainMenuTitleResource) + ".png")));
    EXPECT_FALSE(fs::exists(folder / "data/grm.dat")) << "the group state stays out of the packed data";
    fs::remove_all(folder);
}

}  // namespace

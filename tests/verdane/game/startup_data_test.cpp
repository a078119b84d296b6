#include "verdane/game/startup_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/image_files/image_lib.h"
#include "verdane/game/cursor_manager.h"

namespace {

namespace fs = std::filesystem;

// Every file the farm's start asks for is written: the kinds' and the sample weapon's
// cursors with their pictures, the loading animation, the icon, the survey page and the
// (empty) menu play list.
TEST(StartupData, WritesEveryFileTheStartAsksFor) {
    const fs::path folder = fs::temp_directory_path() / ("vd_startup_data_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_startup_data(folder.string(), error)) << error;
    std::vector<std::string> names;
    for (int kind = 1; kind < kolta::verdane::kCursorKindCount; ++kind) names.push_back(kolta::verdane::cursor_name(kind));
    names.push_back(kolta::verdane::kSampleWeaponCursor);
    ASSERT_EQ(names.size(), 20u);
    for (const auto& name : names) {
        EXPECT_TRUE(fs::exists(folder / "data/cursors" / (name + ".png"))) << name;
        EXPECT_TRUE(fs::exists(folder / "data/cursors_a3d" / (name + ".a3d"))) << name;
        EXPECT_TRUE(fs::exists(folder / "data/cursors_a3d" / (name + ".png"))) << name << "'s texture";
    }
    EXPECT_TRUE(fs::exists(folder / "data/load_a3d/load_0.a3d"));
    const auto icon = ImageLib::LoadPng((folder / kolta::verdane::kWindowIconPath).string());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 64);
    EXPECT_TRUE(icon->HasAlpha()) << "the icon's corners are clear";
    EXPECT_TRUE(ImageLib::LoadPng((folder / kolta::verdane::kSurveyPicturePath).string()));
    const fs::path play_list = folder / kolta::verdane::kMenuPlayListPath;
    ASSERT_TRUE(fs::exists(play_list));
    EXPECT_EQ(fs::file_size(play_list), 0u);
    fs::remove_all(folder);
}

}  // namespace

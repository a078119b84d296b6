#include "fw_game/lw_engine/samples/sample_screens.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "fw_game/fakes.h"

using kolta::fw_game::lw_engine::sample_screen_paths;
using kolta::fw_game::lw_engine::write_sample_screens;

namespace {

class SampleScreensTest : public fw_game_fakes::ScratchFolderTest {};

TEST_F(SampleScreensTest, EveryPictureTheScreensLookUpIsWrittenAndReadsBack) {
    std::string error;
    ASSERT_TRUE(write_sample_screens(".", error)) << error;
    for (const char* name : {"game_menu/background", "options/background", "options/slider", "buttons/window_button",
                             "buttons/checkbox_normal", "buttons/checkbox_checked_active"}) {
        const std::string path = std::string("data/gui/") + name + ".png";
        EXPECT_NE(std::find(sample_screen_paths().begin(), sample_screen_paths().end(), path), sample_screen_paths().end())
            << path;
        auto image = ImageLib::LoadImageFile(path, true);
        ASSERT_TRUE(image) << path;
        EXPECT_GT(image->width, 0);
    }
}

TEST_F(SampleScreensTest, AFolderThatCannotBeWrittenIsReported) {
    write_file("blocked", "a file where a folder must go");
    std::string error;
    EXPECT_FALSE(write_sample_screens("blocked", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace

#include "fw_game/game_resources.h"

#include <gtest/gtest.h>

#include "framework/image_files/image_lib.h"
#include "fw_game/fakes.h"
#include "resources/fw_media.h"
#include "resources/group_resource_manager.h"

using namespace kolta::fw_game;
using Entry = ResourcesWalker::Entry;

namespace {

using GameResourcesTest = fw_game_fakes::MediaScratchFolderTest;

TEST_F(GameResourcesTest, FillFromLanguageAwareWalks) {
    write_file("gr_data/gui/logo.png");
    ImageLib::Image picture(2, 2);
    ASSERT_TRUE(ImageLib::SavePng("gr_data/gui/logo.png", picture));
    write_file("gr_data/fonts/title.txt");
    write_file("gr_data_en/fonts/local.txt");
    write_file("gr_data/sounds/ping.wav");
    GameResources resources("gr_data", "gr_data_en", "fonts", "gui", "sounds");
    resources.fill();
    std::vector<Entry> entries;
    resources.list(entries);
    EXPECT_EQ(entries, (std::vector<Entry>{{ResourceKind::image, "logo", "gr_data/gui/logo", false},
                                           {ResourceKind::font, "local", "gr_data/fonts/local.txt", false},
                                           {ResourceKind::font, "title", "gr_data/fonts/title.txt", false},
                                           {ResourceKind::sound, "ping", "gr_data/sounds/ping.wav", false}}));
    EXPECT_TRUE(resources.get_image("Logo"));
    EXPECT_EQ(resources.visited_count(), 0);
    resources.visit_all();
    EXPECT_EQ(resources.visited_count(), 4);
    // Filled loaders are not filled again.
    resources.fill();
    resources.list(entries);
    EXPECT_EQ(entries.size(), 4u);

    // A language folder equal to the root adds no overlay.
    GameResources same("gr_data", "gr_data", "fonts", "gui", "sounds");
    same.fill();
    same.list(entries);
    EXPECT_EQ(entries.size(), 3u);
}

}  // namespace

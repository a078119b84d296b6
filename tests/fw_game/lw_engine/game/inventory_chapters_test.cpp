#include "fw_game/lw_engine/game/inventory_chapters.h"

#include <gtest/gtest.h>

#include "fw_game/fakes.h"

using namespace kolta::fw_game::lw_engine;

namespace {

// The chapters are learned from each test's own pictures.
class InventoryChaptersTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        forget_global_item_chapters();
    }
    void TearDown() override {
        forget_global_item_chapters();
        ScratchFolderTest::TearDown();
    }
};

TEST_F(InventoryChaptersTest, ChaptersComeFromThePictureFolders) {
    write_file("data/gui/inventory/coin.png");
    write_file("data/gui/inventory/chapter2/Key.png");
    write_file("data/gui/inventory/chapter3/deep/map.png");
    GlobalInventoryItemChapterResolver resolver;
    EXPECT_EQ(resolver.chapters(),
              (std::map<std::string, std::string>{{"coin", ""}, {"key", "chapter2"}, {"map", "chapter3/deep"}}));
    EXPECT_EQ(global_item_image_name("inventory/key"), "inventory/chapter2/key");
    EXPECT_EQ(global_item_image_name("inventory/coin"), "inventory/coin");
    EXPECT_EQ(global_item_image_name("inventory/Key"), "inventory/Key") << "lookups are exact";
    EXPECT_EQ(global_item_image_name("gui/key"), "gui/key");
    EXPECT_EQ(global_item_object_key("key"), "root/scenes/common_scene/objects/chapter2/key");
    EXPECT_EQ(global_item_object_key("map"), "root/scenes/common_scene/objects/chapter3/deep/map");
    EXPECT_EQ(global_item_object_key("coin"), "root/scenes/common_scene/objects/coin");
}

TEST_F(InventoryChaptersTest, MissingFolderGivesNoChapters) {
    EXPECT_EQ(global_item_object_key("key"), "root/scenes/common_scene/objects/key");
}

}  // namespace

#include "fw_game/lw_engine/mini_games/mini_game_creation.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/inventory_item_lock_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/move_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/pipes_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"

namespace {

using namespace kolta::fw_game::lw_engine;

TEST(MiniGameCreationTest, EmptyNamesGiveNothingAndOtherWordsThePlaceholder) {
    EXPECT_FALSE(create_mini_game("pipes", ""));
    EXPECT_FALSE(create_mini_game("inventory_item_lock", ""));
    EXPECT_TRUE(std::dynamic_pointer_cast<InventoryItemLockMiniGameSceneObject>(create_mini_game("inventory_item_lock", "lock")));
    const auto blocks = std::dynamic_pointer_cast<MoveBlocksMiniGameSceneObject>(create_mini_game("move_blocks", "b"));
    ASSERT_TRUE(blocks);
    EXPECT_EQ(blocks->name(), "b");
    const auto pipes = std::dynamic_pointer_cast<PipesMiniGameSceneObject>(create_mini_game("pipes", "p"));
    ASSERT_TRUE(pipes);
    EXPECT_EQ(pipes->name(), "p");
    const auto bats = std::dynamic_pointer_cast<ShootBatsMiniGameSceneObject>(create_mini_game("shoot_bats", "bats"));
    ASSERT_TRUE(bats);
    EXPECT_EQ(bats->name(), "bats");
    for (const char* word : {"Pipes", "pipes ", "inventory_item_Lock", "move_blocks ", "unknown", "pipe", "shoot_bat"}) {
        const auto made = std::dynamic_pointer_cast<DefaultMiniGameSceneObject>(create_mini_game(word, "m1"));
        ASSERT_TRUE(made) << word;
        EXPECT_EQ(made->name(), "m1");
    }
}

TEST(MiniGameCreationTest, TheDesignListOffersTheTenWordsInOrder) {
    const auto selecter = mini_game_type_selecter();
    EXPECT_EQ(selecter, mini_game_type_selecter()) << "one shared instance";
    ASSERT_EQ(selecter->item_count(), 10);
    EXPECT_STREQ(selecter->item(0), "find_differencies");
    EXPECT_STREQ(selecter->item(9), "inventory_item_lock");
    EXPECT_EQ(selecter->item(10), nullptr);
    EXPECT_EQ(selecter->item(-1), nullptr);
}

}  // namespace

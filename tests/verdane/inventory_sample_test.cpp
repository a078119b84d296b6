#include "verdane/inventory_sample.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_session.h"
#include "fw_game/lw_engine/hint_game_object.h"

namespace {

class InventorySampleTest : public lw_engine_fakes::EngineGameTest {};

TEST_F(InventorySampleTest, TheGardensKeyIsHintedTakenUsedOnTheChestAndTheHintMovesOn) {
    kolta::fw_game::lw_engine::BrevinorGameSession session(std::filesystem::absolute("profiles").string());
    auto user = session.users().create_user(L"Inventory sample");
    ASSERT_TRUE(user);
    session.set_user(user);
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "xml/properties.xml");
    auto game = std::make_shared<kolta::fw_game::lw_engine::BrevinorGame>();
    ASSERT_TRUE(game->start_scenario("root/lw_engine/scenario"));
    ASSERT_TRUE(game->make_next_scene(1)) << "the garden";
    session.attach_game(game, false);
    session.update(0.0f);
    ASSERT_TRUE(game->current_scene());

    for (int i = 0; i < 2000 && !kolta::verdane::inventory_sample_ready(*game); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        session.update(0.02f);
    }
    ASSERT_TRUE(kolta::verdane::inventory_sample_ready(*game)) << "the garden's objects are shown";
    kolta::verdane::InventorySampleReport report;
    ASSERT_TRUE(kolta::verdane::play_inventory_sample(*game, report));
    EXPECT_EQ(report.hint_before, "key") << "the key lies in the garden";
    EXPECT_EQ(report.slots, 8) << "the panel's layout comes from the data";
    EXPECT_EQ(report.entries_after_take, 1);
    EXPECT_EQ(report.entries_after_use, 0) << "the chest takes the key out of the inventory";
    EXPECT_TRUE(report.hand_empty_after_use) << "the used key leaves the hand";
    EXPECT_TRUE(game->has_global_mark("chest_opened"));
    EXPECT_NE(report.hint_after, "key");
    session.detach_game();
}

}  // namespace

#include "verdane/garden_views_sample.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_session.h"
#include "fw_game/lw_engine/hint_game_object.h"
#include "verdane/inventory_sample.h"

namespace {

class GardenViewsSampleTest : public lw_engine_fakes::EngineGameTest {};

TEST_F(GardenViewsSampleTest, TheNotesCloseUpOpensAndClosesAndTheIndicatorFillsAgain) {
    kolta::fw_game::lw_engine::BrevinorGameSession session(std::filesystem::absolute("profiles").string());
    auto user = session.users().create_user(L"Garden views");
    ASSERT_TRUE(user);
    session.set_user(user);
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    registry.register_property_manager(kolta::fw::common_property_manager_id, "xml/properties.xml");
    auto game = std::make_shared<kolta::fw_game::lw_engine::BrevinorGame>();
    ASSERT_TRUE(game->start_scenario("root/lw_engine/scenario"));
    ASSERT_TRUE(game->make_next_scene(1)) << "the garden";
    session.attach_game(game, false);
    session.update(0.0f);
    for (int i = 0; i < 2000 && !kolta::verdane::inventory_sample_ready(*game); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        session.update(0.02f);
    }
    ASSERT_TRUE(kolta::verdane::inventory_sample_ready(*game)) << "the garden's objects are shown";
    kolta::verdane::InventorySampleReport inventory;
    ASSERT_TRUE(kolta::verdane::play_inventory_sample(*game, inventory));

    kolta::verdane::GardenViewsReport report;
    ASSERT_TRUE(kolta::verdane::play_garden_views_sample(session, *game, report));
    EXPECT_EQ(report.views_open, 1) << "the note's click opens its close-up";
    EXPECT_FALSE(report.hints_allowed_while_open);
    EXPECT_EQ(report.views_after_veil, 0) << "a press on the veil closes it";
    EXPECT_EQ(report.bars_recharged, 3) << "the charge is full again";
    EXPECT_TRUE(report.balloon_opened);
    session.detach_game();
}

}  // namespace

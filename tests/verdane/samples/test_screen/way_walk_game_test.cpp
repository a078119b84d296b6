#include "verdane/samples/test_screen/way_walk_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fw_game/fakes.h"
#include "fw_game/gui/base_game_screen.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/gui/subject_points.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::verdane::WayWalkGame;

class WayWalk : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
        system_.init();
    }
    void TearDown() override {
        system_.session()->detach_game();
        system_.calculate();
        selecter_.unregister_property_manager(kolta::verdane::kWayNetworkManagerId);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    // A line of three points 100 apart and a lone fourth.
    static void write_network() {
        std::filesystem::create_directories("config");
        std::ofstream(kolta::verdane::kWayNetworkFile)
            << "<root><ways><strip count=\"4\">"
               "<point_1 position=\"-7; -7\" linked_points=\"point_2\"/>"
               "<point_2 position=\"93; -7\" linked_points=\"point_3\"/>"
               "<point_3 position=\"193; -7\"/><point_4 position=\"500; 500\"/>"
               "</strip></ways></root>";
    }

    kolta::fw::PropertyManagerSelecter selecter_;
    kolta::fw_game::gui::GameScreenSystem system_{nullptr};
};

TEST_F(WayWalk, GameStartsOnItsScreenAndWalksToAndFro) {
    write_network();
    ASSERT_TRUE(kolta::verdane::start_way_walk_game(system_));
    ASSERT_TRUE(system_.game_screen());
    EXPECT_TRUE(system_.is_game_attached());
    EXPECT_EQ(system_.game_screen()->render_layer(0)->layers().layer_count(), 0u);
    system_.game_screen()->render_layer(0)->layers().update(0);
    EXPECT_EQ(system_.game_screen()->render_layer(0)->layers().layer_count(), 1u);

    auto* game = dynamic_cast<WayWalkGame*>(system_.session()->game().get());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->link_count(), 2);
    EXPECT_EQ(game->walker_point(), "point_1");
    EXPECT_EQ(game->walker_target(), "point_3");
    // Facing right (code 1) on the way out.
    game->walk(150.0f / kolta::verdane::kWalkerSpeed);
    EXPECT_EQ(game->walker_point(), "point_2");
    EXPECT_NEAR(game->walker().x, 150.0f, 1e-3);
    EXPECT_EQ(game->walker().direction, 1);
    game->walk(100.0f / kolta::verdane::kWalkerSpeed);
    EXPECT_EQ(game->arrivals(), 1);
    EXPECT_EQ(game->walker_target(), "point_1");
    // The walker stops on the point it arrives at, and sets out from there.
    EXPECT_NEAR(game->walker().x, 200.0f, 1e-3);
    game->walk(60.0f / kolta::verdane::kWalkerSpeed);
    EXPECT_NEAR(game->walker().x, 140.0f, 1e-3);
    EXPECT_EQ(game->walker().direction, 0);
    // The scratch data has no animated cursor: the hand stands in.
    EXPECT_EQ(system_.cursor(), 1);
    EXPECT_TRUE(system_.session()->game_resources);
}

TEST_F(WayWalk, NetworkWithoutWaysStartsNothing) {
    // A missing file reads as an empty database.
    EXPECT_FALSE(kolta::verdane::start_way_walk_game(system_));
    EXPECT_FALSE(system_.is_game_attached());
}

}  // namespace

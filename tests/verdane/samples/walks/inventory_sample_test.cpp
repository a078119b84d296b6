#include "verdane/samples/walks/inventory_sample.h"

#include <gtest/gtest.h>

#include "verdane/samples/garden_sample_fixture.h"

namespace {

TEST_F(GardenSampleTest, TheGardensKeyIsHintedTakenUsedOnTheChestAndTheHintMovesOn) {
    open_garden();
    kolta::verdane::InventorySampleReport report;
    ASSERT_TRUE(kolta::verdane::play_inventory_sample(*game, report));
    EXPECT_EQ(report.hint_before, "key") << "the key lies in the garden";
    EXPECT_EQ(report.slots, 8) << "the panel's layout comes from the data";
    EXPECT_EQ(report.entries_after_take, 1);
    EXPECT_LE(report.panel_closed_y, -70) << "above the view but for its lower edge";
    EXPECT_EQ(report.panel_open_y, 0) << "its slots' top edges on the view's top";
    EXPECT_EQ(report.panel_closed_again_y, -71);
    EXPECT_EQ(report.entries_after_use, 0) << "the chest takes the key out of the inventory";
    EXPECT_TRUE(report.hand_empty_after_use) << "the used key leaves the hand";
    EXPECT_TRUE(game->has_global_mark("chest_opened"));
    EXPECT_NE(report.hint_after, "key");
}

}  // namespace

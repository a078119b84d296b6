#include "verdane/samples/walks/garden_views_sample.h"

#include <gtest/gtest.h>

#include "verdane/samples/garden_sample_fixture.h"
#include "verdane/samples/walks/inventory_sample.h"

namespace {

TEST_F(GardenSampleTest, TheNotesCloseUpOpensAndClosesAndTheIndicatorFillsAgain) {
    open_garden();
    kolta::verdane::InventorySampleReport inventory;
    ASSERT_TRUE(kolta::verdane::play_inventory_sample(*game, inventory));

    kolta::verdane::GardenViewsReport report;
    ASSERT_TRUE(kolta::verdane::play_garden_views_sample(*session, *game, report));
    EXPECT_EQ(report.views_open, 1) << "the note's click opens its close-up";
    EXPECT_FALSE(report.hints_allowed_while_open);
    EXPECT_EQ(report.views_after_veil, 0) << "a press on the veil closes it";
    EXPECT_EQ(report.bars_recharged, 3) << "the charge is full again";
    EXPECT_TRUE(report.balloon_opened);
}

}  // namespace

// The share of a level the experience bar shows, and its label.
#include "verdane/hud/levels_exp_control.h"

#include <gtest/gtest.h>

namespace {

using kolta::verdane::ExpLevels;
using kolta::verdane::level_exp_fraction;
using kolta::verdane::level_label;

TEST(LevelExpFractionTest, TheShareOfTheLevelStaysWithinZeroAndOne) {
    const ExpLevels table{100, 300, 600};
    const struct {
        ExpLevels table;
        int level, exp;
        float share;
    } cases[] = {
        {table, 0, 0, 0.0f},      // the start of the first level
        {table, 0, 50, 0.5f},     //
        {table, 1, 100, 0.0f},    // exp at the level's threshold
        {table, 1, 250, 0.75f},   //
        {table, 1, 400, 1.0f},    // past the next threshold: full until the level-up
        {table, 2, 50, 0.0f},     // below the level's threshold
        {table, 4, 1050, 0.5f},   // past the table the last step (300) repeats: 900 .. 1200
        {{}, 0, 10, 0.0f},        // an empty table has no next threshold
        {{100}, 1, 500, 0.0f},    // nor has a one-entry table past its end
        {{100, 100}, 1, 100, 0.0f},  // equal thresholds
    };
    for (const auto& c : cases)
        EXPECT_EQ(level_exp_fraction(c.table, c.level, c.exp), c.share) << c.level << " " << c.exp;
}

TEST(LevelExpFractionTest, TheLabelCountsFromOneAndReadsPlusWhenFull) {
    EXPECT_EQ(level_label(0, 0.0f), L"1");
    EXPECT_EQ(level_label(4, 0.99f), L"5");
    EXPECT_EQ(level_label(4, 1.0f), L"+");
}

}  // namespace

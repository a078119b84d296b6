// The perk ring of the level-up panel: holders every end_angle / 8 whole degrees.
#include "verdane/hud/level_up_control.h"

#include <gtest/gtest.h>

namespace {

using kolta::verdane::LevelUpControl;

TEST(LevelUpRingTest, TheDefaultRingStepsBy26DegreesAroundThePortrait) {
    const kolta::math::Point2<float> centre{100.0f, 100.0f};
    const kolta::math::Dimensions2<int> holder{10, 6};
    const struct {
        int slot, x, y;
    } cases[] = {{0, 115, 97}, {1, 113, 106}, {7, 75, 96}};  // 0, 26 and 182 degrees
    for (const auto& c : cases) {
        const auto at = LevelUpControl::slot_top_left(centre, 20, 0, 210, c.slot, holder);
        EXPECT_EQ(at.x, c.x) << c.slot;
        EXPECT_EQ(at.y, c.y) << c.slot;
    }
}

}  // namespace

#include "fw_game/lw_engine/scenes/drop_controllers.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;

namespace {

TEST(DropControllersTest, FlightMovesEveryUpdateAndEndsOnTheTarget) {
    auto ball = picture_object("ball", 0, {0, 0});
    DropControllersHolder drops;
    drops.drop(ball, {100, 40}, 1.0f, {100.0f, 100.0f, 40.0f, 40.0f}, false);
    bool click_enabled = true;
    EXPECT_TRUE(drops.is_dropping(ball.get(), &click_enabled));
    EXPECT_FALSE(click_enabled);
    EXPECT_TRUE(ball->position_saveable());
    std::vector<Point> seen;
    for (int i = 0; i < 4; ++i) {
        drops.update(0.25f);
        seen.push_back(ball->position());
    }
    EXPECT_EQ(seen, (std::vector<Point>{{25, 10}, {50, 20}, {75, 30}, {100, 40}})) << "straight at constant speed";
    EXPECT_FALSE(drops.is_dropping(ball.get()));
}

TEST(DropControllersTest, BreakAndStopLeaveTheObjectWhereItIs) {
    auto ball = picture_object("ball", 0, {0, 0});
    DropControllersHolder drops;
    drops.drop(ball, {100, 0}, 1.0f, {100.0f, 100.0f, 0.0f, 0.0f}, true);
    drops.update(0.5f);
    drops.break_drop(ball.get());
    EXPECT_FALSE(drops.is_dropping(ball.get()));
    drops.update(0.5f);
    EXPECT_EQ(ball->position(), (Point{50, 0}));
    drops.drop(ball, {0, 0}, 1.0f, {}, true);
    drops.update(0.5f);
    const Point halfway = ball->position();
    drops.stop_all();
    drops.update(0.5f);
    EXPECT_EQ(ball->position(), halfway);
}

}  // namespace

#include "fw_game/controllers.h"

#include <gtest/gtest.h>

#include <memory>

#include <vector>

using kolta::fw_game::ArcController;
using Point = ArcController::Point;

namespace {

TEST(ArcController, MovesAlongTheChordAndFinishesSilently) {
    ArcController arc({0, 0}, {100, 50}, 2);
    std::vector<Point> reports;
    arc.on_position = [&reports](Point p) { reports.push_back(p); };
    arc.update(0.5f);
    arc.update(1.0f);
    arc.update(0.5f);
    arc.update(0.5f);
    EXPECT_EQ(reports, (std::vector<Point>{{25, 12.5f}, {75, 37.5f}}));
    EXPECT_TRUE(arc.is_finished());
}

TEST(ArcController, EdgeCases) {
    std::vector<Point> reports;
    auto record = [&reports](Point p) { reports.push_back(p); };

    ArcController instant({0, 0}, {10, 10}, 0);
    instant.on_position = record;
    instant.update(0.1f);
    EXPECT_TRUE(instant.is_finished());

    ArcController overshoot({0, 0}, {10, 10}, 1);
    overshoot.on_position = record;
    overshoot.update(5);
    EXPECT_TRUE(overshoot.is_finished());
    EXPECT_TRUE(reports.empty());

    ArcController silent({0, 0}, {10, 10}, 1);
    silent.update(0.6f);
    EXPECT_FALSE(silent.is_finished());
    silent.update(0.6f);
    EXPECT_TRUE(silent.is_finished());

    // Fixed tangents of 0 ease x in and out; y still moves on the straight line.
    ArcController eased({0, 0}, {10, 10}, 1);
    eased.set_x_ra(0);
    eased.set_x_rb(0);
    eased.on_position = record;
    eased.update(0.25f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].x, 1.5625f);
    EXPECT_FLOAT_EQ(reports[0].y, 2.5f);
}

class CountingController : public kolta::fw_game::BaseController {
public:
    void update(float) override {
        ++updates;
        if (updates == finish_after) finish();
    }
    int updates = 0;
    int finish_after = 0;
};

TEST(ControllersListTest, AddedJoinAtTheNextUpdateAndFinishedOnesLeaveAtTheOneAfter) {
    kolta::fw_game::ControllersList list;
    auto once = std::make_shared<CountingController>();
    once->finish_after = 1;
    auto late = std::make_shared<CountingController>();
    list.add(once);
    list.update(0.1f);
    EXPECT_EQ(once->updates, 1);
    list.add(late);
    list.update(0.1f);
    EXPECT_EQ(once->updates, 1) << "finished during the previous update";
    EXPECT_EQ(late->updates, 1);
    auto waiting = std::make_shared<CountingController>();
    list.add(waiting);
    list.finish_all();
    EXPECT_TRUE(late->is_finished());
    EXPECT_TRUE(waiting->is_finished());
    EXPECT_TRUE(list.empty());
}

TEST(WaiterController, CallsBackOnceWhenItsTimeIsUp) {
    int calls = 0;
    kolta::fw_game::WaiterController waiter(1.0f, [&calls] { ++calls; });
    waiter.update(0.4f);
    waiter.update(0.4f);
    EXPECT_EQ(calls, 0);
    waiter.update(0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(waiter.is_finished());
    kolta::fw_game::WaiterController silent(0.0f, {});
    silent.update(0.01f);
    EXPECT_TRUE(silent.is_finished());
}

TEST(TimeParts, SplitsSecondsIntoHoursMinutesSecondsAndMilliseconds) {
    struct Case {
        float seconds;
        int hours, minutes, whole, milliseconds;
    };
    for (const Case& c : {Case{3725.25f, 1, 2, 5, 250}, Case{0.0f, 0, 0, 0, 0}, Case{59.9996f, 0, 0, 59, 1000},
                          Case{61.5f, 0, 1, 1, 500}}) {
        const kolta::fw_game::TimeParts parts(c.seconds);
        EXPECT_EQ(parts.hours, c.hours) << c.seconds;
        EXPECT_EQ(parts.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(parts.seconds, c.whole) << c.seconds;
        EXPECT_EQ(parts.milliseconds, c.milliseconds) << c.seconds;
    }
}

}  // namespace

#include "fw_game/controllers.h"

#include <gtest/gtest.h>

#include <memory>

#include <vector>

#include "fw_game/image_renderable.h"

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

namespace {

using kolta::fw_game::AlphaImageRenderableController;
using kolta::fw_game::CoordinatesImageRenderableController;
using kolta::fw_game::ImageRenderable;

TEST(AlphaImageRenderableController, FadesInStepsAndEndsExactly) {
    auto target = std::make_shared<ImageRenderable>(nullptr, 0);
    AlphaImageRenderableController fade(target, 0, 1, 1);
    int done = 0;
    fade.set_on_done([&] { ++done; });
    std::vector<int> alphas;
    for (int i = 0; i < 4; ++i) {
        fade.update(0.25f);
        alphas.push_back(target->color().mAlpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{64, 128, 191, 255}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fade.is_finished());

    AlphaImageRenderableController tenths(target, 1.5f, -2, 0.5f);
    int updates = 0;
    while (!tenths.is_finished()) {
        tenths.update(0.1f);
        ++updates;
    }
    EXPECT_EQ(updates, 6) << "the float remainder after five steps is just above 0";
    EXPECT_EQ(target->color().mAlpha, 0) << "the alphas were clamped";

    AlphaImageRenderableController at_once(target, 0, 1, 0);
    at_once.update(0);
    EXPECT_TRUE(at_once.is_finished());
    EXPECT_EQ(target->color().mAlpha, 255);
}

TEST(AlphaImageRenderableController, AGoneTargetCallsBackOnceAndTouchesNothing) {
    auto target = std::make_shared<ImageRenderable>(nullptr, 0);
    auto fade = std::make_shared<AlphaImageRenderableController>(target, 0, 1, 1);
    int done = 0;
    fade->set_on_done([&] { ++done; });
    target.reset();
    kolta::fw_game::ControllersList list;
    list.add(fade);
    list.update(0.1f);
    list.update(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(list.empty());
}

TEST(CoordinatesImageRenderableController, MovesTheCornersLinearly) {
    auto target = std::make_shared<ImageRenderable>(nullptr, 0);
    const CoordinatesImageRenderableController::Corners from{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    const CoordinatesImageRenderableController::Corners to{{{10, 0}, {30, 0}, {30, 20}, {10, 20}}};
    CoordinatesImageRenderableController move(target, from, to, 1);
    move.update(0.5f);
    ImageRenderable::PointF tl, tr, br, bl;
    ASSERT_TRUE(target->corners(tl, tr, br, bl)) << "drawn onto its corners from the first update";
    EXPECT_FLOAT_EQ(tl.x, 5);
    EXPECT_FLOAT_EQ(br.y, 15);
    move.update(0.7f);
    target->corners(tl, tr, br, bl);
    EXPECT_FLOAT_EQ(tr.x, 30);
    EXPECT_TRUE(move.is_finished());
}

}  // namespace

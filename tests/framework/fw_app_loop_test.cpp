#include <gtest/gtest.h>

#include "framework/fakes.h"
#include "framework/fw_app_base.h"

namespace {

using fw_test::TestApp;

// Counts the updates that run between two draws of the widget manager.
int longest_run_of_updates(const std::vector<std::string>& calls) {
    int longest = 0, run = 0;
    for (const auto& c : calls) {
        if (c == "update") longest = std::max(longest, ++run);
        if (c == "draw") run = 0;
    }
    return longest;
}

class FixedRateLoop : public ::testing::Test {
protected:
    void SetUp() override {
        app.variable_step_ = false;
        app.Init();
        ASSERT_TRUE(app.IsInitialised());
    }
    TestApp app;
};

TEST_F(FixedRateLoop, OneSecondRunsOneHundredUpdatesOnePerCycle) {
    std::uint32_t start = app.clock.now;
    // The first update runs at once, then one every 10 ms: the hundredth 990 ms later.
    while (app.GetUpdateCount() < 100) ASSERT_TRUE(app.UpdateApp());
    EXPECT_EQ(app.clock.now - start, 990u);
    // Every update is followed by the end of its cycle before the next one.
    EXPECT_EQ(longest_run_of_updates(app.widgets->calls), 1);
    EXPECT_GE(app.GetSleepCount(), 99);
}

TEST_F(FixedRateLoop, CatchUpAfterAStallIsCappedAtOneSecondAndNineUpdatesInARow) {
    for (int i = 0; i < 5; ++i) app.UpdateApp();
    int before = app.GetUpdateCount();
    int sleeps = app.GetSleepCount();
    app.widgets->calls.clear();
    app.clock.now += 5000;  // a stall of five seconds
    while (app.GetSleepCount() == sleeps) app.UpdateApp();
    EXPECT_EQ(app.GetUpdateCount() - before, 100);
    EXPECT_EQ(longest_run_of_updates(app.widgets->calls), 9);
}

TEST_F(FixedRateLoop, QuarterSpeedUpdatesEveryFortyGameMillisecondsAtMostTwoInARow) {
    app.update_speed_ = 0.25;
    bool updated = false;
    app.UpdateAppStep(updated);
    app.RestartTimeAccounting();
    app.widgets->calls.clear();
    // Three seconds of stall owe 750 ms of game time: 18 updates of 40 ms, 30 ms left.
    app.clock.now += 3000;
    int sleeps = app.GetSleepCount();
    int before = app.GetUpdateCount();
    for (int i = 0; i < 1000 && app.GetSleepCount() == sleeps; ++i) app.UpdateAppStep(updated);
    EXPECT_EQ(app.GetUpdateCount() - before, 18);
    EXPECT_EQ(longest_run_of_updates(app.widgets->calls), 2);
    ASSERT_FALSE(app.clock.sleeps.empty());
    EXPECT_EQ(app.clock.sleeps.back(), 10);
}

TEST_F(FixedRateLoop, AStepWithNothingDueSleepsExactlyTheRestOfThePeriod) {
    app.UpdateApp();  // settles into the rhythm: an update has just run
    bool updated = false;
    // Finish the cycle and draw; then 3 ms pass before the next look.
    while (app.GetUpdateState() != Fw::UPDATESTATE_FINISHED || app.GetPendingTime() != 0.0) app.UpdateAppStep(updated);
    app.UpdateAppStep(updated);  // messages
    app.UpdateAppStep(updated);  // draws the frame of the update
    app.clock.now += 3;
    app.clock.sleeps.clear();
    app.UpdateAppStep(updated);  // messages
    app.UpdateAppStep(updated);  // nothing due, nothing dirty
    ASSERT_EQ(app.clock.sleeps.size(), 1u);
    EXPECT_EQ(app.clock.sleeps[0], 7);
}

TEST(FixedRateLoopNoSleep, ReturnsFalseWhereItWouldSleep) {
    TestApp app;
    app.variable_step_ = false;
    app.Init();
    app.RestartTimeAccounting();
    EXPECT_FALSE(app.Process(false));
    EXPECT_TRUE(app.clock.sleeps.empty());
    EXPECT_TRUE(app.Process(true));
    EXPECT_EQ(app.clock.sleeps.size(), 1u);
}

TEST(VariableStepLoop, SleepsTheRestOfTheRefreshWhileLessThanOneIsPending) {
    TestApp app;
    app.Init();
    ASSERT_EQ(app.refresh_rate_, 60);
    app.RestartTimeAccounting();
    app.clock.now += 9;  // 9 ms owed, whether the screen moves or not
    EXPECT_TRUE(app.Process(true));
    EXPECT_EQ(app.GetUpdateCount(), 0);
    // To the first whole millisecond past the refresh (16.7 ms): one wait.
    ASSERT_EQ(app.clock.sleeps.size(), 1u);
    EXPECT_EQ(app.clock.sleeps[0], 8);
    // 17 ms owed: one update of 17 ms.
    EXPECT_TRUE(app.Process(true));
    EXPECT_EQ(app.GetUpdateCount(), 1);
    EXPECT_EQ(app.GetCurrentFrameLength(), 17);
    // Under a refresh owed still, however little: at least a millisecond.
    app.clock.now += 16;
    EXPECT_TRUE(app.Process(true));
    EXPECT_EQ(app.GetUpdateCount(), 1);
    ASSERT_EQ(app.clock.sleeps.size(), 2u);
    EXPECT_EQ(app.clock.sleeps[1], 1);
    EXPECT_TRUE(app.Process(true));
    EXPECT_EQ(app.GetUpdateCount(), 2);
}

TEST(VariableStepLoop, AZeroRefreshRatePacesAsTheDefault) {
    TestApp app;
    app.Init();
    app.refresh_rate_ = 0;
    app.RestartTimeAccounting();
    app.clock.now += 15;  // 15 ms owed
    EXPECT_TRUE(app.Process(true));
    EXPECT_EQ(app.GetUpdateCount(), 0);
    EXPECT_EQ(app.clock.sleeps.back(), 2);
    EXPECT_TRUE(app.Process(true));
    EXPECT_EQ(app.GetUpdateCount(), 1);
    EXPECT_EQ(app.GetCurrentFrameLength(), 17);
}

// The first pass of the loop owes one cycle: the first frame is not held back.
TEST(LoopFirstPass, RunsTheFirstUpdateAtOnceInEitherMode) {
    for (bool variable : {true, false}) {
        SCOPED_TRACE(variable ? "variable step" : "fixed rate");
        TestApp app;
        app.variable_step_ = variable;
        app.Init();
        const std::uint32_t start = app.clock.now;
        ASSERT_TRUE(app.UpdateApp());
        EXPECT_EQ(app.GetUpdateCount(), 1);
        EXPECT_TRUE(app.clock.sleeps.empty());
        EXPECT_EQ(app.clock.now, start);
        if (variable) {
            EXPECT_EQ(app.GetCurrentFrameLength(), 16);
        }
    }
}

struct Tracked {
    explicit Tracked(bool* flag) : flag(flag) {}
    virtual ~Tracked() { *flag = true; }
    bool* flag;
};

TEST(SafeDelete, NestedStepDeletesOnlyItsOwnObjects) {
    TestApp app;
    app.variable_step_ = false;
    app.Init();
    bool outer_deleted = false, inner_deleted = false;
    bool outer_alive_after_nested = false, inner_deleted_after_nested = false;
    int calls = 0;
    app.on_update = [&] {
        if (++calls == 1) {
            app.SafeDelete(new Tracked(&outer_deleted));
            bool updated = false;
            app.clock.now += 10;
            app.UpdateAppStep(updated);  // a nested step, as a modal loop makes
            outer_alive_after_nested = !outer_deleted;
            inner_deleted_after_nested = inner_deleted;
        } else if (calls == 2) {
            app.SafeDelete(new Tracked(&inner_deleted));
        }
    };
    while (calls == 0) app.UpdateApp();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(outer_alive_after_nested);
    EXPECT_TRUE(inner_deleted_after_nested);
    EXPECT_TRUE(outer_deleted);
}

TEST(Shutdown, SecondCallDoesNothingAndStepsAreRefused) {
    TestApp app;
    app.registry_key_ = "Maker\\Game";
    app.Init();
    app.Shutdown();
    std::size_t writes = app.store.writes.size();
    app.Shutdown();
    EXPECT_EQ(app.store.writes.size(), writes);
    bool updated = true;
    EXPECT_FALSE(app.UpdateAppStep(updated));
    EXPECT_FALSE(updated);
    EXPECT_FALSE(app.UpdateApp());
}

TEST(StartAndStop, RunsUntilTheWindowClosesAfterNFrames) {
    TestApp app;
    app.variable_step_ = false;
    app.Init();
    app.on_update = [&] {
        if (app.GetUpdateCount() == 25) app.windows.post_message({app.GetMainWindow(), platform::WM_CLOSE, 0, 0});
    };
    app.Start();
    EXPECT_TRUE(app.IsShutDown());
    EXPECT_FALSE(app.IsLoopRunning());
    EXPECT_EQ(app.GetUpdateCount(), 25);
    EXPECT_FALSE(app.windows.shown);
}

}  // namespace

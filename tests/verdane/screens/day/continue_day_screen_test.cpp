// The end-of-day panel: every way of answering in one frame leaves the farm once and pops
// the panel and the game screen; a shut-down while it shows leaves the farm, one after it
// has gone does not; without a running game nothing is left.
#include "verdane/screens/day/continue_day_screen.h"

#include <gtest/gtest.h>

#include "verdane/screens/fakes.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::ContinueDayScreen;

class Counted : public kolta::verdane::VDBasicScreen {
public:
    Counted(kolta::screens::ScreenSystem* system, const std::string& name)
        : VDBasicScreen(system, "root/" + name, name) {}
    void on_focus() override {
        VDBasicScreen::on_focus();
        ++tops;
    }
    int tops = 0;
};

class ContinueDayScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><continue_day_screen><cancel position="400; 300" dimensions="200; 60"/>)"
                   R"(</continue_day_screen></root>)",
                   "<root/>", R"(<root><button><cancel_day label="Next day"/></button></root>)");
        town = std::make_shared<Counted>(&system(), "town");
        game_screen = std::make_shared<Counted>(&system(), "game_screen");
        system().push(town);
        frame();
        system().push(game_screen);
        frame();
    }
    std::shared_ptr<ContinueDayScreen> show() {
        auto panel = std::make_shared<ContinueDayScreen>(host());
        system().push_over(panel);
        run(0.3f);
        return panel;
    }
    std::shared_ptr<Counted> town, game_screen;
};

TEST_F(ContinueDayScreenTest, ButtonEscapeAndEnterInOneFrameLeaveOnceAndPopTwo) {
    game();
    auto panel = show();
    make_clickable(panel->cancel_button(), 200, 60);
    const int tops = town->tops;
    click(500, 330);
    key(27);
    key(13);
    frame();
    EXPECT_EQ(fake_host().farm_leaves, 1);
    frames(3);
    EXPECT_EQ(fake_host().farm_leaves, 1);
    EXPECT_EQ(top_name(), "town");
    EXPECT_EQ(system().screens().size(), 1u);
    EXPECT_EQ(town->tops, tops + 1);
}

TEST_F(ContinueDayScreenTest, AShutDownWhileItShowsLeavesTheFarmAndAfterItIsGoneDoesNot) {
    game();
    auto panel = show();
    fake_host().shut_down();
    EXPECT_EQ(fake_host().farm_leaves, 1);
    key(13);
    frames(3);
    ASSERT_EQ(fake_host().farm_leaves, 2);
    panel.reset();
    EXPECT_EQ(fake_host().callbacks.size(), 0u);
    fake_host().shut_down();
    EXPECT_EQ(fake_host().farm_leaves, 2);
}

TEST_F(ContinueDayScreenTest, WithoutARunningGameTheShutDownLeavesNothing) {
    auto panel = show();
    ASSERT_EQ(fake_host().game(), nullptr);
    EXPECT_NO_THROW(fake_host().shut_down());
    EXPECT_NO_THROW(panel->on_escape());
    EXPECT_NO_THROW(frames(2));
}

}  // namespace

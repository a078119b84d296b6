// The pause notice: it grows out of the window's centre, swallows keys, goes on a release
// of the mouse button or the space bar, and clears the focus-lost flag before it closes.
#include "verdane/screens/day/pause_screen.h"

#include <gtest/gtest.h>

#include "verdane/screens/fakes.h"

namespace {

using kolta::verdane::PauseScreen;

// The game screen's part: it counts the keys and clicks that reach it.
class Below : public kolta::verdane::VDBasicScreen {
public:
    explicit Below(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/below", "below") {
        control().set_dimensions({1024, 768});
    }
    void on_escape() override { ++keys; }
    void on_select_press() override { ++clicks; }
    int keys = 0;
    int clicks = 0;
};

class PauseScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        below = std::make_shared<Below>(&system());
        system().push(below);
        frame();
        fake_host().set_focus_lost(true);
        pause = std::make_shared<PauseScreen>(host());
        system().push_over(pause);
        run(0.3f);
        ASSERT_EQ(top_name(), "pause_screen");
    }
    std::shared_ptr<Below> below;
    std::shared_ptr<PauseScreen> pause;
};

TEST_F(PauseScreenTest, ItGrowsFromTheCentreWithoutTheFade) {
    EXPECT_TRUE(pause->shown_without_fade());
    auto fresh = std::make_shared<PauseScreen>(host());
    EXPECT_EQ(fresh->make_open_effect(), &fresh->effect());
    EXPECT_FALSE(fresh->effect().closing());
    EXPECT_EQ(fresh->effect().target().width, 1024);
    EXPECT_EQ(fresh->make_close_effect(), &fresh->effect());
    EXPECT_TRUE(fresh->effect().closing());
    EXPECT_TRUE(pause->control().is_visible());
}

TEST_F(PauseScreenTest, OtherKeysAreSwallowed) {
    for (const int code : {27, 13, 65}) key(code);
    run(0.5f);
    EXPECT_EQ(top_name(), "pause_screen");
    EXPECT_EQ(below->keys, 0);
    EXPECT_TRUE(fake_host().focus_lost());
}

TEST_F(PauseScreenTest, AReleaseDismissesAPressAloneDoesNot) {
    press(900, 700);
    run(0.5f);
    EXPECT_EQ(top_name(), "pause_screen");
    EXPECT_TRUE(fake_host().focus_lost());
    release(900, 700);
    EXPECT_FALSE(fake_host().focus_lost()) << "cleared before the close starts";
    EXPECT_TRUE(pause->effect().closing());
    run(0.2f);
    EXPECT_EQ(top_name(), "pause_screen") << "still shrinking";
    run(0.1f);
    EXPECT_EQ(top_name(), "below");
    EXPECT_EQ(below->clicks, 0);
}

TEST_F(PauseScreenTest, TheSpaceBarDismisses) {
    key(32);
    EXPECT_FALSE(fake_host().focus_lost());
    run(0.4f);
    EXPECT_EQ(top_name(), "below");
}

}  // namespace

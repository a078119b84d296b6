// The farm screen base: the name, push shown at once, push over fading in over half a
// second, the opener's on-top step once after a dialog leaves, the farm loading screen.
#include "verdane/screens/base/vd_basic_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/screens/screen_control.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/base/loading_screen.h"
#include "verdane/game/app/fader_effect.h"

namespace {

using kolta::verdane::FaderControlVisibilityChangeEffect;
using kolta::verdane::VDBasicScreen;

// A full-window screen painted in one colour, counting its turns on top.
class PaintedScreen : public VDBasicScreen {
public:
    PaintedScreen(kolta::screens::ScreenSystem* system, const std::string& name, Fw::Color color)
        : VDBasicScreen(system, "root/" + name, name), color_(color) {
        control().set_dimensions({1024, 768});
    }
    void draw(Fw::Graphics* g) override {
        g->SetColor(color_);
        g->FillRect(0, 0, 1024, 768);
    }
    void on_focus() override {
        VDBasicScreen::on_focus();
        ++tops;
    }
    void on_escape() override { ++escapes; }
    void on_select_press() override { ++presses; }
    int tops = 0;
    int escapes = 0;
    int presses = 0;

private:
    Fw::Color color_;
};

class VDBasicScreenTest : public screens_test::FarmScreenTest {
protected:
    std::shared_ptr<PaintedScreen> painted(const std::string& name, Fw::Color color) {
        return std::make_shared<PaintedScreen>(&system(), name, color);
    }
    // The red channel of the window's centre.
    int red_at_centre() {
        auto image = picture();
        return static_cast<int>((pixel(*image, 512, 384) >> 16) & 0xFF);
    }
};

TEST_F(VDBasicScreenTest, TheScreenIsNamedAndStartsHiddenWithTheFade) {
    auto screen = painted("probe", Fw::Color(255, 0, 0));
    EXPECT_EQ(screen->name(), "probe");
    EXPECT_EQ(screen->get_skin_path(), "root/probe");
    EXPECT_FALSE(screen->control().is_visible());
    EXPECT_NE(screen->control().get_visibility_effect(), nullptr);
    EXPECT_FALSE(screen->shown_without_fade());
}

TEST_F(VDBasicScreenTest, APushedScreenIsOpaqueInTheFirstFrame) {
    auto screen = painted("probe", Fw::Color(255, 0, 0));
    system().push(screen);
    frame();
    EXPECT_TRUE(screen->shown_without_fade());
    EXPECT_EQ(screen->control().get_visibility_effect(), nullptr);
    EXPECT_EQ(red_at_centre(), 255);
}

TEST_F(VDBasicScreenTest, AScreenPushedOverFadesInOverHalfASecond) {
    system().push(painted("below", Fw::Color(0, 0, 0)));
    frame();
    auto dialog = painted("dialog", Fw::Color(255, 0, 0));
    system().push_over(dialog);
    frame();
    // The fade draws a render-target picture, which stays empty without a device: its
    // opacity is read from the effect.
    auto* fade = dynamic_cast<FaderControlVisibilityChangeEffect*>(dialog->control().get_visibility_effect().get());
    ASSERT_NE(fade, nullptr);
    EXPECT_NEAR(fade->alpha(), 0.02f, 1e-4f) << "transparent at the start";
    EXPECT_NE(red_at_centre(), 255);
    run(0.24f);
    EXPECT_NEAR(fade->alpha(), 0.5f, 1e-3f);
    EXPECT_TRUE(dialog->control().has_running_visibility_effect());
    run(0.26f);  // half a second of frames, and the one that sees the sum reach 1
    EXPECT_FALSE(dialog->control().has_running_visibility_effect());
    EXPECT_EQ(red_at_centre(), 255);
    EXPECT_TRUE(dialog->control().is_visible());
}

TEST_F(VDBasicScreenTest, ShowWithoutFadeInTheConstructorShowsADialogAtOnce) {
    system().push(painted("below", Fw::Color(0, 0, 0)));
    frame();
    auto dialog = painted("dialog", Fw::Color(255, 0, 0));
    dialog->show_without_fade(true);
    system().push_over(dialog);
    frame();
    EXPECT_EQ(red_at_centre(), 255);
}

TEST_F(VDBasicScreenTest, APoppedDialogGivesTheOpenerItsTurnOnTopOnceAndLeavesItShown) {
    auto opener = painted("opener", Fw::Color(0, 0, 255));
    system().push(opener);
    frame();
    ASSERT_EQ(opener->tops, 1);
    auto dialog = painted("dialog", Fw::Color(255, 0, 0));
    system().push_over(dialog);
    run(0.6f);
    EXPECT_TRUE(opener->control().is_visible()) << "a dialog leaves the screen below shown";
    EXPECT_EQ(opener->tops, 1);
    system().pop();
    frames(3);
    EXPECT_EQ(opener->tops, 2);
    EXPECT_EQ(top_name(), "opener");
    EXPECT_TRUE(opener->control().is_visible());
}

TEST_F(VDBasicScreenTest, KeysAndClicksReachTheTopScreenOnly) {
    auto below = painted("below", Fw::Color(0, 0, 0));
    system().push(below);
    frame();
    auto dialog = painted("dialog", Fw::Color(255, 0, 0));
    system().push_over(dialog);
    // The click comes once the dialog could be seen.
    frames(3);
    key(27);
    click(100, 100);
    frame();
    EXPECT_EQ(dialog->escapes, 1);
    EXPECT_EQ(dialog->presses, 1);
    EXPECT_EQ(below->escapes + below->presses, 0);
    farm_fakes::FakeGame& running = game();
    EXPECT_EQ(fake_host().game(), &running) << "the harness's game is the host's";
}

TEST_F(VDBasicScreenTest, TheLoadingScreenIsTheFarms) {
    auto screen = painted("probe", Fw::Color(255, 0, 0));
    EXPECT_NE(std::dynamic_pointer_cast<kolta::verdane::LoadingScreen>(screen->make_loading_screen()), nullptr);
}

}  // namespace

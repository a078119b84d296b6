#include "kolta/fw/gui/screens/screen_control.h"

#include <gtest/gtest.h>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/fakes.h"

namespace {

using kolta::fw::BasicScreen;
using kolta::screens::ScreenSystem;

class Screen : public BasicScreen {
public:
    void on_enter() override { log += "enter;"; }
    void on_escape() override { log += "escape;"; }
    void on_select_press() override { log += "select;"; }
    void draw(Fw::Graphics*) override { log += "draw;"; }
    std::string log;
};

struct ScreenControlTest : ::testing::Test {
    ScreenSystem stack;
    std::shared_ptr<Screen> below = std::make_shared<Screen>();
    std::shared_ptr<Screen> top = std::make_shared<Screen>();
    kolta::fw::Input input;
    kolta::fw::Control other;

    void push_both(bool over) {
        stack.push(below);
        if (over) stack.push_over(top);
        else stack.push(top);
        stack.calculate();
    }
};

TEST_F(ScreenControlTest, TheTopScreenActsOnWhatNoControlHandled) {
    push_both(false);
    kolta::fw::KeyPressEvent enter(input, 13), escape(input, 27), other_key(input, 65);
    kolta::fw::SelectPressEvent press(input);
    for (const kolta::fw::events::Event* event :
         std::initializer_list<const kolta::fw::events::Event*>{&enter, &escape, &other_key, &press}) {
        EXPECT_TRUE(top->control().vote(*event));
        EXPECT_TRUE(top->control().handle(*event));
    }
    EXPECT_EQ(top->log, "enter;escape;select;");
    kolta::fw::KeyPressEvent handled(input, 13);
    handled.set_processed_by(&other);
    EXPECT_TRUE(top->control().handle(handled));
    EXPECT_EQ(top->log, "enter;escape;select;");
    // A covered screen is not shown: it handles nothing.
    EXPECT_FALSE(below->control().handle(enter));
    EXPECT_EQ(below->log, "");
}

TEST_F(ScreenControlTest, AnOverlayMarksEveryEventHandled) {
    push_both(true);
    kolta::fw::KeyReleaseEvent release(input, 27);
    release.set_processed_by(&other);
    EXPECT_TRUE(top->control().handle(release));
    EXPECT_FALSE(below->control().handle(release));
    EXPECT_EQ(top->log, "");
}

TEST_F(ScreenControlTest, HeatMapPointsCarryTheGameAreaOffset) {
    Fw::FwAppBase app;
    app.width_ = 1024;
    app.height_ = 768;
    app.window_width_override_ = 1124;
    app.window_height_override_ = 788;
    gui_test::RecordingStatistics statistics;
    push_both(false);
    input.set_cursor_position({10, 20});
    kolta::fw::SelectPressEvent press(input);
    top->control().vote(press);
    EXPECT_TRUE(statistics.posted.empty());
    top->control().set_heatmap("G", "L");
    below->control().set_heatmap("G", "below");
    top->control().vote(press);
    below->control().vote(press);
    top->control().vote(kolta::fw::KeyPressEvent(input, 13));
    EXPECT_EQ(statistics.posted, (std::vector<std::string>{"#heatmap&group=G&location=L&x=60&y=30"}));
}

TEST_F(ScreenControlTest, ABackgroundOfAnotherSizeIsStretched) {
    push_both(false);
    auto background = std::make_shared<Fw::MemoryImage>();
    background->Create(2, 2);
    uint32_t* bits = background->GetBits();
    for (int i = 0; i < 4; ++i) bits[i] = 0xFF0000FFu;
    background->OnBitsChanged();
    top->control().set_background_image(background);
    top->control().set_dimensions({4, 4});
    Fw::MemoryImage target;
    target.Create(4, 4);
    Fw::Graphics g(&target);
    top->control().on_draw(&g);
    EXPECT_EQ(target.GetBits()[15] & 0xFFFFFF00u, 0xFF000000u);
    EXPECT_GE(target.GetBits()[15] & 0xFFu, 0xFEu);
    EXPECT_EQ(top->log, "draw;");
}

TEST(ScreenControl, CentringUsesTheScreenDimensions) {
    kolta::fw::set_screen_dimensions(1024, 768);
    BasicScreen screen;
    screen.control().set_dimensions({200, 100});
    screen.control().set_centered(true);
    EXPECT_EQ(screen.control().get_position(), kolta::math::Point2<int>(412, 334));
    EXPECT_TRUE(screen.control().is_centered());
}

}  // namespace

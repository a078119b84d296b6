#include "verdane/widgets/capacity_count_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/screens/screen_system.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::ChangeCapacityCountControl;

// The panel's children shown, in the order background, button, not-enough-money
// button, text, icon ('B', 'b', 'n', 't', 'i'; '-' hidden).
std::string shown(ChangeCapacityCountControl& panel) {
    std::string out;
    out += panel.background().is_visible() ? 'B' : '-';
    out += panel.button().is_visible() ? 'b' : '-';
    out += panel.button_not_enjoy_money().is_visible() ? 'n' : '-';
    out += panel.text().is_visible() ? 't' : '-';
    out += panel.icon().is_visible() ? 'i' : '-';
    return out;
}

class CountControl : public ::testing::Test {
protected:
    explicit CountControl(const std::string& hide_time = "1")
        : scratch_("widgets_count"),
          databases_(scratch_,
                     "<root><water><info_count_control dimensions='80; 40'><button spots='image'>"
                     "<spots><image normal_image='data/buy'/></spots></button>"
                     "<button_not_enjoy_money spots='image'><spots><image normal_image='data/buy'/></spots>"
                     "</button_not_enjoy_money></info_count_control></water></root>",
                     "<root><water><info_count_control><holder_bg path='data/back'/><icon path='data/drop'/>"
                     "</info_count_control></water></root>"),
          skins_(scratch_, "<root/>", "<root/>",
                 "<root><common><in_game_progress hide_time=\"" + hide_time + "\"/></common></root>") {
        resources_.images["data/buy"] = a3d_test::solid_image(30, 20, 0xFF00FF00u);
        resources_.images["data/back"] = a3d_test::solid_image(40, 24, 0xFF808080u);
        resources_.images["data/drop"] = a3d_test::solid_image(8, 8, 0xFF0000FFu);
        screens_.push(screen_);
        screens_.calculate();
        panel = std::make_unique<ChangeCapacityCountControl>("root/water", resources_.manager());
        screen_->control().add_child(*panel);
    }

    // Updates the panel by the seconds; the screen's control tree is not running here.
    void update(float seconds) { panel->on_update(seconds); }

    std::unique_ptr<ChangeCapacityCountControl> panel;
    kolta::screens::ScreenSystem screens_;
    std::shared_ptr<kolta::fw::BasicScreen> screen_ = std::make_shared<kolta::fw::BasicScreen>();
    widgets_test::Resources resources_;

private:
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;
};

TEST_F(CountControl, EachModeShowsItsChildren) {
    EXPECT_EQ(shown(*panel), "-----");
    EXPECT_EQ(panel->background().get_dimensions(), (kolta::math::Dimensions2<int>{40, 24})) << "sized to its picture";
    struct Case {
        int mode;
        bool short_of_money;
        const char* children;
    };
    const Case cases[] = {{1, false, "-b-t-"}, {2, false, "B--ti"}, {0, false, "-----"}, {1, true, "--nt-"},
                          {3, false, "-----"}, {7, false, "-----"}};
    for (const Case& c : cases) {
        panel->set_not_enough_money(c.short_of_money);
        panel->set_mode(c.mode);
        EXPECT_EQ(panel->get_mode(), c.mode);
        EXPECT_EQ(shown(*panel), c.children) << "mode " << c.mode;
    }
}

TEST_F(CountControl, TheButtonsFollowTheMoneyUnlessDisabled) {
    panel->set_mode(1);
    panel->set_not_enough_money(true);
    update(0.01f);
    EXPECT_EQ(shown(*panel), "--nt-");
    panel->disable_buttons();
    update(0.01f);
    EXPECT_EQ(shown(*panel), "-b-t-") << "a disabled buy button shows even when money is short";
    panel->enable_buttons();
    panel->set_not_enough_money(false);
    update(0.01f);
    EXPECT_EQ(shown(*panel), "-b-t-");
}

TEST_F(CountControl, TheFadeEndsOneUpdateAfterItsTimerReachesZero) {
    panel->set_mode(1);
    panel->start_hide();
    EXPECT_EQ(panel->get_mode(), 3);
    EXPECT_TRUE(panel->is_fading());
    EXPECT_EQ(shown(*panel), "-----");
    update(0.5f);
    // The picture of the panel as it was, at half its opacity.
    Fw::MemoryImage target;
    target.Create(80, 40);
    target.ClearBits();
    {
        Fw::Graphics g(&target);
        panel->on_draw(&g);
    }
    const Fw::Color faded = target.get_pixel(5, 5);
    EXPECT_GT(faded.mGreen, 0);
    EXPECT_LT(faded.mAlpha, 255);
    update(0.5f);
    EXPECT_FLOAT_EQ(panel->fade_left(), 0.0f);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_EQ(panel->get_mode(), 3);
    update(0.01f);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_FALSE(panel->is_fading());
    EXPECT_EQ(panel->get_mode(), 1);
    panel->show();
    EXPECT_EQ(shown(*panel), "-b-t-");
}

TEST_F(CountControl, ASecondHideDuringAFadeKeepsTheModeToComeBackTo) {
    panel->set_mode(2);
    panel->start_hide();
    update(0.3f);
    panel->start_hide();
    EXPECT_FLOAT_EQ(panel->fade_left(), 1.0f) << "the fade starts again";
    panel->show();
    EXPECT_EQ(panel->get_mode(), 2);
    EXPECT_EQ(shown(*panel), "B--ti");
    update(2.0f);
    update(0.01f);
    EXPECT_TRUE(panel->is_visible()) << "the fade's time runs out without hiding a shown panel";
}

TEST_F(CountControl, WithoutAParentAHideOnlyDropsThePicture) {
    ChangeCapacityCountControl loose("root/water");
    loose.set_mode(1);
    loose.start_hide();
    EXPECT_EQ(loose.get_mode(), 1);
    EXPECT_FALSE(loose.is_fading());
}

TEST_F(CountControl, APanelUnderAnotherScreenHidesAndComesBackWithItsMode) {
    panel->set_mode(2);
    update(0.01f);
    screens_.push_over(std::make_shared<kolta::fw::BasicScreen>());
    screens_.calculate();
    update(0.01f);
    EXPECT_FALSE(panel->is_visible());
    screens_.pop();
    screens_.calculate();
    update(0.01f);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_EQ(panel->get_mode(), 2);
}

TEST_F(CountControl, TheSameValueTextLeavesTheTextControlAlone) {
    panel->set_value_text(L"3 / 10");
    auto& spot = *panel->text().text_spot().spot();
    EXPECT_EQ(spot.get_text(), L"3 / 10");
    spot.set_text(L"edited");
    panel->set_value_text(L"3 / 10");
    EXPECT_EQ(spot.get_text(), L"edited");
}

// The children are put in their order once: a child moved marks the screen for drawing,
// and a move on every update kept a storage's panel, and the shop at rest under it,
// drawing every frame.
TEST_F(CountControl, UpdatesThatChangeNothingMoveNoChild) {
    class Counting : public ChangeCapacityCountControl {
    public:
        using ChangeCapacityCountControl::ChangeCapacityCountControl;
        void on_child_attached() override { ++attached; }
        int attached = 0;
    };
    Counting counting("root/water", resources_.manager());
    screen_->control().add_child(counting);
    counting.set_mode(1);
    counting.on_update(0.01f);
    const int ordered = counting.attached;
    EXPECT_EQ(ordered, 5) << "each child once, from the background up";
    for (int i = 0; i < 10; ++i) counting.on_update(0.01f);
    EXPECT_EQ(counting.attached, ordered);
    EXPECT_EQ(shown(counting), "-b-t-");
}

class InstantCountControl : public CountControl {
protected:
    InstantCountControl() : CountControl("0") {}
};

TEST_F(InstantCountControl, NoHideTimeEndsTheFadeAtOnce) {
    panel->set_mode(1);
    panel->start_hide();
    EXPECT_FALSE(panel->is_visible());
    EXPECT_FALSE(panel->is_fading());
    EXPECT_EQ(panel->get_mode(), 1);
    panel->show();
    EXPECT_EQ(shown(*panel), "-b-t-");
}

}  // namespace

#include "verdane/samples/test_screen/screens_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/screens/grm_loading_screen.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/screens/screen_effect_control.h"
#include "kolta/screens/screen_system.h"

namespace {

using kolta::fw::BasicScreen;
using kolta::verdane::ScreensPanel;

// The panel over skins of the two sample screens, with scripted group loading and a
// recording statistics sink.
struct ScreensPanelTest : ::testing::Test {
    gui_test::Scratch scratch{"screens"};
    gui_test::PropertyDatabases databases{
        scratch, "<root/>",
        "<root><sample_meadow position=\"0; 0\" dimensions=\"320; 240\"/>"
        "<sample_pond position=\"0; 0\" dimensions=\"320; 240\"/></root>"};
    gui_test::Skins skins{scratch, "<root/>",
                          "<root><sample_meadow><caption>Meadow</caption></sample_meadow></root>", "<root/>"};
    gui_test::ScriptedGroupLoading loading;
    gui_test::RecordingStatistics statistics;
    ScreensPanel panel;

    BasicScreen& top() { return dynamic_cast<BasicScreen&>(*panel.stack().top()); }
    bool shows(BasicScreen& screen) { return panel.HasWidget(screen.control().get_widget()); }
    // Runs the top screen's effect past its end, then steps the panel.
    void finish_effect() {
        top().effect_control().on_update(1.0f);
        panel.step(0.01f);
    }
};

TEST_F(ScreensPanelTest, AScreenOpensClosesAtAClickAndTheNextWaitsForItsGroup) {
    panel.step(0);
    ASSERT_EQ(panel.stack().screens().size(), 1u);
    BasicScreen* meadow = &top();
    EXPECT_EQ(meadow->get_skin_path(), ScreensPanel::kMeadow);
    EXPECT_TRUE(shows(*meadow));
    EXPECT_FALSE(meadow->control().is_visible());  // the open effect covers it

    finish_effect();
    EXPECT_TRUE(meadow->control().is_visible());
    EXPECT_TRUE(meadow->control().is_active());

    meadow->control().get_widget()->MouseDown(10, 20, 0, 1);
    ASSERT_EQ(statistics.posted.size(), 1u);
    EXPECT_EQ(statistics.posted[0], "#heatmap&group=test_screen&location=root/sample_meadow&x=10&y=20");
    EXPECT_FALSE(meadow->control().is_visible());  // the close effect runs

    finish_effect();
    EXPECT_TRUE(panel.stack().is_empty());
    EXPECT_TRUE(panel.GetWidgets().empty());

    // The pond names its resource group: a loading screen waits for it and goes.
    panel.step(0);
    EXPECT_EQ(panel.screens_pushed(), 2);
    EXPECT_EQ(top().get_skin_path(), ScreensPanel::kPond);
    EXPECT_EQ(panel.stack().screens().size(), 1u);
    EXPECT_NE(std::find(loading.calls.begin(), loading.calls.end(), "wait root/sample_pond"), loading.calls.end());
    EXPECT_EQ(loading.calls.front(), "push root/sample_pond");
}

// A sample screen's fade draws over the whole game area but takes only the presses in the
// panel's cell, and only while the panel shows: the window's keys (the test screen's page
// keys) and the other panels' presses go on while it plays.
TEST_F(ScreensPanelTest, AFadeTakesOnlyThePressesInTheShownPanelsCell) {
    panel.Resize(100, 50, 320, 240);
    panel.step(0);
    kolta::fw::ScreenEffectControl& fade = top().effect_control();
    ASSERT_FALSE(top().control().is_visible()) << "the open effect plays";
    kolta::fw::Input input;
    const auto press_at = [&](int x, int y) {
        input.set_cursor_position({x, y});
        return fade.vote(kolta::fw::SelectPressEvent(input));
    };
    EXPECT_FALSE(fade.vote(kolta::fw::KeyPressEvent(input, 34)));
    EXPECT_TRUE(press_at(110, 60));
    EXPECT_FALSE(press_at(90, 60));
    EXPECT_FALSE(press_at(110, 300));
    panel.mVisible = false;
    EXPECT_FALSE(press_at(110, 60)) << "a hidden panel's fade takes nothing";
}

TEST_F(ScreensPanelTest, AnOpenScreenClosesByItselfAfterItsTime) {
    panel.step(0);
    finish_effect();
    for (float shown = 0; shown < ScreensPanel::kShowSeconds + 0.5f; shown += 0.5f) panel.step(0.5f);
    EXPECT_FALSE(top().control().is_visible());
    finish_effect();
    panel.step(0);
    EXPECT_EQ(top().get_skin_path(), ScreensPanel::kPond);
    EXPECT_TRUE(statistics.posted.empty());
}

}  // namespace

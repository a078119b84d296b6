#include "kolta/fw/gui/controls/scrollable_panel.h"

#include <gtest/gtest.h>

namespace {

using kolta::fw::ScrollablePanel;

struct ScrollPanel : ::testing::Test {
    ScrollPanel() {
        panel.set_dimensions({100, 100});
        content.set_dimensions({100, 300});
        panel.use_default_images();
        panel.set_content(&content);
        panel.on_update(0);
    }
    int y() const { return content.get_position().y; }
    bool send(const kolta::fw::events::Event& event) { return panel.process_event(event); }

    kolta::fw::Input input;
    ScrollablePanel panel;
    kolta::fw::Control content;
};

TEST_F(ScrollPanel, BarsShowOnlyForContentLargerThanThePanel) {
    EXPECT_TRUE(panel.is_bar_visible(ScrollablePanel::vertical));
    EXPECT_FALSE(panel.is_bar_visible(ScrollablePanel::horizontal)) << "exactly as wide: no bar";
    EXPECT_EQ(panel.arrow(ScrollablePanel::down).get_position(), (kolta::math::Point2<int>{84, 84}));
    EXPECT_EQ(panel.thumb(ScrollablePanel::vertical).get_position(), (kolta::math::Point2<int>{84, 16}));
    content.set_dimensions({101, 300});
    panel.on_update(0);
    EXPECT_TRUE(panel.is_bar_visible(ScrollablePanel::horizontal)) << "one pixel wider";
}

TEST_F(ScrollPanel, HoldingAnArrowRepeatsAfterTheInitialDelay) {
    panel.arrow(ScrollablePanel::down).set_selected(true);
    panel.on_update(0.125f);
    EXPECT_EQ(y(), -20) << "one step at once";
    for (int i = 0; i < 3; ++i) panel.on_update(0.125f);
    EXPECT_EQ(y(), -20);
    panel.on_update(0.125f);
    EXPECT_EQ(y(), -60) << "two steps at 0.5 s";
    panel.on_update(0.125f);
    EXPECT_EQ(y(), -100) << "two more 0.1 s later";
    panel.arrow(ScrollablePanel::down).cancel_selection();
    panel.on_update(0.125f);
    panel.on_update(0.125f);
    EXPECT_EQ(y(), -100);
    panel.arrow(ScrollablePanel::up).set_selected(true);
    panel.on_update(0.125f);
    panel.arrow(ScrollablePanel::up).cancel_selection();
    panel.on_update(0.125f);
    EXPECT_EQ(y(), -80) << "released before the delay: exactly one step";
}

TEST_F(ScrollPanel, TheWheelScrollsByWholeNotchesAndAThumbDragStopsAtItsTrack) {
    panel.scroll(0, -2, true);
    input.set_cursor_position({50, 50});
    EXPECT_TRUE(send(kolta::fw::WheelEvent(input, 120)));
    EXPECT_EQ(y(), -20);
    send(kolta::fw::WheelEvent(input, 100));
    EXPECT_EQ(y(), -20) << "less than a notch";

    const kolta::math::Point2<int> thumb = panel.thumb(ScrollablePanel::vertical).get_absolute_position();
    input.set_cursor_position({thumb.x + 2, thumb.y + 2});
    send(kolta::fw::SelectPressEvent(input));
    input.set_cursor_position({thumb.x + 2, 1000});
    send(kolta::fw::PositionEvent(input, 0, 1000));
    EXPECT_EQ(panel.thumb(ScrollablePanel::vertical).get_position().y, 84 - 16);
    EXPECT_EQ(y(), -200);
    send(kolta::fw::SelectReleaseEvent(input));
    input.set_cursor_position({thumb.x + 2, 20});
    send(kolta::fw::PositionEvent(input, 0, -980));
    EXPECT_EQ(y(), -200) << "released: the thumb no longer follows";
}

TEST_F(ScrollPanel, ShorterContentSnapsBackAndATrackOfNoLengthMovesNothing) {
    panel.scroll(0, -3, true);
    content.set_dimensions({100, 50});
    panel.on_update(0);
    EXPECT_EQ(y(), 0);
    EXPECT_FALSE(panel.is_bar_visible(ScrollablePanel::vertical));

    ScrollablePanel tiny;
    kolta::fw::Control big;
    tiny.set_dimensions({10, 20});
    big.set_dimensions({10, 500});
    tiny.use_default_images();
    tiny.set_content(&big);
    tiny.on_update(0);
    const kolta::math::Point2<int> thumb = tiny.thumb(ScrollablePanel::vertical).get_absolute_position();
    input.set_cursor_position({thumb.x + 1, thumb.y + 1});
    tiny.process_event(kolta::fw::SelectPressEvent(input));
    input.set_cursor_position({thumb.x + 1, thumb.y + 30});
    tiny.process_event(kolta::fw::PositionEvent(input, 0, 30));
    EXPECT_EQ(big.get_position().y, 0);
}

}  // namespace

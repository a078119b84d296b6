#include "kolta/fw/gui/controls/scroll_bar.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

using kolta::fw::ScrollBarControl;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

// A vertical content of 300 in a view of 100, the view at (200, 0).
struct Content : ScrollBarControl::ScrollCallback {
    Point get_position() override { return offset; }
    Size get_dimensions() override { return size; }
    Size get_view_dimensions() override { return view; }
    void set_position(const Point& p) override { offset = p; }
    bool inside(const Point& p) override { return p.x >= 200 && p.x < 300 && p.y >= 0 && p.y < 100; }
    Point offset{0, 0};
    Size size{50, 300};
    Size view{100, 100};
};

struct VerticalBar : ::testing::Test {
    VerticalBar() {
        bar.set_default_images();
        bar.set_dimensions({16, 100});
        bar.set_callback(&content);
    }
    int offset() const { return content.offset.y; }

    kolta::fw::Input input;
    Content content;
    ScrollBarControl bar{ScrollBarControl::vertical};
};

TEST_F(VerticalBar, TheThumbShowsTheOffsetAndScrollsStayInsideTheContent) {
    EXPECT_EQ(bar.get_natural_dimensions(), (Size{16, 48}));
    EXPECT_EQ(bar.arrow(1).get_position(), (Point{0, 84}));
    content.offset = {0, -100};
    bar.refresh();
    EXPECT_EQ(bar.thumb().get_position(), (Point{0, 42}));

    bar.scroll_to(1000);
    EXPECT_EQ(offset(), -200);
    bar.scroll_to(-5);
    EXPECT_EQ(offset(), 0);
    bar.scroll_by(0, 1, true);
    EXPECT_EQ(offset(), 0) << "a step toward the start at the start is clamped";
    bar.scroll_by(0, -3, true);
    EXPECT_EQ(offset(), -60);

    content.size = {50, 80};
    bar.scroll_by(0, -1, true);
    EXPECT_EQ(offset(), 0);
    bar.refresh();
    EXPECT_EQ(bar.thumb().get_position(), (Point{0, 16})) << "short content: the thumb rests at the start";
}

TEST_F(VerticalBar, AHeldArrowStepsOnceThenTwiceAfterTheDelayThenTwiceEachInterval) {
    bar.arrow(1).set_selected(true);
    bar.on_update(0.01f);
    EXPECT_EQ(offset(), -20);
    for (int i = 0; i < 49; ++i) bar.on_update(0.01f);
    EXPECT_EQ(offset(), -20);
    bar.on_update(0.011f);
    EXPECT_EQ(offset(), -60) << "two steps at 0.5 s";
    for (int i = 0; i < 9; ++i) bar.on_update(0.01f);
    EXPECT_EQ(offset(), -60);
    bar.on_update(0.011f);
    EXPECT_EQ(offset(), -100) << "two more 0.1 s later";
    bar.arrow(1).set_selected(false);
    bar.on_update(0.5f);
    EXPECT_EQ(offset(), -100);
}

TEST_F(VerticalBar, TheWheelScrollsOverTheBarOrTheViewOnly) {
    content.offset = {0, -100};
    input.set_cursor_position({5, 50});
    kolta::fw::WheelEvent over_bar(input, 120);
    EXPECT_TRUE(bar.process_event(over_bar));
    EXPECT_EQ(offset(), -80);
    input.set_cursor_position({250, 50});
    kolta::fw::WheelEvent over_view(input, -120);
    EXPECT_TRUE(bar.process_event(over_view));
    EXPECT_EQ(offset(), -100);
    input.set_cursor_position({150, 150});
    kolta::fw::WheelEvent elsewhere(input, 120);
    EXPECT_FALSE(bar.process_event(elsewhere));
    EXPECT_EQ(offset(), -100);
}

TEST_F(VerticalBar, DraggingTheThumbPastTheArrowStopsThere) {
    bar.refresh();
    input.set_cursor_position({8, 20});
    kolta::fw::SelectPressEvent press(input);
    bar.process_event(press);
    input.set_cursor_position({8, 500});
    kolta::fw::PositionEvent move(input, 0, 0);
    bar.process_event(move);
    EXPECT_EQ(bar.thumb().get_position(), (Point{0, 68}));
    EXPECT_EQ(offset(), -200);
    kolta::fw::SelectReleaseEvent release(input);
    bar.process_event(release);
    input.set_cursor_position({8, 20});
    kolta::fw::PositionEvent back(input, 0, 0);
    bar.process_event(back);
    EXPECT_EQ(offset(), -200) << "released: the thumb no longer follows";
}

TEST(ScrollBarTest, WithoutACallbackNothingMovesAndAFullTrackDividesByNothing) {
    ScrollBarControl bar(ScrollBarControl::horizontal);
    bar.set_default_images();
    bar.set_dimensions({48, 16});
    bar.scroll_by(1, 0, true);
    bar.scroll_to(10);
    EXPECT_FALSE(bar.is_before_view_end(0));
    kolta::fw::Input input;
    kolta::fw::WheelEvent wheel(input, 120);
    EXPECT_FALSE(bar.process_event(wheel));

    // The thumb fills the space between the arrows: dragging it moves nothing.
    Content content;
    content.size = {300, 50};
    bar.set_callback(&content);
    input.set_cursor_position({20, 8});
    kolta::fw::SelectPressEvent press(input);
    bar.process_event(press);
    input.set_cursor_position({40, 8});
    kolta::fw::PositionEvent move(input, 0, 0);
    bar.process_event(move);
    EXPECT_EQ(content.offset, (Point{0, 0}));
    EXPECT_TRUE(bar.is_before_view_end(99));
    EXPECT_FALSE(bar.is_before_view_end(100));
}

}  // namespace

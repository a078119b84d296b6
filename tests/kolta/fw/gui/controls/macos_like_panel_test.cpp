#include "kolta/fw/gui/controls/macos_like_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"

namespace {

using kolta::fw::Control;
using kolta::fw::MacOSLikePanel;
using Point = kolta::math::Point2<int>;
using Size = kolta::math::Dimensions2<int>;

// A horizontal panel of the given size with n items of 30 x 30 and the defaults.
struct Strip {
    Strip(int width, int height, int n) {
        panel.set_dimensions({width, height});
        for (int i = 0; i < n; ++i) {
            items.push_back(std::make_unique<Control>());
            items.back()->set_dimensions({30, 30});
            panel.add_control(*items.back());
        }
    }
    void move_to(int x, int y, Control* processed_by = nullptr) {
        input.set_cursor_position({x, y});
        kolta::fw::PositionEvent moved(input, 0, 0);
        if (processed_by) moved.set_processed_by(processed_by);
        ASSERT_TRUE(panel.catch_event(moved));
        EXPECT_FALSE(panel.process_event(moved)) << "the controls below still get the move";
    }
    void settle() {
        for (int i = 0; i < 400; ++i) panel.on_update(0.016f);
    }
    Size size(int i) const { return items[i]->get_dimensions(); }
    Point at(int i) const { return items[i]->get_position(); }

    kolta::fw::Input input;
    MacOSLikePanel panel;
    std::vector<std::unique_ptr<Control>> items;
};

TEST(MacOSLikePanel, ItemsAtRestShareTheBottomEdgeAndAreCentredAlongTheStrip) {
    Strip strip(200, 50, 5);
    strip.panel.on_update(0.016f);
    // 30 + 0.5 across, 35 apart, (200 - 170) / 2 along, 50 - 30.5 across.
    EXPECT_EQ(strip.at(0), (Point{15, 20}));
    EXPECT_EQ(strip.size(0), (Size{30, 31}));
    EXPECT_EQ(strip.at(4), (Point{155, 20}));
    EXPECT_FLOAT_EQ(strip.panel.get_content_size().width, 170);
    EXPECT_FLOAT_EQ(strip.panel.get_content_offset().height, 19.5f);

    strip.panel.set_centered(true);
    strip.panel.on_update(0.016f);
    EXPECT_EQ(strip.at(0), (Point{15, 10})) << "centred wins over flipped";
}

// One item on a 300 x 50 strip rests with its centre at x 150; the reach is 160 pixels.
TEST(MacOSLikePanel, AnItemGrowsByItsDistanceToTheCursorAndShrinksWhenItLeaves) {
    struct Case {
        int cursor_x;
        Size grown;
    };
    for (const Case& c : {Case{190, {38, 38}}, Case{270, {30, 31}}, Case{150, {50, 50}}}) {
        Strip strip(300, 50, 1);
        strip.panel.on_update(0.016f);
        ASSERT_EQ(strip.at(0), (Point{135, 20}));
        strip.move_to(c.cursor_x, 25);
        strip.settle();
        EXPECT_EQ(strip.size(0), c.grown) << "cursor at " << c.cursor_x;

        strip.move_to(c.cursor_x, 80);
        strip.settle();
        EXPECT_EQ(strip.size(0), (Size{30, 31})) << "the cursor left the panel";
    }
}

TEST(MacOSLikePanel, GrownItemsSqueezeTheItemsAtRestIntoTheLength) {
    Strip strip(200, 50, 5);
    strip.panel.on_update(0.016f);
    strip.move_to(50, 25);
    strip.settle();
    const float end = strip.panel.get_content_size().width;
    EXPECT_LE(end, 200.5f);
    EXPECT_GT(strip.size(0).width, 30);
    EXPECT_LT(strip.size(4).width, 30) << "the far item at rest is squeezed";
}

TEST(MacOSLikePanel, AMoveAnotherControlProcessedChangesNothing) {
    Strip strip(300, 50, 1);
    strip.panel.on_update(0.016f);
    Control other;
    strip.move_to(150, 25, &other);
    strip.settle();
    EXPECT_EQ(strip.size(0), (Size{30, 31}));
}

TEST(MacOSLikePanel, AnEmptyPanelPlacesNothing) {
    MacOSLikePanel panel;
    panel.set_dimensions({200, 50});
    panel.on_update(0.016f);
    EXPECT_EQ(panel.controls_count(), 0);
    EXPECT_FLOAT_EQ(panel.get_content_size().width, 0);
    EXPECT_FLOAT_EQ(panel.get_content_size().height, 0);
    Control stranger;
    EXPECT_FLOAT_EQ(panel.get_control_rect(stranger).width, 0);
}

TEST(MacOSLikePanel, AVerticalPanelLaysItsItemsDownAColumn) {
    MacOSLikePanel panel;
    panel.set_panel_type(1);
    panel.set_dimensions({50, 200});
    std::vector<std::unique_ptr<Control>> items;
    for (int i = 0; i < 2; ++i) {
        items.push_back(std::make_unique<Control>());
        panel.add_control(*items.back());
    }
    panel.on_update(0.016f);
    // 30 x 30 each, 35 apart, centred along: (200 - 65) / 2; flipped: at the right edge.
    EXPECT_EQ(items[0]->get_position(), (Point{20, 68}));
    EXPECT_EQ(items[1]->get_position(), (Point{20, 103}));
    EXPECT_EQ(items[1]->get_dimensions(), (Size{30, 30}));
}

}  // namespace

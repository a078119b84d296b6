#include "kolta/fw/gui/controls/position_on_window_selecter.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/fakes.h"
#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "properties/properties.h"
#include "properties/property.h"

namespace {

using kolta::fw::PositionOnWindowPropertyValueSelecter;
using Point = kolta::math::Point2<int>;

class PickingApp : public Fw::FwAppBase {
public:
    PickingApp() {
        width_ = 1024;
        height_ = 768;
    }
};

class PositionPick : public ::testing::Test {
protected:
    void move(PositionOnWindowPropertyValueSelecter& selecter, Point at) {
        input_.set_cursor_position(at);
        ASSERT_NE(selecter.control(), nullptr);
        EXPECT_TRUE(selecter.control()->process_event(kolta::fw::PositionEvent(input_, 0, 0)));
    }
    void click(PositionOnWindowPropertyValueSelecter& selecter, Point at) {
        move(selecter, at);
        selecter.control()->process_event(kolta::fw::SelectPressEvent(input_));
    }
    void key(PositionOnWindowPropertyValueSelecter& selecter, int code) {
        selecter.control()->process_event(kolta::fw::KeyPressEvent(input_, code));
    }

    gui_test::Scratch scratch_{"position_pick"};
    gui_test::PropertyDatabases databases_{scratch_, "<root><lamp position=\"5; 6\"/></root>"};
    kolta::fw::Input input_;
};

TEST_F(PositionPick, AClickGivesThePlaceFromTheOrigin) {
    auto selecter = kolta::fw::make_position_on_window_selecter(Point{100, 50}, "", true);
    EXPECT_TRUE(selecter->is_cancelled());  // no pick runs
    EXPECT_EQ(selecter->selected_value(), "");
    selecter->start_select("7; 8");
    ASSERT_NE(selecter->control(), nullptr);
    EXPECT_EQ(selecter->control()->start(), (Point{7, 8}));
    EXPECT_FALSE(selecter->is_selected());
    EXPECT_FALSE(selecter->is_cancelled());
    EXPECT_EQ(selecter->selected_value(), "");
    click(*selecter, {130, 70});
    EXPECT_TRUE(selecter->is_selected());
    EXPECT_EQ(selecter->selected_value(), "30; 20");
    selecter->stop_select();
    EXPECT_EQ(selecter->control(), nullptr);
    EXPECT_FALSE(selecter->is_selected());
    EXPECT_EQ(selecter->selected_value(), "");
}

TEST_F(PositionPick, TheStartPointIsTheTextsFirstTwoIntegersElseTheOrigin) {
    struct Case {
        const char* text;
        Point start;
    };
    for (const Case& c : {Case{"10; 20", {10, 20}}, Case{"10;20;30", {10, 20}}, Case{"10", {0, 0}},
                          Case{"", {0, 0}}, Case{"abc", {0, 0}}}) {
        auto selecter = kolta::fw::make_position_on_window_selecter();
        selecter->start_select(c.text);
        EXPECT_EQ(selecter->control()->start(), c.start) << c.text;
        EXPECT_EQ(selecter->control()->cursor(), c.start) << c.text;
    }
}

TEST_F(PositionPick, MovesPreviewOnTheSetAndEscapeKeepsTheLastPreview) {
    int origin_calls = 0;
    auto selecter = kolta::fw::make_position_on_window_selecter(
        [&origin_calls] {
            ++origin_calls;
            return Point{10, 10};
        },
        "root/lamp", true);
    selecter->start_select("5; 6");
    kolta::properties::Properties* lamp = databases_.common()->properties("root/lamp");
    ASSERT_NE(lamp, nullptr);
    move(*selecter, {40, 30});
    EXPECT_EQ(lamp->property("position")->value(), "30; 20");
    move(*selecter, {41, 32});
    EXPECT_EQ(lamp->property("position")->value(), "31; 22");
    EXPECT_GT(origin_calls, 0);
    key(*selecter, 27);
    EXPECT_TRUE(selecter->is_cancelled());
    EXPECT_FALSE(selecter->is_selected());
    EXPECT_EQ(lamp->property("position")->value(), "31; 22");
}

TEST_F(PositionPick, APickShowsTheSystemPointerAndGivesTheCursorsBack) {
    PickingApp app;
    app.SetCustomCursorsEnabled(true);
    {
        auto selecter = kolta::fw::make_position_on_window_selecter();
        selecter->start_select("1; 2");
        EXPECT_FALSE(app.custom_cursors_);
        EXPECT_EQ(app.GetCursor(), 0);
        EXPECT_TRUE(app.GetWidgetManager()->HasWidget(selecter->control()->get_widget()));
        EXPECT_EQ(selecter->control()->get_dimensions(), (kolta::math::Dimensions2<int>{1024, 768}));
        // A new pick replaces the running one and keeps the setting saved before both.
        selecter->start_select("3; 4");
        EXPECT_FALSE(app.custom_cursors_);
        auto* control = selecter->control()->get_widget();
        selecter->stop_select();
        EXPECT_TRUE(app.custom_cursors_);
        EXPECT_FALSE(app.GetWidgetManager()->HasWidget(control));
        selecter->start_select("3; 4");
    }
    // The selecter going away ends its pick.
    EXPECT_TRUE(app.custom_cursors_);
}

}  // namespace

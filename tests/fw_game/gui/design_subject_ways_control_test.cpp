#include "fw_game/gui/design_subject_ways_control.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../fakes.h"
#include "kolta/fw/gui/controls/events.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::fw_game::gui::DesignSubjectWaysControl;
using kolta::fw_game::gui::SubjectPointsHolder;
using Point = kolta::math::Point2<int>;

constexpr const char* kId = "ways_editor_test_id";
constexpr const char* kPath = "root/ways/way";

class WaysEditor : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
        std::ofstream("ways.xml") << "<root><ways><way count=\"0\"/></ways></root>";
        selecter_.register_property_manager(kId, "ways.xml");
        network_ = std::make_shared<SubjectPointsHolder>(kPath, kId);
        a_ = network_->create_point({100, 100})->get_name();
        b_ = network_->create_point({300, 100})->get_name();
        c_ = network_->create_point({300, 300})->get_name();
        editor_ = std::make_unique<DesignSubjectWaysControl>(network_);
    }
    void TearDown() override {
        editor_.reset();
        network_.reset();
        selecter_.unregister_property_manager(kId);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    void move(Point at) {
        input_.set_cursor_position(at);
        EXPECT_TRUE(editor_->process_event(kolta::fw::PositionEvent(input_, 0, 0)));
    }
    void press(Point at) {
        move(at);
        editor_->process_event(kolta::fw::SelectPressEvent(input_));
    }
    void release() { editor_->process_event(kolta::fw::SelectReleaseEvent(input_)); }
    void click(Point at) {
        press(at);
        release();
    }
    void key_down(int key) { editor_->process_event(kolta::fw::KeyPressEvent(input_, key)); }
    void key_up(int key) { editor_->process_event(kolta::fw::KeyReleaseEvent(input_, key)); }
    Point at(const std::string& name) { return network_->find(name)->get_position(); }

    kolta::fw::PropertyManagerSelecter selecter_;
    std::shared_ptr<SubjectPointsHolder> network_;
    std::unique_ptr<DesignSubjectWaysControl> editor_;
    kolta::fw::Input input_;
    std::string a_, b_, c_;
};

TEST_F(WaysEditor, DragsMoveAPointOnlyBeyondTenPixels) {
    press({102, 103});
    EXPECT_EQ(editor_->selected(), a_);
    move({110, 103});
    EXPECT_EQ(at(a_), (Point{100, 100}));
    EXPECT_EQ(editor_->hovered(), a_);
    move({132, 103});
    release();
    EXPECT_EQ(at(a_), (Point{130, 100}));
    // The move reached the network's properties.
    SubjectPointsHolder reread(kPath, kId);
    EXPECT_EQ(reread.find(a_)->get_position(), (Point{130, 100}));
    // A press on empty space clears the selection; a later move drags nothing.
    press({700, 700});
    EXPECT_TRUE(editor_->selected().empty());
    move({720, 700});
    EXPECT_TRUE(editor_->hovered().empty());
}

TEST_F(WaysEditor, HoldingOneLinksAChain) {
    click(at(a_));
    key_down(49);
    EXPECT_EQ(editor_->mode(), DesignSubjectWaysControl::set_linked_point);
    click(at(b_));
    click(at(c_));
    EXPECT_TRUE(network_->is_linked(a_, b_));
    EXPECT_TRUE(network_->is_linked(b_, c_));
    EXPECT_FALSE(network_->is_linked(a_, c_));
    EXPECT_EQ(editor_->selected(), c_);
    key_up(49);
    EXPECT_EQ(editor_->mode(), DesignSubjectWaysControl::none);
}

TEST_F(WaysEditor, HoldingThreeInsertsAPointHalfway) {
    network_->link(a_, b_);
    click(at(a_));
    key_down(51);
    click(at(c_));  // not linked to A: nothing
    EXPECT_EQ(editor_->selected(), a_);
    click(at(b_));
    const std::string made = editor_->selected();
    ASSERT_NE(made, a_);
    EXPECT_EQ(at(made), (Point{200, 100}));
    EXPECT_FALSE(network_->is_linked(a_, b_));
    EXPECT_TRUE(network_->is_linked(a_, made));
    EXPECT_TRUE(network_->is_linked(made, b_));
    key_up(51);
}

TEST_F(WaysEditor, CreatesPointsOnlyOnEmptySpaceAndWarnsWithoutSelection) {
    std::vector<kolta::fw_game::gui::SubjectPointPtr> points;
    key_down(50);
    click(at(a_));
    network_->all_points(points);
    EXPECT_EQ(points.size(), 3u);
    click({600, 500});
    points.clear();
    network_->all_points(points);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NE(DesignSubjectWaysControl::point_at(*network_, {605, 495}), nullptr);
    EXPECT_TRUE(editor_->selected().empty());
    key_up(50);

    key_down(49);
    bool warning = false;
    EXPECT_EQ(editor_->help_text(&warning), "Point must be selected\n");
    EXPECT_TRUE(warning);
    click(at(b_));
    EXPECT_FALSE(network_->is_linked(a_, b_));
    key_up(49);
    EXPECT_EQ(editor_->help_text(&warning).rfind("1 - Set linked point", 0), 0u);
    EXPECT_FALSE(warning);
}

TEST_F(WaysEditor, ArrowsNudgeTheSelectedPoint) {
    key_down(39);
    EXPECT_EQ(at(a_), (Point{100, 100}));
    click(at(a_));
    key_down(39);
    key_down(40);
    EXPECT_EQ(at(a_), (Point{101, 101}));
    EXPECT_EQ(DesignSubjectWaysControl::point_at(*network_, {91, 91}), network_->find(a_));
    EXPECT_EQ(DesignSubjectWaysControl::point_at(*network_, {111, 100}), nullptr);
}

}  // namespace

#include "fw_game/gui/subject_way_mover.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../fakes.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::fw_game::gui::SubjectPointsHolder;
using kolta::fw_game::gui::SubjectWayMover;

constexpr const char* kId = "mover_test_id";
constexpr const char* kPath = "root/ways/way";

// A(0,0) - B(100,0) - C(100,100), and D(500,500) linked to nothing.
class WayMover : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
        std::ofstream("ways.xml") << "<root><ways><way count=\"0\"/></ways></root>";
        selecter_.register_property_manager(kId, "ways.xml");
        network_ = std::make_shared<SubjectPointsHolder>(kPath, kId);
        a_ = network_->create_point({0, 0})->get_name();
        b_ = network_->create_point({100, 0})->get_name();
        c_ = network_->create_point({100, 100})->get_name();
        d_ = network_->create_point({500, 500})->get_name();
        network_->link(a_, b_);
        network_->link(b_, c_);
        mover_.set_network(network_);
    }
    void TearDown() override {
        network_.reset();
        selecter_.unregister_property_manager(kId);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }

    kolta::fw::PropertyManagerSelecter selecter_;
    std::shared_ptr<SubjectPointsHolder> network_;
    SubjectWayMover mover_;
    std::string a_, b_, c_, d_;
};

TEST_F(WayMover, WalksPointByPointAtItsSpeedAndForgetsTheTargetOnArrival) {
    mover_.set_start(a_);
    mover_.set_target(c_);
    EXPECT_EQ(mover_.speed(), 100.0f);
    EXPECT_FALSE(mover_.finished());
    EXPECT_EQ(mover_.direction(), SubjectWayMover::right);
    mover_.update(0.5f);
    EXPECT_EQ(mover_.position(), (kolta::math::Point2<int>{50, 0}));
    mover_.update(0.5f);
    EXPECT_EQ(mover_.position(), (kolta::math::Point2<int>{100, 0}));
    EXPECT_EQ(mover_.current_point(), b_);
    EXPECT_FALSE(mover_.finished());
    EXPECT_EQ(mover_.direction(), SubjectWayMover::down);
    mover_.update(1.0f);
    EXPECT_EQ(mover_.position(), (kolta::math::Point2<int>{100, 100}));
    EXPECT_TRUE(mover_.finished());
    mover_.update(1.0f);
    EXPECT_EQ(mover_.position(), (kolta::math::Point2<int>{100, 100})) << "no target, no move";
}

TEST_F(WayMover, MeasuresTheWayToAPointAndAnswersMinusOneWithoutOne) {
    mover_.set_start(a_);
    EXPECT_FLOAT_EQ(mover_.length_to(c_), 200.0f);
    EXPECT_FLOAT_EQ(mover_.length_to(b_), 100.0f);
    EXPECT_FLOAT_EQ(mover_.length_to(a_), 0.0f);
    EXPECT_FLOAT_EQ(mover_.length_to(d_), -1.0f);
    EXPECT_FLOAT_EQ(mover_.length_to("point_99"), -1.0f);
    mover_.set_target(d_);
    EXPECT_TRUE(mover_.finished()) << "an unreachable target is no target";
}

TEST_F(WayMover, CapsItsSpeed) {
    mover_.set_speed(3000.0f);
    EXPECT_EQ(mover_.speed(), 2500.0f);
    mover_.set_speed(-5.0f);
    EXPECT_EQ(mover_.speed(), 0.0f);
}

TEST(WayMoverDirections, EightSectorsOnScreen) {
    using kolta::fw_game::gui::direction_of;
    struct Row {
        float dx, dy;
        SubjectWayMover::Direction expected;
    } rows[] = {{1, 0, SubjectWayMover::right},     {-1, 0, SubjectWayMover::left},
                {0, -1, SubjectWayMover::up},       {0, 1, SubjectWayMover::down},
                {1, -1, SubjectWayMover::up_right}, {-1, -1, SubjectWayMover::up_left},
                {1, 1, SubjectWayMover::down_right}, {-1, 1, SubjectWayMover::down_left},
                {10, 3, SubjectWayMover::right},    {0, 0, SubjectWayMover::right}};
    for (const auto& row : rows) EXPECT_EQ(direction_of(row.dx, row.dy), row.expected) << row.dx << "," << row.dy;
}

}  // namespace

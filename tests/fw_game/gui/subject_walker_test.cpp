#include "fw_game/gui/subject_walker.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../fakes.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::fw_game::gui::SubjectPointsHolder;
using kolta::fw_game::gui::SubjectWalker;
using Point = kolta::math::Point2<int>;

constexpr const char* kId = "walker_test_id";
constexpr const char* kPath = "root/ways/way";

class Walker : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
        std::ofstream("ways.xml") << "<root><ways><way count=\"0\"/></ways></root>";
        selecter_.register_property_manager(kId, "ways.xml");
        network_ = std::make_shared<SubjectPointsHolder>(kPath, kId);
    }
    void TearDown() override {
        network_.reset();
        selecter_.unregister_property_manager(kId);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    std::string add(Point at) { return network_->create_point(at)->get_name(); }

    kolta::fw::PropertyManagerSelecter selecter_;
    std::shared_ptr<SubjectPointsHolder> network_;
};

TEST_F(Walker, WalksASegmentAndStandsIdleOnArrival) {
    const std::string a = add({0, 0}), b = add({100, 0});
    network_->link(a, b);
    SubjectWalker walker(network_);
    EXPECT_TRUE(walker.is_idle());
    walker.set_target(a, true);
    EXPECT_EQ(walker.direction(), SubjectWalker::kStandingDirection);
    walker.set_target(b, false);
    walker.update(0.5f);
    EXPECT_EQ(walker.position(), (Point{50, 0}));
    EXPECT_FALSE(walker.is_idle());
    EXPECT_EQ(walker.direction(), kolta::fw_game::gui::way_direction({0, 0}, {100, 0}));
    walker.update(0.6f);
    EXPECT_EQ(walker.position(), (Point{100, 0}));
    EXPECT_TRUE(walker.is_idle());
    EXPECT_EQ(walker.current_point(), b);
    EXPECT_TRUE(walker.next_point().empty());
    EXPECT_EQ(walker.direction(), SubjectWalker::kStandingDirection);
}

TEST_F(Walker, OneStepPassesPoints) {
    const std::string a = add({0, 0}), b = add({10, 0}), c = add({20, 0});
    network_->link(a, b);
    network_->link(b, c);
    SubjectWalker walker(network_);
    walker.set_target(a, true);
    walker.set_target(c, false);
    walker.update(0.15f);
    EXPECT_EQ(walker.position(), (Point{15, 0}));
    EXPECT_EQ(walker.current_point(), b);
    EXPECT_EQ(walker.next_point(), c);
    EXPECT_FLOAT_EQ(walker.travelled(), 5.0f);
    EXPECT_FLOAT_EQ(walker.distance_to(c), 5.0f);
    EXPECT_FLOAT_EQ(walker.distance_to(a), 15.0f);
}

// Heading for the point ahead keeps the walker going; the point behind turns it back.
TEST_F(Walker, ATargetAtAnEndOfTheSegmentIsReached) {
    const std::string a = add({0, 0}), b = add({100, 0});
    network_->link(a, b);
    SubjectWalker walker(network_);
    walker.set_target(a, true);
    walker.set_target(b, false);
    walker.update(0.3f);
    walker.set_target(b, false);
    EXPECT_EQ(walker.next_point(), b);
    walker.update(1.0f);
    EXPECT_EQ(walker.position(), (Point{100, 0}));
    EXPECT_TRUE(walker.is_idle());
    walker.set_target(a, false);
    walker.update(0.25f);
    walker.set_target(b, false);
    EXPECT_EQ(walker.current_point(), a);
    EXPECT_EQ(walker.next_point(), b);
    EXPECT_FLOAT_EQ(walker.travelled(), 75.0f);
    walker.update(0.25f);
    EXPECT_EQ(walker.position(), (Point{100, 0}));
}

TEST_F(Walker, TurnsBackWhenTheWayBehindIsShorter) {
    const std::string z = add({-100, 0}), a = add({0, 0}), b = add({100, 0});
    network_->link(z, a);
    network_->link(a, b);
    SubjectWalker walker(network_);
    walker.set_target(a, true);
    walker.set_target(b, false);
    walker.update(0.5f);
    ASSERT_EQ(walker.position(), (Point{50, 0}));
    walker.set_target(z, false);
    EXPECT_EQ(walker.current_point(), b);
    EXPECT_EQ(walker.next_point(), a);
    EXPECT_FLOAT_EQ(walker.travelled(), 50.0f);
    walker.update(0.5f);
    EXPECT_EQ(walker.position(), (Point{0, 0}));
    EXPECT_EQ(walker.current_point(), a);
    EXPECT_EQ(walker.next_point(), z);
    EXPECT_FALSE(walker.is_idle());
    walker.update(1.0f);
    EXPECT_EQ(walker.position(), (Point{-100, 0}));
    EXPECT_TRUE(walker.is_idle());
}

TEST_F(Walker, LimitsAndUnreachableTargets) {
    const std::string a = add({0, 0}), b = add({100, 0}), lone = add({500, 500});
    network_->link(a, b);
    SubjectWalker walker(network_);
    walker.set_speed(3000.0f);
    EXPECT_EQ(walker.get_speed(), 2500.0f);
    walker.set_target(a, true);
    EXPECT_EQ(walker.distance_to(lone), -1.0f);
    EXPECT_FLOAT_EQ(walker.distance_to(b), 100.0f);
    walker.set_target("no_such_point", true);
    EXPECT_EQ(walker.current_point(), a);
    // A target that no way reaches is dropped by the next update; the walker stays.
    walker.set_target(lone, false);
    EXPECT_FALSE(walker.is_idle());
    walker.update(0.1f);
    EXPECT_TRUE(walker.is_idle());
    EXPECT_EQ(walker.position(), (Point{0, 0}));
    // A walker never placed does nothing.
    SubjectWalker unplaced(network_);
    unplaced.set_target(b, false);
    unplaced.update(1.0f);
    EXPECT_EQ(unplaced.position(), (Point{0, 0}));
}

// The network may be rebuilt with fewer points under a walking figure.
TEST_F(Walker, APointThatGoesEndsTheWalk) {
    const std::string a = add({0, 0}), b = add({100, 0});
    network_->link(a, b);
    SubjectWalker walker(network_);
    walker.set_target(a, true);
    walker.set_target(b, false);
    walker.update(0.2f);
    kolta::fw::property_manager(kId)->properties(kPath)->property("count")->set_value("1");
    walker.update(0.2f);
    EXPECT_TRUE(walker.is_idle());
    EXPECT_TRUE(walker.next_point().empty());
}

}  // namespace

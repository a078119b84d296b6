#include "fw_game/gui/subject_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include "../fakes.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"

namespace {

using kolta::fw_game::gui::SubjectPointPtr;
using kolta::fw_game::gui::SubjectPointsHolder;
using Point = kolta::math::Point2<int>;

constexpr const char* kId = "ways_test_id";
constexpr const char* kPath = "root/ways/way";

class WayNetwork : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
    }
    void TearDown() override {
        selecter_.unregister_property_manager(kId);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    void load(const std::string& ways) {
        std::ofstream("ways.xml") << "<root><ways>" << ways << "</ways></root>";
        selecter_.register_property_manager(kId, "ways.xml");
    }
    std::string text(const std::string& point, const std::string& name = "linked_points") {
        kolta::properties::Properties* set = selecter_.manager(kId)->properties(std::string(kPath) + "/" + point);
        kolta::properties::Property* property = set ? set->property(name) : nullptr;
        return property ? property->value() : "<none>";
    }
    static std::vector<std::string> names(const std::vector<SubjectPointPtr>& points) {
        std::vector<std::string> result;
        for (const auto& point : points) result.push_back(point->get_name());
        return result;
    }

    kolta::fw::PropertyManagerSelecter selecter_;
};

const char* kThree = "<way count=\"3\"><point_1 linked_points=\"point_2; point_3\"/></way>";

TEST_F(WayNetwork, LinksListedByOnePointGoBothWaysAndEditOnlyTheirTexts) {
    load(kThree);
    SubjectPointsHolder network(kPath, kId);
    EXPECT_TRUE(network.is_linked("point_2", "point_1"));
    EXPECT_TRUE(network.is_linked("point_3", "point_1"));
    EXPECT_FALSE(network.is_linked("point_2", "point_3"));
    std::vector<SubjectPointPtr> linked;
    network.linked_points("point_1", linked);
    EXPECT_EQ(names(linked), (std::vector<std::string>{"point_2", "point_3"}));
    network.linked_points("nowhere", linked);
    EXPECT_TRUE(linked.empty());
    // Reading created every property with its default.
    EXPECT_EQ(text("point_2", "dimensions"), "15; 15");
    EXPECT_EQ(text("point_3", "deep_level"), "100");

    network.link("point_2", "point_3");
    EXPECT_TRUE(network.is_linked("point_3", "point_2"));
    EXPECT_EQ(text("point_2"), "point_3");
    EXPECT_EQ(text("point_3"), "");
    network.link("point_2", "point_2");
    EXPECT_FALSE(network.is_linked("point_2", "point_2"));

    network.unlink("point_1", "point_2");
    EXPECT_FALSE(network.is_linked("point_2", "point_1"));
    EXPECT_EQ(text("point_1"), "point_3");
    EXPECT_EQ(text("point_2"), "point_3");
    network.unlink("point_2", "point_3");
    EXPECT_EQ(text("point_2"), "");
}

TEST_F(WayNetwork, PointsStandAtTheirCentresAndNewPointsCountOn) {
    load("<way count=\"1\"><point_1 position=\"10; 20\" deep_level=\"7\"/></way>");
    SubjectPointsHolder network(kPath, kId);
    SubjectPointPtr point = network.find("point_1");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->get_position(), Point(17, 27));
    EXPECT_EQ(point->get_deep_level(), 7);
    point->set_position({17, 27});
    EXPECT_EQ(text("point_1", "position"), "10; 20");
    point->set_position({50, 60});
    EXPECT_EQ(point->get_position(), Point(50, 60));
    EXPECT_EQ(text("point_1", "position"), "43; 53");
    EXPECT_FALSE(network.find("point_2"));

    SubjectPointPtr added = network.create_point({100, 100});
    ASSERT_TRUE(added);
    EXPECT_EQ(added->get_name(), "point_2");
    EXPECT_EQ(added->get_position(), Point(100, 100));
    EXPECT_EQ(selecter_.manager(kId)->properties(kPath)->property("count")->value(), "2");
    EXPECT_TRUE(network.find("point_1"));
}

TEST_F(WayNetwork, EmptyNetworkGrowsAndListsInNameOrder) {
    load("<way/>");
    SubjectPointsHolder network(kPath, kId);
    std::vector<SubjectPointPtr> points;
    network.all_points(points);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(network.create_point({0, 0})->get_name(), "point_1");
    for (int i = 2; i <= 11; ++i) network.create_point({i, i});
    network.all_points(points);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(names(points)[0], "point_1");
    EXPECT_EQ(names(points)[1], "point_10");
    EXPECT_EQ(names(points)[2], "point_11");
    EXPECT_EQ(names(points)[3], "point_2");
}

TEST(WayNames, PointNamesAndJoinedLists) {
    EXPECT_EQ(kolta::fw_game::gui::point_name(12), "point_12");
    EXPECT_EQ(kolta::fw_game::gui::join_names({}), "");
    EXPECT_EQ(kolta::fw_game::gui::join_names({"a", "b", "c"}), "a; b; c");
}

// point_1 (0, 0) - point_2 (30, 40) - point_4 (30, 100), and point_1 - point_3 (60, 0) -
// point_4; point_5 stands alone.
const char* kSquare =
    "<way count=\"5\">"
    "<point_1 position=\"-7; -7\" linked_points=\"point_2; point_3\"/>"
    "<point_2 position=\"23; 33\" linked_points=\"point_4\"/>"
    "<point_3 position=\"53; -7\" linked_points=\"point_4\"/>"
    "<point_4 position=\"23; 93\"/>"
    "<point_5 position=\"100; 100\"/>"
    "</way>";

TEST_F(WayNetwork, WaysFollowTheShortestLengthAsAChain) {
    load(kSquare);
    SubjectPointsHolder network(kPath, kId);
    using kolta::fw_game::gui::create_subject_way;
    EXPECT_FALSE(create_subject_way(network, "point_1", "point_5"));
    EXPECT_FALSE(create_subject_way(network, "point_1", "point_9"));
    EXPECT_FALSE(create_subject_way(network, "point_1", "point_1")) << "start = end: no way";

    // point_4 links to nobody: the links are walked both ways.
    auto back = create_subject_way(network, "point_4", "point_1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "point_4_to_point_1");
    EXPECT_FLOAT_EQ(back->length(), 110.0f) << "by point_2: 60 + 50, not 100 + 60";
    EXPECT_EQ(back->random_next("point_4")->get_name(), "point_2");
    EXPECT_EQ(back->random_next("point_2")->get_name(), "point_1");
    EXPECT_FALSE(back->random_next("point_1")) << "the end of the way";
    EXPECT_FALSE(back->random_next("point_3")) << "not on the way";

    const std::set<std::string> occupied{"point_2"};
    auto around = create_subject_way(network, "point_1", "point_4", &occupied);
    ASSERT_TRUE(around);
    EXPECT_EQ(around->random_next("point_1")->get_name(), "point_3");
    const std::set<std::string> blocked{"point_4"};
    EXPECT_FALSE(create_subject_way(network, "point_1", "point_4", &blocked));
}

TEST_F(WayNetwork, ForksAndLoopsHaveNoLength) {
    load(kSquare);
    using kolta::fw_game::gui::SubjectPoint;
    using kolta::fw_game::gui::SubjectWay;
    auto point = [](const char* name) {
        return std::make_shared<SubjectPoint>(name, std::string("root/ways/loose/") + name, kId);
    };
    const auto a = point("a"), b = point("b"), c = point("c");
    SubjectWay way("a_to_c");
    way.add_link("a", b);
    EXPECT_FALSE(way.successors("a")) << "a link from a name not on the way does nothing";
    way.set_start(a);
    way.add_link("a", b);
    way.add_link("b", c);
    EXPECT_FLOAT_EQ(way.length(), 0.0f) << "all three stand at the origin";
    way.add_link("c", a);
    EXPECT_EQ(way.length(), std::numeric_limits<float>::max()) << "back at a point already passed";
    way.set_start(a);
    way.add_link("a", b);
    way.add_link("a", c);
    EXPECT_EQ(way.length(), std::numeric_limits<float>::max());
}

TEST(WayDirections, EighthsOfATurn) {
    struct Case {
        Point to;
        int code;
    };
    // From (0, 0); y grows downwards.
    const Case cases[] = {{{0, -1}, 2},  {{1, 0}, 1},   {{-1, 1}, 5},  {{0, 10}, 3},  {{10, 10}, 7}, {{10, 0}, 1},  {{10, -10}, 6},
                          {{0, -10}, 2}, {{-10, -10}, 4}, {{-10, 0}, 0}, {{-10, 10}, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(kolta::fw_game::gui::way_direction({0, 0}, c.to), c.code) << c.to.x << ", " << c.to.y;
    }
}

}  // namespace

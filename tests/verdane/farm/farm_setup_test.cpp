#include <gtest/gtest.h>

#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/farm/sample_location.h"

namespace {

using namespace farm_fakes;

class FarmSetupTest : public FarmDataTest {
protected:
    std::unique_ptr<Farm> make(const std::string& location = "loc") {
        auto farm = std::make_unique<Farm>(&game, location);
        game.farm = farm.get();
        return farm;
    }
    void use_sample() {
        use_sample_farm();
    }

    FakeGame game;
};

TEST_F(FarmSetupTest, TheSampleLocation) {
    use_sample();
    game.bonus.extra_ridges = 1;
    auto farm = make(sample_location);
    // No "ridges_count" at start: three ridges from their own nodes.
    ASSERT_EQ(farm->ridges().size(), 4u) << "three at start and the perk ridge";
    int i = 1;
    for (const auto& ridge : farm->ridges()) {
        if (i <= 3) {
            EXPECT_EQ(ridge->path(), "root/locations/location_1/farm/ridges/at_start/ridge_" + std::to_string(i));
        }
        EXPECT_TRUE(ridge->is_installed());
        ++i;
    }
    EXPECT_EQ(farm->ridges().front()->position(), (PointI{120, 240}));
    EXPECT_EQ(farm->ridges().front()->size(), (SizeI{96, 60}));
    EXPECT_EQ(farm->not_installed_ridges().size(), 6u);
    EXPECT_EQ(farm->perk_ridges().size(), 1u);
    // 75, growing by 15 up to 150.
    EXPECT_EQ(farm->time_left(), 75.0f);
    EXPECT_EQ(farm->total_time(), 75.0f);
    farm->begin_day();
    EXPECT_EQ(farm->total_time(), 90.0f);
    EXPECT_EQ(farm->buy_vegetation_set(), (std::list<std::string>{"daisy", "tulip", "bud"}));
    EXPECT_EQ(farm->well_object_name(), "well");
    EXPECT_EQ(farm->pail_object_name(), "pail");
    ASSERT_EQ(farm->prize_sets().size(), 2u);
    EXPECT_EQ(farm->prize_sets()[0].prizes, "");
    EXPECT_EQ(farm->prize_sets()[0].prize_k, 1.0f);
    EXPECT_EQ(farm->prize_sets()[1].prizes, "gold_small; gold_small; gold_small; water_small");
    EXPECT_EQ(farm->bug_stun_time(false), 2.0f);
    EXPECT_EQ(farm->bug_stun_time(true), 1.5f);
    game.bonus.hero_stun_time = 0.5f;
    EXPECT_EQ(farm->bug_stun_time(false), 3.0f);
    ASSERT_EQ(farm->decorations().size(), 3u);
    EXPECT_EQ(farm->decorations()[0]->name(), "fountain");
    EXPECT_EQ(farm->decorations()[1]->name(), "ridge");
    EXPECT_EQ(farm->decorations()[2]->name(), "beehive");
    ASSERT_EQ(farm->obstacles_data().size(), 1u);
    EXPECT_EQ(farm->obstacles_data()[0]->obstacle->name(), "obstacle_0");
    EXPECT_EQ(farm->obstacles_data()[0]->obstacle->position(), (PointI{860, 120}));
    EXPECT_EQ(farm->combo_time(), 3.0f);
    // Four fixed bouquets fill the four points; the random set (an apple to three pears,
    // from day 0) is read for later.
    ASSERT_EQ(farm->bouquets().size(), 4u);
    EXPECT_EQ(farm->bouquets()[1]->places_count(), 2);
    ASSERT_EQ(farm->random_bouquet_sets().size(), 1u);
    EXPECT_EQ(farm->random_bouquet_sets().front()->size_weights, (std::vector<float>{3.0f, 2.0f}));
    EXPECT_EQ(farm->products_of({"tulip"}), (std::set<std::string>{"apple", "pear"}));
}

TEST_F(FarmSetupTest, DynamicObstaclesAreRecordedThenPlacedWhenKnown) {
    use_sample();
    auto farm = make(sample_location);
    farm->load_dynamic_obstacles();
    ASSERT_EQ(farm->dynamic_obstacles().count("cart"), 1u);
    EXPECT_TRUE(farm->obstacles().empty()) << "a new name is only recorded";
    farm->load_dynamic_obstacles();
    ASSERT_EQ(farm->obstacles().size(), 1u);
    EXPECT_EQ(farm->obstacles().front()->position(), (PointI{420, 330}));
    farm->place_obstacle("cart", {0, 0});
    EXPECT_EQ(farm->obstacles().size(), 1u);
    EXPECT_EQ(farm->obstacles().front()->position(), (PointI{420, 330}));
    farm->place_obstacle("cart", {24, 30});
    EXPECT_EQ(farm->obstacles().front()->position(), (PointI{24, 30}));
    EXPECT_TRUE(farm->remove_obstacle("cart"));
    EXPECT_TRUE(farm->obstacles().empty());
    EXPECT_FALSE(farm->remove_obstacle("tree"));
}

// The day timing of a location file's "/farm" node.
TEST_F(FarmSetupTest, DayTiming) {
    struct Case {
        const char* attributes;
        float first_day;
        float second_day;
        float third_day;
    };
    const Case cases[] = {
        {R"(time="120")", 120.0f, 120.0f, 120.0f},
        {R"(min_time="60" max_time="180" inc_time="30")", 60.0f, 60.0f, 90.0f},
        {R"(time="50" min_time="60" max_time="70" inc_time="30")", 60.0f, 60.0f, 70.0f},
        // Without "max_time" the days keep at least their first length; without
        // "inc_time" they do not grow.
        {R"(min_time="60")", 60.0f, 60.0f, 60.0f},
        // No timing: the constructor's day, which no cap of 0 s may cut.
        {"", 10.0f, 10.0f, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        clear_location_xml();
        write_file("xml/locations/timed.xml",
                   std::string("<root><locations><timed><farm ") + c.attributes + "/></timed></locations></root>");
        Farm farm(&game, "timed");
        EXPECT_EQ(farm.time_left(), c.first_day);
        farm.begin_day();
        EXPECT_EQ(farm.time_left(), c.second_day);
        farm.begin_day();
        EXPECT_EQ(farm.time_left(), c.third_day);
    }
}

TEST_F(FarmSetupTest, PerkRidgesUpToTheGamesCount) {
    use_databases(R"(<root><locations><loc><farm><ridges>
        <at_start ridges_count="1"/><install_for_perk_ridges ridges_count="3"/>
        </ridges></farm></loc></locations></root>)");
    game.bonus.extra_ridges = 2;
    auto farm = make();
    EXPECT_EQ(farm->ridges().size(), 3u);
    int installed = 0;
    for (const auto& ridge : farm->perk_ridges()) installed += ridge->is_installed();
    EXPECT_EQ(installed, 2);
    EXPECT_FALSE(farm->perk_ridges().back()->is_installed());
}

TEST_F(FarmSetupTest, PrizeSetsFollowTheirCount) {
    use_databases(R"(<root><locations><loc><farm><prizes_set prizes_count="2">
        <prize. prizes="a; b"/><prize. prize_k="2"/></prizes_set></farm></loc></locations></root>)");
    auto farm = make();
    ASSERT_EQ(farm->prize_sets().size(), 2u);
    EXPECT_EQ(farm->prize_sets()[0].prize_k, 1.0f);
    EXPECT_EQ(farm->prize_sets()[1].prizes, "");
    farm->set_prizes_count(-3);
    EXPECT_TRUE(farm->prize_sets().empty());
    farm->set_obstacles_count(-3);
    EXPECT_TRUE(farm->obstacles_data().empty());
    farm->set_prizes_count(1);
    EXPECT_EQ(farm->prize_sets()[0].prizes, "a; b");
}

TEST_F(FarmSetupTest, StaticObstaclesMoveWithTheirProperties) {
    use_databases("<root/>", R"(<root><locations><loc><obstacles obstacles_count="2">
        <obstacle. position="10;20" dimensions="30;40"/><obstacle. name="fence"/></obstacles></loc></locations></root>)");
    auto farm = make();
    ASSERT_EQ(farm->obstacles_data().size(), 2u);
    auto first = farm->obstacles_data()[0];
    EXPECT_EQ(first->obstacle->name(), "obstacle_0");
    EXPECT_EQ(first->obstacle->position(), (PointI{10, 20}));
    EXPECT_EQ(farm->obstacles_data()[1]->obstacle->name(), "fence");
    first->properties->set_position({70, 80});
    EXPECT_EQ(first->obstacle->position(), (PointI{70, 80}));
    // After a rebuild the old entry's updaters reach nothing: its obstacle stays.
    const auto old_holder = first->properties;
    const auto old_obstacle = first->obstacle;
    first.reset();
    farm->set_obstacles_count(1);
    old_holder->set_position({1, 2});
    EXPECT_EQ(old_obstacle->position(), (PointI{70, 80}));
    EXPECT_EQ(farm->obstacles_data()[0]->obstacle->position(), (PointI{1, 2}));
}

TEST_F(FarmSetupTest, AnUnknownBugKindIsReportedOncePerKind) {
    auto farm = make();
    EXPECT_FALSE(farm->add_bug("broken", {1, 1}));
    EXPECT_FALSE(farm->add_bug("broken", {2, 2}));
    EXPECT_TRUE(farm->add_bug("beetle", {3, 3}));
    ASSERT_EQ(game.parts.messages.size(), 1u);
    EXPECT_EQ(game.parts.messages[0], "Error: Can't init bug: broken");
    EXPECT_EQ(farm->bugs().size(), 1u);
}

}  // namespace

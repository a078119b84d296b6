// A farm day on the sample location, played as the game screen and the field control
// drive it: the day starts, a plant is planted and watered, a beetle is clicked dead,
// the wing it drops is gathered, and the day runs out.
#include <gtest/gtest.h>

#include "verdane/farm/aura.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/sample_location.h"

namespace {

using namespace farm_fakes;

class FarmPlayTest : public FarmDataTest {};

TEST_F(FarmPlayTest, ADayOnTheSampleFarm) {
    use_sample_farm();
    kolta::crt_srand(7);

    FakeGame game;
    game.parts.real_bugs = true;
    {
        Game configured;
        configured.load_combo_set();
        game.combos = configured.combos();
    }
    EXPECT_EQ(game.combos, (ComboTable{{3, 1.5f}, {5, 2.0f}}));
    RecordingStatistics stats;
    Farm farm(&game, sample_location);
    game.farm = &farm;
    farm.set_statistics(&stats.statistics);

    // Only the beetle added below is on the field: the sample's waves stay away today.
    farm.bug_arriver().set_no_bugs(1);
    farm.start_day();
    farm.update_weather(nullptr);
    farm.update(0.1f);

    auto plant = std::make_shared<FakePlant>("daisy");
    plant->hungry = true;
    ASSERT_TRUE(farm.plant_vegetation(plant));
    const PointI bed = plant->ridge()->position();
    EXPECT_EQ(farm.cursor_kind(bed), 8);
    farm.on_click(bed);
    EXPECT_EQ(plant->water, 1);
    EXPECT_FALSE(farm.has_hungry_plant());

    // The shop sold the bug-item hunt: dead bugs also drop their item sets.
    game.set_mark("shop_dropped_bug_items");
    auto bug = farm.add_bug("beetle", {600, 500});
    ASSERT_TRUE(bug) << (game.parts.messages.empty() ? "" : game.parts.messages[0]);
    EXPECT_EQ(farm.cursor_kind({600, 500}), 6);
    farm.on_click({600, 500});
    EXPECT_TRUE(bug->alive());
    farm.on_click({600, 500});
    EXPECT_FALSE(bug->alive());
    farm.update(1.0f);
    EXPECT_FALSE(farm.has_bugs());
    ASSERT_TRUE(farm.first_dropped_bug_item());
    const PointI wing = farm.first_dropped_bug_item()->position();
    EXPECT_EQ(farm.cursor_kind(wing), 2);
    farm.on_click(wing);
    EXPECT_EQ(farm.inventory_manager().items_count(DroppedBugItem("wing", sample_location)), 1);
    EXPECT_FALSE(farm.first_dropped_bug_item());
    EXPECT_EQ(game.listener.count("gather_dropped_bug_item"), 1);

    for (int i = 0; i < 100 && !farm.day_over(); ++i) farm.update(1.0f);
    EXPECT_TRUE(farm.day_over());
    const auto lines = stats.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "end_day"), 1);
    EXPECT_EQ(lines.front(), "start_day&n1");

    farm.begin_day();
    EXPECT_EQ(farm.time_left(), 75.0f);
    EXPECT_EQ(farm.total_time(), 90.0f);
    EXPECT_TRUE(farm.prizes().empty());
    EXPECT_EQ(plant->days, 1);
}

}  // namespace

namespace {

using namespace farm_fakes;

// The sample's first wave brings bugs that walk to the planted beds and bite until the
// player's clicks kill them; a killed bug leaves its wing.
TEST_F(FarmPlayTest, WaveBugsWalkToThePlantsBiteAndDieUnderClicks) {
    use_sample_farm();
    kolta::crt_srand(11);

    FakeGame game;
    game.parts.real_bugs = true;
    game.set_mark("shop_dropped_bug_items");
    Farm farm(&game, sample_location);
    game.farm = &farm;
    farm.start_day();
    auto plant = std::make_shared<FakePlant>("daisy");
    ASSERT_TRUE(farm.plant_vegetation(plant));

    std::shared_ptr<Bug> biter;
    for (int i = 0; i < 600 && !biter; ++i) {
        farm.update(0.1f);
        for (const auto& bug : farm.bugs())
            if (bug->bitten_ridge() == plant->ridge()) biter = bug;
    }
    ASSERT_TRUE(biter) << "no bug reached the plant";
    EXPECT_TRUE(biter->mover().attacking());
    EXPECT_EQ(biter->mover().target_ridge(), plant->ridge());

    for (int i = 0; i < 10 && biter->alive(); ++i) farm.on_click(rounded(biter->position()));
    EXPECT_FALSE(biter->alive());
    farm.update(0.1f);
    EXPECT_TRUE(std::find(farm.bugs().begin(), farm.bugs().end(), biter) == farm.bugs().end());
    EXPECT_TRUE(farm.first_dropped_bug_item());
    EXPECT_GE(game.exp, biter->exp());
}

}  // namespace

namespace {

using namespace farm_fakes;

TEST_F(FarmPlayTest, ABugWithThreeAuraPrizesDropsThree) {
    use_sample_farm();
    kolta::crt_srand(5);
    FakeGame game;
    game.parts.real_bugs = true;
    Farm farm(&game, sample_location);
    game.farm = &farm;
    farm.bug_arriver().set_no_bugs(1);
    farm.start_day();
    auto bug = farm.add_bug("beetle", {600, 500});
    ASSERT_TRUE(bug);
    auto aura = std::make_shared<Aura>();
    aura->set_prizes_count(3);
    bug->set_aura(aura);
    EXPECT_TRUE(bug->damage(bug->life(), 1.0f, false));
    EXPECT_EQ(farm.prizes().size(), 3u);
}

}  // namespace

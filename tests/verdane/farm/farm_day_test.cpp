#include <gtest/gtest.h>

#include <vector>

#include "kolta/fw_helpers/rand.h"
#include "verdane/farm/fakes.h"

namespace {

using namespace farm_fakes;

class FarmDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        farm->set_statistics(&stats.statistics);
    }
    int end_days() const {
        const auto lines = stats.lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "end_day"));
    }

    FakeGame game;
    RecordingStatistics stats;
    std::unique_ptr<Farm> farm;
};

TEST_F(FarmDayTest, ANewFarmHasATenSecondDay) {
    Farm empty(&game);
    EXPECT_EQ(empty.time_left(), 10.0f);
    EXPECT_EQ(empty.total_time(), 10.0f);
    EXPECT_FALSE(empty.weather_chosen());
    EXPECT_TRUE(farm->weather_chosen());
    EXPECT_EQ(farm->ridges().size(), 3u) << "three ridges at start without configuration";
}

// What one update of 4 s does to a day of 3 s left, by the day loop and the two ways to
// end a day early.
TEST_F(FarmDayTest, DayMachine) {
    struct Case {
        const char* name;
        bool loop;
        bool force;
        bool brake;
        float dt;
        float time_left;
        int end_days;
    };
    const Case cases[] = {
        {"running, loop off", false, false, false, 1.0f, 2.0f, 0},
        {"runs out, loop off", false, false, false, 4.0f, 0.0f, 1},
        {"runs out, loop on", true, false, false, 4.0f, 20.0f, 0},
        {"forced, loop off", false, true, false, 1.0f, 0.0f, 1},
        {"forced, loop on", true, true, false, 1.0f, 0.0f, 1},
        {"brake, loop off", false, false, true, 1.0f, 0.0f, 1},
        {"brake, loop on", true, false, true, 1.0f, 20.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStatistics fresh;
        Farm day(&game, "loc");
        day.set_statistics(&fresh.statistics);
        day.set_total_time(20.0f);
        day.set_time_left(3.0f);
        day.set_day_loop(c.loop);
        if (c.force) day.force_day_end();
        if (c.brake) game.custom_action("brake_day_loop");
        day.update(c.dt);
        EXPECT_EQ(day.time_left(), c.time_left);
        EXPECT_EQ(day.day_over(), c.time_left == 0.0f);
        const auto lines = fresh.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "end_day"), c.end_days);
    }
}

TEST_F(FarmDayTest, OnlyAnOtherCustomActionLeavesTheDayRunning) {
    game.custom_action("brake_day_loop_not");
    EXPECT_EQ(farm->time_left(), 10.0f);
}

TEST_F(FarmDayTest, DayOverOnlyAtExactlyZero) {
    for (float left : {-0.5f, -0.0001f, 0.0001f, 3.0f}) {
        farm->set_time_left(left);
        EXPECT_FALSE(farm->day_over()) << left;
    }
    farm->set_time_left(0.0f);
    EXPECT_TRUE(farm->day_over());
}

TEST_F(FarmDayTest, OneEndDayPerEndedDay) {
    farm->update(11.0f);
    farm->update(0.1f);
    farm->update(0.1f);
    EXPECT_EQ(end_days(), 1);
    farm->begin_day();
    farm->start_day();
    farm->update(100.0f);
    EXPECT_EQ(end_days(), 2);
}

TEST_F(FarmDayTest, BeginDayUsesTheLengthComputedBefore) {
    farm->set_total_time(100.0f);
    farm->set_day_timing(60.0f, 110.0f, 20.0f);
    farm->begin_day();
    EXPECT_EQ(farm->time_left(), 100.0f);
    EXPECT_EQ(farm->total_time(), 110.0f);
    farm->begin_day();
    EXPECT_EQ(farm->time_left(), 110.0f);
    EXPECT_EQ(farm->total_time(), 110.0f);
}

TEST_F(FarmDayTest, TheDayLoopRefillsTheTankAndKeepsTheLength) {
    farm->bug_arriver().set_no_bugs(2);
    farm->set_day_loop(true);
    farm->set_total_time(30.0f);
    farm->set_day_timing(30.0f, 90.0f, 10.0f);
    farm->set_time_left(1.0f);
    farm->update(2.0f);
    EXPECT_EQ(farm->time_left(), 30.0f);
    EXPECT_EQ(farm->total_time(), 30.0f);
    EXPECT_EQ(farm->inventory_manager().items_count(Water()), farm->water_capacity());
    // The new day started the bug arrival once.
    EXPECT_EQ(farm->bug_arriver().no_bugs(), 1);

    farm->set_no_want_water_flowers_mode(true);
    farm->inventory_manager().remove(Water(), farm->water_capacity());
    farm->set_time_left(1.0f);
    farm->update(2.0f);
    EXPECT_EQ(farm->inventory_manager().items_count(Water()), 0);
}

TEST_F(FarmDayTest, WeatherIsNormalBeforeDayFiveThenDrawn) {
    for (int day : {1, 4}) {
        game.day = day;
        farm->start_day();
        farm->set_weather(2);
        farm->begin_day();
        EXPECT_EQ(farm->weather(), 0) << day;
    }
    game.day = 5;
    const unsigned seed = seed_for_first_draw(2);
    farm->start_day();
    kolta::crt_srand(seed);
    farm->begin_day();
    EXPECT_EQ(farm->weather(), 2);
    // Drawn once until the next start of a day.
    farm->begin_day();
    EXPECT_EQ(farm->weather(), 2);
}

TEST_F(FarmDayTest, APausedTutorialFreezesTheFarm) {
    struct Counting : Controller {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto controller = std::make_shared<Counting>();
    farm->controllers().add(controller);
    game.tutorial_paused = true;
    const float combo = farm->combo_timer();
    farm->update(1.0f);
    EXPECT_EQ(farm->time_left(), 10.0f);
    EXPECT_EQ(farm->day_time(), 0.0f);
    EXPECT_EQ(farm->combo_timer(), combo);
    EXPECT_EQ(controller->updates, 0);
    game.tutorial_paused = false;
    farm->update(1.0f);
    EXPECT_EQ(farm->time_left(), 9.0f);
    EXPECT_EQ(farm->combo_timer(), combo - 1.0f);
    EXPECT_EQ(controller->updates, 1);
}

TEST_F(FarmDayTest, StartDayPostsTheGamesReports) {
    game.day = 7;
    game.water_low = true;
    game.full = true;
    farm->start_day();
    ASSERT_FALSE(stats.lines().empty());
    EXPECT_EQ(stats.lines().back(), "start_day&n&low_water=yes&full_storage=yes7");
    EXPECT_EQ(game.saves, 1);
    EXPECT_EQ(farm->days_played(), 1);
    EXPECT_TRUE(farm->sell_prompt_pending());
    EXPECT_EQ(game.listener.count("day_start"), 1);
    farm->update(0.1f);
    EXPECT_EQ(std::count(game.parts.sounds.begin(), game.parts.sounds.end(), "data/sounds/day_start"), 1);
}

TEST_F(FarmDayTest, APlantThatDiesIsCountedOnceAndLeavesItsRidge) {
    auto plant = std::make_shared<FakePlant>();
    ASSERT_TRUE(farm->plant_vegetation(plant));
    plant->die_at_update = true;
    farm->update(0.1f);
    EXPECT_EQ(farm->killed_vegetations(), 1);
    EXPECT_EQ(farm->planted_ridges_count(), 0);
    EXPECT_TRUE(plant->is_removed());
    farm->update(0.1f);
    EXPECT_EQ(farm->killed_vegetations(), 1);
}

// The day's panel tells the plants that dried up from those the bugs ate.
TEST_F(FarmDayTest, APlantThatDriesUpIsCountedAmongTheDriedOneEatenIsNot) {
    auto eaten = std::make_shared<FakePlant>();
    ASSERT_TRUE(farm->plant_vegetation(eaten));
    eaten->die_at_update = true;
    farm->update(0.1f);
    ASSERT_EQ(farm->killed_vegetations(), 1);
    EXPECT_EQ(farm->dried_vegetations(), 0);
    auto thirsty = std::make_shared<FakePlant>();
    ASSERT_TRUE(farm->plant_vegetation(thirsty));
    thirsty->die_at_update = thirsty->dried = true;
    farm->update(0.1f);
    EXPECT_EQ(farm->planted_ridges_count(), 0);
    EXPECT_EQ(farm->killed_vegetations(), 2);
    EXPECT_EQ(farm->dried_vegetations(), 1);
}

// A thirsty tulip that falls back to a daisy stays on its ridge, and is counted for the
// day's panel apart from one the bugs bit back.
TEST_F(FarmDayTest, APlantThatDriesBackToALesserKindIsCountedOnceAndStays) {
    auto plant = std::make_shared<FakePlant>("tulip");
    ASSERT_TRUE(farm->plant_vegetation(plant));
    plant->degrade_to = "daisy";
    farm->update(0.1f);
    EXPECT_EQ(farm->dried_back_vegetations(), 0) << "bitten back by the bugs";
    plant->degrade_to = "daisy";
    plant->degraded_thirsty = true;
    farm->update(0.1f);
    farm->update(0.1f);
    EXPECT_EQ(farm->dried_back_vegetations(), 1);
    EXPECT_EQ(farm->planted_ridges_count(), 1);
    EXPECT_EQ(farm->killed_vegetations(), 0);
}

TEST_F(FarmDayTest, UpgradesRebuildThePlantAndRegroupItsItems) {
    auto plant = std::make_shared<FakePlant>("daisy");
    InventoryManager& plants = farm->inventory_manager();
    plants.add(plant);
    ASSERT_TRUE(farm->plant_vegetation(plant));
    plant->upgrade_to = "rose";
    farm->update(0.1f);
    EXPECT_EQ(plant->name(), "rose");
    EXPECT_EQ(plants.items_count(Vegetation("rose")), 1);
    EXPECT_EQ(plants.items_count(Vegetation("daisy")), 0);
    plant->degrade_to = "daisy";
    farm->update(0.1f);
    EXPECT_EQ(plants.items_count(Vegetation("daisy")), 1);
}

TEST_F(FarmDayTest, BeginDayTidiesTheField) {
    farm->add_bug("beetle", {100, 100});
    game.tutorials.queue_tutorial("a", {});
    game.tutorials.queue_tutorial("b", {});
    auto gone = std::make_shared<FakePlant>();
    ASSERT_TRUE(farm->plant_vegetation(gone));
    gone->mark_removed();
    farm->rain()->settings().count_drops = 40;
    farm->rain()->start();
    farm->rain()->update(0.5f);
    ASSERT_GT(farm->rain()->drops_count(), 0);
    farm->begin_day();
    EXPECT_TRUE(farm->bugs().empty());
    EXPECT_FALSE(game.tutorials.have_tutorials());
    EXPECT_EQ(game.tutorial_closes, 1);
    EXPECT_EQ(farm->planted_ridges_count(), 0);
    EXPECT_EQ(farm->rain()->drops_count(), 0);
    EXPECT_EQ(farm->combo_count(), 0);
}

TEST_F(FarmDayTest, PerkRidgesStopWhenNoneIsLeft) {
    farm->perk_ridges().push_back(std::make_shared<Ridge>(PointI{}, SizeI{50, 50}, std::make_shared<Obstacle>(PointI{}, SizeI{50, 50}), "", farm.get()));
    game.bonus.extra_ridges = 5;
    farm->update(0.1f);
    EXPECT_EQ(farm->ridges().size(), 4u);
    farm->install_ridges();
    EXPECT_EQ(farm->ridges().size(), 4u);
}

// The day's round trip: the starter readies the day, the day starts and is played out,
// and the game screen readies the next one as the day ends. Each day is longer than the
// last by the increment once, however the next day is started.
TEST_F(FarmDayTest, EachDayAddsTheIncrementOnce) {
    farm->set_total_time(60.0f);
    farm->set_day_timing(60.0f, 100000.0f, 10.0f);
    std::vector<float> lengths;
    for (int day = 0; day < 3; ++day) {
        EXPECT_EQ(farm->day_prepared(), day > 0);
        farm->prepare_day();
        farm->start_day();
        EXPECT_FALSE(farm->day_prepared());
        lengths.push_back(farm->time_left());
        farm->begin_day();
    }
    EXPECT_EQ(lengths, (std::vector<float>{60.0f, 70.0f, 80.0f}));
}

TEST_F(FarmDayTest, AFarmReadFromASaveReadiesItsDay) {
    Farm loaded(&game);
    EXPECT_FALSE(loaded.day_prepared());
    loaded.set_total_time(50.0f);
    loaded.set_day_timing(50.0f, 100000.0f, 10.0f);
    loaded.prepare_day();
    EXPECT_EQ(loaded.time_left(), 50.0f);
    EXPECT_EQ(loaded.total_time(), 60.0f);
    loaded.prepare_day();
    EXPECT_EQ(loaded.total_time(), 60.0f);
}

}  // namespace

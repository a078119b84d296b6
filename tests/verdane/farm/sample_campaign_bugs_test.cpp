// The sample campaign's threat and the hands that meet it: the first quiet minute, more
// bugs day by day to day 14 through the whole of each day, and the plants a person, a quick
// Hardcore hand and a slow Casual hand keep.
#include <gtest/gtest.h>

#include "verdane/farm/sample_campaign_fixture.h"

namespace {

using namespace campaign_fakes;
using namespace kolta::verdane;

// The first bug comes at least a quarter of a minute into the first day (the tutorial's
// words hold the day's clock, so this is after "Got it"), and not much later.
TEST_F(SampleCampaignTest, TheFirstBugComesAfterAQuietStart) {
    for (const auto& difficulty : kBoth)
        for (const unsigned seed : seeds(20)) {
            new_career(difficulty.difficulty, seed);
            plant({"daisy"});
            const DayResult day = play_day(kPerson);
            EXPECT_GE(day.first_bug_at, 15.0f) << difficulty.name << ", seed " << seed;
            EXPECT_LE(day.first_bug_at, 20.0f) << difficulty.name << ", seed " << seed;
        }
}

// A person (0.8 s to react, a click a second) keeps the three first plants on day 1 on
// both difficulties.
TEST_F(SampleCampaignTest, APersonKeepsItsPlantsOnTheFirstDay) {
    for (const auto& difficulty : kBoth)
        for (const unsigned seed : seeds(20)) {
            new_career(difficulty.difficulty, seed);
            ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
            const DayResult day = play_day(kPerson);
            EXPECT_EQ(day.lost, 0) << difficulty.name << ", seed " << seed << "\n" << table({day});
            EXPECT_GT(day.struck, 0) << difficulty.name << ", seed " << seed;
        }
}

// Days 1-14 on each difficulty: through day 7 every day brings more bugs than the one before
// (Hardcore climbs as well), and to day 14 the threat grows or holds, never falling back to
// the first waves; the last bugs of each day come in its last quarter, so that no day's
// second half is empty; the snail first comes on day 3, the wasp nest on day 6, the stag
// beetle on day 9.
TEST_F(SampleCampaignTest, EachDayBringsMoreBugsThroughTheWholeDay) {
    for (const auto& difficulty : kBoth)
        for (const unsigned seed : seeds(20)) {
            new_career(difficulty.difficulty, seed);
            visit_town();
            std::vector<DayResult> days;
            for (int day = 0; day < 14; ++day) {
                days.push_back(play_day(kPerson));
                visit_town();
            }
            SCOPED_TRACE(std::string(difficulty.name) + ", seed " + std::to_string(seed) + "\n" + table(days));
            for (std::size_t day = 0; day < days.size(); ++day) {
                EXPECT_GE(days[day].last_bug_at, days[day].length * 0.75f) << "day " << day + 1;
                if (day > 0 && day < 7) {
                    EXPECT_GT(days[day].arrived, days[day - 1].arrived) << "day " << day + 1;
                }
                if (day >= 7) {
                    EXPECT_GE(days[day].arrived, days[6].arrived) << "day " << day + 1 << " brings fewer bugs than day 7";
                }
            }
            const auto first_on = [&](const std::string& kind, std::size_t day) {
                for (std::size_t d = 0; d < day; ++d) EXPECT_FALSE(days[d].kinds.count(kind)) << kind << " on day " << d + 1;
                EXPECT_TRUE(days[day].kinds.count(kind)) << kind << " on day " << day + 1;
            };
            first_on("snail", 2);
            first_on("wasp", 5);
            first_on("stag", 8);
            EXPECT_GT(days[13].arrived, days[6].arrived) << "the second week ends with more bugs than the first";
        }
}

// After day 14 the days take the second week's last waves in turn: the threat holds.
TEST_F(SampleCampaignTest, TheThreatHoldsAfterTheSecondWeek) {
    for (const auto& difficulty : kBoth) {
        new_career(difficulty.difficulty, 1);
        visit_town();
        std::vector<DayResult> days;
        for (int day = 0; day < 18; ++day) {
            days.push_back(play_day(day < 11 ? kIdle : kPerson));
            visit_town();
        }
        SCOPED_TRACE(std::string(difficulty.name) + "\n" + table(days));
        for (std::size_t day = 14; day < days.size(); ++day) {
            EXPECT_GE(days[day].arrived, days[11].arrived) << "day " << day + 1 << " brings fewer bugs than day 12";
            EXPECT_TRUE(days[day].kinds.count("stag")) << "day " << day + 1;
        }
    }
}

// A tulip the beetles have eaten falls back to a daisy that is a daisy in full: drawn on
// its ridge, thirsty in its time and clicked like any other, on both difficulties.
TEST_F(SampleCampaignTest, AnEatenTulipFallsBackToADaisyThatStandsDrawn) {
    for (const auto& difficulty : kBoth) {
        SCOPED_TRACE(difficulty.name);
        new_career(difficulty.difficulty, 1);
        ASSERT_EQ(plant({"tulip"}), 1);
        farm().start_day();
        Ridge* ridge = nullptr;
        for (const auto& each : farm().ridges())
            if (each->vegetation()) ridge = each.get();
        ASSERT_TRUE(ridge);
        const auto tulip = ridge->vegetation();
        ASSERT_EQ(tulip->name(), "tulip");
        ASSERT_TRUE(tulip->state_renderer()) << "a bought tulip is drawn";
        tulip->attack(1000.0f);
        farm().update(0.1f);
        const auto daisy = ridge->vegetation();
        ASSERT_EQ(daisy, tulip) << "the same plant, fallen back";
        EXPECT_EQ(daisy->name(), "daisy");
        EXPECT_FALSE(daisy->behaviours().empty());
        EXPECT_TRUE(daisy->state_renderer()) << "the daisy is drawn on its ridge";
        bool thirsty = false;
        for (int frame = 0; frame < 900 && !thirsty && !farm().day_over(); ++frame) {
            game().update(0.1f);
            farm().update(0.1f);
            thirsty = daisy->is_hungry();
        }
        EXPECT_TRUE(thirsty) << "the daisy wants water in its time";
        EXPECT_FALSE(daisy->is_dead());
    }
}

// A Casual hand that strikes within two seconds keeps its plants for three days.
TEST_F(SampleCampaignTest, AnAttentiveCasualHandKeepsItsPlantsForThreeDays) {
    for (const unsigned seed : seeds(20)) {
        new_career(kDifficultCasual, seed);
        ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
        std::vector<DayResult> days;
        for (int day = 0; day < 3; ++day) {
            days.push_back(play_day(Hand{}));
            plant({"tulip", "tulip", "daisy"});
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + table(days));
        for (const DayResult& day : days) EXPECT_EQ(day.lost, 0);
        EXPECT_GT(days[0].struck, 0);
    }
}

// Hardcore's seedlings cost more, and its first day is kept by a quick hand.
TEST_F(SampleCampaignTest, HardcoreAsksForAQuickerHand) {
    for (const unsigned seed : seeds(20)) {
        new_career(kDifficultHardcore, seed);
        EXPECT_GT(seedling_price("daisy"), 10) << "the hardcore shop asks more";
        ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
        const DayResult quick = play_day(Hand{1.0f, 3.0f, 1.5f, 0.5f});
        EXPECT_LE(quick.lost, 1) << "seed " << seed << "\n" << table({quick});
    }
}

// A hand that sees everything late (bugs after 4 s, thirst after 12 s) still keeps its
// Casual field for two days: at most one plant lost in 19 careers of 20.
TEST_F(SampleCampaignTest, ASlowHandStillKeepsItsPlantsOnCasual) {
    int kept = 0;
    std::ostringstream report;
    for (const unsigned seed : seeds(20)) {
        new_career(kDifficultCasual, seed);
        plant({"daisy", "tulip", "tulip"});
        std::vector<DayResult> days;
        for (int day = 0; day < 2; ++day) {
            days.push_back(play_day(Hand{4.0f, 12.0f, 3.0f, 0.5f}));
            plant({"daisy", "daisy", "daisy"});
        }
        if (days[0].lost + days[1].lost <= 1) ++kept;
        report << "seed " << seed << "\n" << table(days);
    }
    EXPECT_GE(kept, 19) << report.str();
}

}  // namespace

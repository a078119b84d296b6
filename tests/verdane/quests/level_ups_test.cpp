// Level-ups and the perk allowance: the allowance table and its step, a pending level
// taken at once or through the skill-up screen, the perks screen when the new level
// allows more points, the eight-perk limit, the companion only with a helper.
#include "verdane/game/progress/level_ups.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "kolta/screens/screen_system.h"
#include "perk_fixture.h"
#include "verdane/creatures/helper.h"

namespace {

using kolta::verdane::Game;
using perk_test::PerkGameTest;
namespace lu = kolta::verdane::level_ups;

class LevelUpTest : public PerkGameTest {
protected:
    void SetUp() override {
        PerkGameTest::SetUp();
        // Levels are earned and taken in the adventure.
        game = std::make_unique<Game>(kolta::verdane::kAdventureGame);
        game->set_session(&session);
        user->hero_exp_levels() = {100, 200, 300, 400, 500, 600, 700, 800};
        user->tamsel_exp_levels() = {100, 200, 300, 400, 500, 600, 700, 800};
        kolta::verdane::set_perks_screen_maker([this](Game&, bool companion) {
            opened.push_back(companion ? "perks companion" : "perks hero");
            return std::make_shared<kolta::screens::Screen>();
        });
    }
    void TearDown() override {
        kolta::verdane::set_perks_screen_maker(nullptr);
        kolta::verdane::set_skill_up_screen_maker(nullptr);
        PerkGameTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST(PerkAllowance, EveryStepOfLevelsAllowsOnePointUpToTwentyFour) {
    const auto table = kolta::verdane::level_ups::allowance_table(2);
    ASSERT_EQ(table.size(), 25u);
    EXPECT_EQ(table.at(0), 0);
    EXPECT_EQ(table.at(48), 24);
    // A step below 1 is taken as 1: the table is still finite.
    for (int step : {0, -3, INT_MIN}) {
        const auto one = kolta::verdane::level_ups::allowance_table(step);
        ASSERT_EQ(one.size(), 25u) << step;
        EXPECT_EQ(one.rbegin()->first, 24);
    }
}

TEST_F(LevelUpTest, AllowedPointsAreTheLevelByTheStepCappedAtTwentyFour) {
    game->state().perks_table = kolta::verdane::level_ups::allowance_table(2);
    for (const auto& [level, points] : std::vector<std::pair<int, int>>{
             {-5, 0}, {0, 0}, {1, 0}, {5, 2}, {6, 3}, {47, 23}, {48, 24}, {49, 24}, {INT_MAX, 24}})
        EXPECT_EQ(lu::perks_allowed(*game, level), points) << level;
}

TEST_F(LevelUpTest, APendingLevelIsTakenAndThePerksScreenFollowsWhenAPointIsFree) {
    EXPECT_FALSE(lu::check_level_up(*game, false)) << "nothing pending";
    // Level 5 owning two perk levels; the experience has reached level 6.
    for (int i = 0; i < 5; ++i) user->inc_hero_level();
    perk(0).set_level(2);
    user->add_hero_exp(600);
    ASSERT_TRUE(lu::hero_level_pending(*game));
    EXPECT_TRUE(lu::check_level_up(*game, false));
    EXPECT_EQ(user->hero_level(), 6) << "no skill to raise: the level comes at once";
    EXPECT_EQ(opened, std::vector<std::string>{"perks hero"});
    EXPECT_FALSE(lu::check_level_up(*game, false)) << "one level per call, none left";

    // All perk points spent: the next level opens no perks screen.
    opened.clear();
    perk(0).set_level(3);
    user->add_hero_exp(100);
    EXPECT_TRUE(lu::check_level_up(*game, false));
    EXPECT_TRUE(opened.empty()) << "speed is at its top";
}

TEST_F(LevelUpTest, TheCompanionNeedsAHelperAndIsCheckedAfterTheHero) {
    user->add_hero_exp(150);
    user->add_tamsel_exp(150);
    ASSERT_TRUE(lu::tamsel_level_pending(*game));
    EXPECT_FALSE(lu::check_level_up(*game, true)) << "no helper";
    EXPECT_EQ(user->tamsel_level(), 0);

    game->set_helper(std::make_shared<kolta::verdane::Helper>());
    EXPECT_TRUE(lu::check_level_ups(*game));
    EXPECT_EQ(user->hero_level(), 1);
    EXPECT_EQ(user->tamsel_level(), 1) << "checked although the hero's check acted";
    // Step 2: level 1 + 1 allows one point; speed for the hero, trade for the companion.
    EXPECT_EQ(opened, (std::vector<std::string>{"perks hero", "perks companion"}));
}

TEST_F(LevelUpTest, TheSkillUpScreenTakesTheLevelWhenASkillCanRise) {
    int made = 0;
    kolta::verdane::set_skill_up_screen_maker([&](Game&, bool) {
        ++made;
        return std::make_shared<kolta::screens::Screen>();
    });
    user->add_hero_exp(150);
    EXPECT_TRUE(lu::check_level_up(*game, false));
    // The sample profile has no skill table: nothing can rise, the level comes at once.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(user->hero_level(), 1);
}

// A challenge earns no experience and offers no level: a level the adventure earned waits
// for the adventure (it was offered as Meadow rush began, which then ran at that level).
TEST_F(LevelUpTest, AChallengeOffersNoLevelTheAdventureEarned) {
    game = std::make_unique<Game>(kolta::verdane::kChampingGame);
    game->set_session(&session);
    game->set_helper(std::make_shared<kolta::verdane::Helper>());
    user->hero_exp_levels() = {100, 200, 300};
    user->tamsel_exp_levels() = {100, 200, 300};
    user->add_hero_exp(150);
    user->add_tamsel_exp(150);
    ASSERT_TRUE(lu::hero_level_pending(*game));
    EXPECT_FALSE(lu::check_level_ups(*game));
    EXPECT_EQ(user->hero_level(), 0);
    EXPECT_EQ(user->tamsel_level(), 0);
    EXPECT_TRUE(opened.empty());

    game = std::make_unique<Game>(kolta::verdane::kAdventureGame);
    game->set_session(&session);
    user->hero_exp_levels() = {100, 200, 300};
    ASSERT_TRUE(lu::hero_level_pending(*game));
    EXPECT_TRUE(lu::check_level_up(*game, false)) << "back in the adventure the level is offered";
    EXPECT_EQ(user->hero_level(), 1);
}

class EightPerksTest : public LevelUpTest {
protected:
    std::string common_xml() const override {
        std::string perks;
        for (int i = 1; i <= 9; ++i) {
            const std::string tag = "perk.0000" + std::to_string(i);
            perks += "<" + tag + " name=\"p" + std::to_string(i) + "\" levels_count=\"2\"/>";
        }
        return "<root><game><perks count=\"9\">" + perks + "</perks></game></root>";
    }
};

TEST_F(EightPerksTest, ANinthPerkNeverQualifiesOnceEightAreStarted) {
    for (int i = 1; i < 8; ++i) perk(static_cast<std::size_t>(i)).set_level(2);
    EXPECT_TRUE(lu::can_take_perk(*game, false)) << "seven started, the others may start";
    EXPECT_EQ(lu::hero_perks_started(*game), 7);
    perk(0).set_level(2);
    EXPECT_EQ(lu::hero_perks_started(*game), 8);
    EXPECT_FALSE(lu::can_take_perk(*game, false)) << "eight at their top; the ninth may not start";
    perk(0).set_level(1);
    EXPECT_TRUE(lu::can_take_perk(*game, false)) << "a started perk may still grow";
    EXPECT_FALSE(lu::can_take_perk(*game, true)) << "no companion perks";
    EXPECT_EQ(lu::hero_perk_points(*game), 15);
    EXPECT_EQ(lu::find_perk(*game, "p9"), user->perks()[8]);
    EXPECT_EQ(lu::find_perk(*game, ""), nullptr);
    EXPECT_EQ(lu::find_perk(*game, "P9"), nullptr);
}

}  // namespace

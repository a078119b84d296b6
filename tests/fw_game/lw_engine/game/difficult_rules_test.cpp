#include "fw_game/lw_engine/game/difficult_rules.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

TEST(DifficultyQueries, FixedAnswersWithoutRulesAndTheRulesOtherwise) {
    std::string path = "root/common/click_penalty";
    EXPECT_TRUE(difficulty_is_normal(nullptr));
    EXPECT_FLOAT_EQ(difficulty_factor(nullptr), 1.0f);
    BrevinorGame game;
    EXPECT_TRUE(difficulty_is_normal(&game));
    EXPECT_FLOAT_EQ(difficulty_factor(&game), 1.0f);
    apply_difficulty_suffix(&game, path);
    EXPECT_EQ(path, "root/common/click_penalty");

    auto rules = std::make_shared<LWGameDifficultRules>();
    rules->mode = LWGameDifficultRules::expert;
    game.set_difficulty_rules(rules);
    EXPECT_FALSE(difficulty_is_normal(&game));
    EXPECT_FLOAT_EQ(difficulty_factor(&game), 2.0f);
    apply_difficulty_suffix(&game, path);
    EXPECT_EQ(path, "root/common/click_penalty_expert");
}

}  // namespace

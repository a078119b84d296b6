// The game object on the sample location: money, marks, wanted bug items, experience,
// locations with their farms and towns, tutorials, delayed actions and combos.
#include <gtest/gtest.h>

#include "fw_game/logic/base_game_session.h"
#include "scripting/fakes.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/items/items.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/profiles/user.h"
#include "verdane/scripting/script_host.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using kolta::verdane::Game;
using kolta::verdane::NamedAction;
using kolta::verdane::User;

class GameTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        farm_fakes::FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        user = std::make_shared<User>(L"Player", "1");
        session.set_user(user);
    }

    std::unique_ptr<Game> attached(const std::string& name) {
        auto game = std::make_unique<Game>(name);
        game->set_session(&session);
        return game;
    }

    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<User> user;
};

TEST_F(GameTest, MoneyNeverGoesBelowZeroAndOnlyGainsCountIntoTheTotal) {
    auto game = attached("adventure");
    game->set_money(30);
    const int total = game->total_money();
    game->add_money(-50);
    EXPECT_EQ(game->money(), 0);
    EXPECT_EQ(game->total_money(), total);
    game->add_money(20);
    EXPECT_EQ(game->money(), 20);
    EXPECT_EQ(game->total_money(), total + 20);

    // Asking a location's money makes no entry; making it current does, with 0.
    EXPECT_EQ(game->money_at("location_2"), 0);
    EXPECT_FALSE(game->state().money.count("location_2"));
    game->set_current_location("location_2");
    EXPECT_EQ(game->state().money.at("location_2"), 0);
}

TEST_F(GameTest, ACampaignStartsOnItsFarmAChallengeWithNothing) {
    auto adventure = attached("adventure");
    EXPECT_TRUE(adventure->have_farm("location_1"));
    EXPECT_TRUE(adventure->town_enabled("location_1"));
    EXPECT_TRUE(adventure->have_mark("game_adventure"));
    EXPECT_EQ(adventure->current_location(), "location_1");

    auto challenge = attached("champing");
    EXPECT_EQ(challenge->state().money.size(), 1u);
    EXPECT_EQ(challenge->state().money.at("location_1"), 0);
    EXPECT_TRUE(challenge->state().enabled_towns.empty());
    EXPECT_FALSE(challenge->have_farm("location_1"));
    EXPECT_FALSE(challenge->have_farm("location_2"));
    ASSERT_TRUE(challenge->farm("location_2"));
    EXPECT_TRUE(challenge->have_farm("location_2"));
}

TEST_F(GameTest, HeroExperienceGrowsByItsBonusInTheCampaignOnly) {
    struct Case {
        const char* game;
        float bonus;
        int amount;
        int gained;
    };
    for (const Case& c : {Case{"adventure", 0.1f, 15, 17}, Case{"adventure", 0.0f, 15, 15},
                          Case{"champing", 0.1f, 15, 0}}) {
        auto game = attached(c.game);
        game->state().bonuses.exp_hero = c.bonus;
        const int before = user->hero_exp();
        game->add_hero_exp(c.amount);
        EXPECT_EQ(user->hero_exp() - before, c.gained) << c.game << " " << c.bonus;
    }
}

TEST_F(GameTest, SettingTheCurrentLocationAgainOnlyClearsThePlaceFlags) {
    auto game = attached("adventure");
    game->enter_farm();
    game->set_location_changed(false);
    game->set_current_location("location_1");
    EXPECT_FALSE(game->location_changed());
    EXPECT_FALSE(game->state().place.on_farm);
    game->set_current_location("location_2");
    EXPECT_TRUE(game->location_changed());
    EXPECT_TRUE(user->has_seen_location("location_2"));
}

TEST_F(GameTest, ATutorialStartsOnceUntilItsKeyIsReset) {
    auto game = attached("adventure");
    game->start_tutorial("first", {4, 5});
    game->start_tutorial("first");
    game->start_tutorial("");
    auto* tutorials = game->tutorial_manager();
    EXPECT_EQ(tutorials->pop_pending_tutorial(), "first");
    EXPECT_FALSE(tutorials->have_tutorials());
    EXPECT_EQ(tutorials->tutor_position("root/tutorials/first"), kolta::math::Point2<int>(4, 5));
    game->force_start_tutorial("first");
    EXPECT_EQ(tutorials->pop_pending_tutorial(), "first");
    EXPECT_EQ(tutorials->tutor_position("root/tutorials/first"), kolta::math::Point2<int>(0, 0));
}

TEST_F(GameTest, WantedBugItemsCountDownAndGoWhenComplete) {
    auto game = attached("adventure");
    game->enable_bug_item("wing", 1);
    EXPECT_TRUE(game->bug_item_wanted("wing"));
    auto wing = game->create_item("wing");
    ASSERT_TRUE(wing);
    game->add_item(wing);
    EXPECT_FALSE(game->state().bug_items_left.count("wing"));
    EXPECT_FALSE(game->state().bug_items_total.count("wing"));
    game->add_item(game->create_item("wing"));
    EXPECT_EQ(game->bug_items_left("wing"), 0);

    // A reset leaves both counts at 0 and takes the items away.
    game->enable_bug_item("wing", 3);
    game->reset_bug_item("wing");
    EXPECT_EQ(game->state().bug_items_left.at("wing"), 0);
    EXPECT_EQ(game->state().bug_items_total.at("wing"), 0);
}

TEST_F(GameTest, ItemCountsNeedAFarmAndATownOfTheLocation) {
    auto game = attached("adventure");
    game->set_money(42);
    EXPECT_EQ(game->items_count("money"), -1);
    game->current_town();
    EXPECT_EQ(game->items_count("money"), 42);
    EXPECT_EQ(game->items_count(""), -1);
    EXPECT_EQ(game->items_count("no such item"), 0);
    EXPECT_EQ(game->items_count("water"), game->water_count());
}

TEST_F(GameTest, DelayedActionsRunWhenDueInQueueOrder) {
    auto game = attached("adventure");
    std::vector<std::string> ran;
    const int id = game->subscribe_custom_actions([&](const std::string& name) { ran.push_back(name); });
    game->queue_delayed_action(kolta::fw_game::NamedProperties("later"), 1.0f, "custom_action", 0);
    game->queue_delayed_action(kolta::fw_game::NamedProperties("now"), 0.0f, "custom_action", 0);
    game->queue_delayed_action(kolta::fw_game::NamedProperties("also_later"), 0.5f, "custom_action", 0);
    game->update(0.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    game->update(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "later", "also_later"}));
    game->unsubscribe_custom_actions(id);
    game->run_actions({"gone"});
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(GameTest, CombosAreSortedByTheirCount) {
    auto game = attached("adventure");
    EXPECT_EQ(game->combos(), (kolta::verdane::ComboTable{{3, 1.5f}, {5, 2.0f}}));
    game->load_combos(0);
    EXPECT_TRUE(game->combos().empty());
}

TEST_F(GameTest, DifficultyMarksAndScoreTable) {
    auto game = attached("adventure");
    EXPECT_TRUE(game->have_mark("casual"));
    EXPECT_EQ(game->score_table_name(), "adventure_casual");
    game->set_difficulty(1);
    EXPECT_FALSE(game->have_mark("casual"));
    EXPECT_TRUE(game->have_mark("hardcore"));
    EXPECT_EQ(game->score_table_name(), "adventure_hardcore");
    game->set_difficulty(0);
}

TEST_F(GameTest, AChallengeOpensItsConfiguredTown) {
    auto game = attached("champing");
    game->start_champing("");
    EXPECT_TRUE(game->champing_name().empty());
    game->start_champing("snow");
    EXPECT_EQ(game->champing_name(), "snow");
    EXPECT_TRUE(game->town_enabled("location_1"));
    EXPECT_TRUE(game->town_opened());
    EXPECT_EQ(game->auto_start_location(), "location_1");
}

TEST(NamedPropertiesTest, OnlyTheExactTextTrueIsTrue) {
    kolta::fw_game::NamedProperties record("r");
    record.parameters["a"] = "True";
    record.parameters["b"] = "true";
    bool value = true;
    EXPECT_TRUE(record.get_bool("a", value));
    EXPECT_FALSE(value);
    EXPECT_TRUE(record.get_bool("b", value));
    EXPECT_TRUE(value);
    EXPECT_EQ(kolta::verdane::quest_status("quest_status_done"), 2);
    EXPECT_EQ(kolta::verdane::quest_status("Quest_status_done"), 0);
}

}  // namespace

namespace {

TEST_F(GameTest, RunsItsScriptsEachUpdateAndIsTheScriptsGlobalWhileItLives) {
    ASSERT_TRUE(kolta::verdane::start_scripting());
    using kolta::verdane::eval_script_condition;
    {
        auto game = attached("adventure");
        EXPECT_TRUE(eval_script_condition("return g_game ~= nil"));
        eval_script_condition("function walk() for i = 1, 3 do coroutine.yield() end walked = true end");
        game->start_script_func("walk");
        for (int update = 1; update <= 3; ++update) game->update(0.01f);
        EXPECT_FALSE(eval_script_condition("return walked"));
        EXPECT_FALSE(game->state().scripts.empty());
        game->update(0.01f);
        EXPECT_TRUE(eval_script_condition("return walked"));
        EXPECT_TRUE(game->state().scripts.empty());
        game->start_script_func("walk");
        game->stop_all_scripts();
        EXPECT_TRUE(game->state().scripts.empty());
    }
    EXPECT_TRUE(eval_script_condition("return g_game == nil"));
    kolta::verdane::stop_scripting();
    scripting_fakes::close_test_lua_state();
}

}  // namespace

#include "verdane/quests/conditions.h"

#include "game_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/quests/condition_data.h"
#include "verdane/screens/base/vd_basic_screen.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace quests_game_test;
using kolta::verdane::utils::try_condition;

class ConditionsTest : public GameQuestsTest {
protected:
    std::string conds_xml() const override {
        return R"(<root><conds>
            <ridge_has_vegetation location="location_1" num_ridge="0"/>
            <ridge_has_not_vegetation location="location_1" num_ridge="0"/>
            <in_screen location="location_1" screen_name="town_screen"/>
            <have_vegetations_count_from_list count="0"/>
            <have_not_vegetations_all_from_list count="0"/>
            <have_vegetations_all_from_list count="0"/>
            <have_bug location="location_1"/>
            <day_delay id="d1" delay="0"/>
            <day_delay_2 id="d2" delay="1"/>
            <have_marks marks="m1; m2"/>
            <have_marks_3/>
            <have_not_marks/>
            <quest_status location="location_1" path="nowhere"/>
            <have_items name="money" count="50" location="location_1"/>
            <have_items_2 name="no_such_item" count="0" location="location_1"/>
          </conds></root>)";
    }
    bool holds(const std::string& list) { return try_condition(conditions(list), *game); }

    int ridge_count() { return static_cast<int>(farm().ridges().size()); }
    // The index of the first ridge with (or without) a plant, making one when there is none.
    int ridge_index(bool planted) {
        int index = 0;
        for (const auto& ridge : farm().ridges()) {
            if ((ridge->vegetation() != nullptr) == planted) return index;
            ++index;
        }
        if (planted) {
            farm().ridges().front()->set_vegetation(std::make_shared<kolta::verdane::Vegetation>("tulip"));
            return 0;
        }
        farm().ridges().back()->remove_vegetation();
        return ridge_count() - 1;
    }
};

TEST_F(ConditionsTest, ARidgeIndexPastTheLastOrNegativeHoldsAndAnEditReachesTheNextTest) {
    const std::string node = std::string(conds_base) + "/ridge_has_vegetation";
    const int planted_ridge = ridge_index(true);
    const int free_ridge = ridge_index(false);
    ASSERT_NE(planted_ridge, free_ridge);
    struct Case {
        int index;
        bool holds;
    };
    for (const Case& c : {Case{ridge_count(), true}, Case{-1, true}, Case{free_ridge, false}, Case{planted_ridge, true}}) {
        set_key(node, "num_ridge", std::to_string(c.index));
        EXPECT_EQ(holds("ridge_has_vegetation"), c.holds) << c.index;
    }
    set_key(std::string(conds_base) + "/ridge_has_not_vegetation", "num_ridge", std::to_string(free_ridge));
    EXPECT_TRUE(holds("ridge_has_not_vegetation"));
}

TEST_F(ConditionsTest, InScreenFailsWhileAPushIsQueued) {
    auto town_screen = std::make_shared<kolta::verdane::VDBasicScreen>();
    town_screen->set_name("town_screen");
    screens.push(town_screen);
    screens.calculate();
    EXPECT_TRUE(holds("in_screen"));
    auto other = std::make_shared<kolta::verdane::VDBasicScreen>();
    other->set_name("town_screen");
    screens.push(other);
    EXPECT_FALSE(holds("in_screen"));
    screens.calculate();
    EXPECT_TRUE(holds("in_screen"));
    // A location the game holds no town for fails.
    set_key(std::string(conds_base) + "/in_screen", "location", "location_9");
    EXPECT_FALSE(holds("in_screen"));
}

TEST_F(ConditionsTest, EmptyPlantListsCountNothing) {
    EXPECT_FALSE(holds("have_vegetations_count_from_list"));
    EXPECT_TRUE(holds("have_not_vegetations_all_from_list"));
    EXPECT_FALSE(holds("have_vegetations_all_from_list"));
}

TEST_F(ConditionsTest, AFailingTestKeepsTheLaterOnesFromRecordingTheirStart) {
    ASSERT_TRUE(farm().bugs().empty());
    EXPECT_FALSE(holds("have_bug; day_delay"));
    EXPECT_TRUE(town().day_delays().empty());

    EXPECT_FALSE(holds("day_delay; day_delay_2"));
    EXPECT_EQ(town().day_delays(), (std::map<std::string, int>{{"d1", game->day()}, {"d2", game->day()}}));
    game->next_day();
    EXPECT_TRUE(holds("day_delay; day_delay_2"));
}

TEST_F(ConditionsTest, ListsAreConjunctionsOverKnownKinds) {
    struct Case {
        const char* list;
        bool holds;
    };
    game->set_mark("m1");
    for (const Case& c : {Case{"", true}, Case{"no_such_kind; have_marks", false}, Case{"have_marks_3", true},
                          Case{"have_not_marks", false}, Case{";;have_marks_3;", true}, Case{"quest_status", true},
                          Case{"have_items_2", false}}) {
        EXPECT_EQ(holds(c.list), c.holds) << c.list;
    }
    game->set_mark("m2");
    EXPECT_TRUE(holds("no_such_kind; have_marks"));

    // A record lacking one of the three keys holds whatever it lists.
    NamedProperties partial = conditions("have_bug");
    partial.parameters.erase("conditions_prop_base");
    EXPECT_TRUE(try_condition(partial, *game));
}

TEST_F(ConditionsTest, MoneyIsTheLocationsMoney) {
    game->set_money(49);
    EXPECT_FALSE(holds("have_items"));
    game->set_money(50);
    EXPECT_TRUE(holds("have_items"));
}

TEST_F(ConditionsTest, TheTaskFormFailsWithoutTheQuestInTheCurrentTown) {
    EXPECT_FALSE(try_condition(conditions(""), *game, "q1"));
}

TEST_F(ConditionsTest, NodesShareOneEntryAndKeepTheirFirstDefault) {
    using namespace kolta::verdane::utils;
    ConditionData& first = get_condition_data(std::string(conds_base) + "/fresh", conds_id);
    EXPECT_EQ(get_condition_int(first, "count", 5), 5);
    ConditionData& again = get_condition_data(std::string(conds_base) + "/fresh", "other_id");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(get_condition_int(again, "count", 7), 5);
    set_key(std::string(conds_base) + "/fresh", "count", "12ab");
    EXPECT_EQ(get_condition_int(again, "count", 7), 12);
    EXPECT_FALSE(get_condition_bool(again, "flag", false));
    set_key(std::string(conds_base) + "/fresh", "flag", "True");
    EXPECT_FALSE(get_condition_bool(again, "flag", false));
    set_key(std::string(conds_base) + "/fresh", "flag", "true");
    EXPECT_TRUE(get_condition_bool(again, "flag", false));
}

TEST(QuestStatusNames, OnlyTheExactNamesCount) {
    using kolta::verdane::utils::str_to_quest_status;
    EXPECT_EQ(str_to_quest_status("quest_status_active"), 1);
    EXPECT_EQ(str_to_quest_status("quest_status_done"), 2);
    EXPECT_EQ(str_to_quest_status("quest_status_debug"), 3);
    for (const char* other : {"quest_status_none", "", "Quest_status_done"}) EXPECT_EQ(str_to_quest_status(other), 0);
}

}  // namespace

#include "verdane/dialogs/game_dialog_queries.h"

#include <gtest/gtest.h>

#include "kolta/text_params.h"
#include "verdane/dialogs/baloon_geometry.h"
#include "verdane/dialogs/vd_dialog_actions.h"
#include "verdane/quests/game_fixture.h"

namespace {

using kolta::verdane::GameDialogQueries;

class GameDialogQueriesTest : public quests_game_test::GameQuestsTest {
protected:
    std::string conds_xml() const override {
        return R"(<root><conds><have_marks_1 marks="gate_open"/></conds></root>)";
    }
};

TEST_F(GameDialogQueriesTest, APagesActionsRunOnTheGameAndTheCompletionFollows) {
    GameDialogQueries queries(*game);
    int completions = 0;
    game->action_dispatcher().subscribe(kolta::fw_game::logic::ActionType("dialog_page_complete_action"),
                                        [&completions](const auto&) { ++completions; });
    kolta::verdane::VDDialogPageActionDispatcher dispatcher(&queries);
    auto first = std::make_shared<kolta::fw_game::NamedProperties>(record("set_mark", {{"name", "greeted"}}));
    auto guarded = std::make_shared<kolta::fw_game::NamedProperties>(conditions("have_marks_1"));
    guarded->parameters["name"] = "through_gate";
    dispatcher.dispatch({first, guarded});
    EXPECT_TRUE(game->have_mark("greeted"));
    EXPECT_FALSE(game->have_mark("through_gate"));
    EXPECT_EQ(completions, 1);
    game->set_mark("gate_open");
    dispatcher.dispatch({guarded});
    EXPECT_TRUE(game->have_mark("through_gate"));
    EXPECT_EQ(completions, 2);
}

TEST_F(GameDialogQueriesTest, PersonsClocksAreKeptPerLocation) {
    GameDialogQueries queries(*game);
    EXPECT_FLOAT_EQ(queries.person_time("farmer"), 0);
    queries.set_person_time("farmer", 2.5f);
    EXPECT_FLOAT_EQ(queries.person_time("farmer"), 2.5f);
    game->set_current_location("location_2");
    EXPECT_FLOAT_EQ(queries.person_time("farmer"), 0);
    game->set_current_location("location_1");
    EXPECT_FLOAT_EQ(queries.person_time("farmer"), 2.5f);
}

TEST_F(GameDialogQueriesTest, TheGamesValuesAndAQuestTheTownLacks) {
    GameDialogQueries queries(*game);
    EXPECT_EQ(queries.kind(), "adventure");
    EXPECT_EQ(queries.current_location(), game->current_location());
    EXPECT_EQ(queries.day(), game->day());
    // A new game is on its first day, which the balloons call day 1.
    kolta::TextParams params;
    kolta::verdane::add_game_values(params, queries);
    std::wstring day = L"%current_day%";
    params.apply(day);
    EXPECT_EQ(day, L"1");
    // The town has no quest manager: nothing is sent and no quest condition holds.
    int quest_actions = 0;
    game->action_dispatcher().subscribe(kolta::fw_game::logic::ActionType("properties_quest_custom_action"),
                                        [&quest_actions](const auto&) { ++quest_actions; });
    queries.dispatch_quest_action(record("start_dialog"), "q1");
    EXPECT_EQ(quest_actions, 0);
    EXPECT_FALSE(queries.try_quest_condition(record("start_dialog"), "q1"));
}

}  // namespace

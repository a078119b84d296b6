// The game's executor of action records: kinds, keys and their conversions, failures and
// the delayed queue.
#include "fakes.h"
#include "game_fixture.h"
#include "fw_game/logic/action_dispatcher.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/read_actions.h"

namespace {

using namespace quests_game_test;

class DoActionTest : public GameQuestsTest {};

TEST_F(DoActionTest, CountsConvertLikeAtoiAndMissingKeysDropTheRecord) {
    struct Case {
        const char* count;
        int money;
    };
    for (const Case& c : {Case{"12ab", 12}, Case{"ab", 0}, Case{"40", 40}}) {
        post(record("set_money", {{"count", c.count}}));
        EXPECT_EQ(game->money(), c.money) << c.count;
    }
    post(record("set_money"));
    EXPECT_EQ(game->money(), 40) << "no count, no change";
    post(record("set_mark"));
    post(record("set_mark", {{"name", "m1"}}));
    EXPECT_TRUE(game->have_mark("m1"));
    EXPECT_FALSE(game->have_mark(""));

    post(record("add_items", {{"name", "money"}}));
    EXPECT_EQ(game->money(), 41) << "count 1 and the current location by default";
}

TEST_F(DoActionTest, FlagsAndNumbersReachTheFarm) {
    post(record("set_enciting_mode_radius", {{"enable", "true"}, {"radius", "35.50"}}));
    EXPECT_TRUE(farm().enticing_mode());
    EXPECT_FLOAT_EQ(farm().enticing_radius(), 35.5f);
    post(record("set_enciting_mode", {{"enable", "TRUE"}}));
    EXPECT_FALSE(farm().enticing_mode()) << "only the exact text true";
    EXPECT_FLOAT_EQ(farm().enticing_radius(), 100.0f);
    post(record("auto_go_to_town"));
    EXPECT_TRUE(farm().need_to_go_town());
}

TEST_F(DoActionTest, EveryReadKindButTheFarmsOwnHasAHandler) {
    for (const std::string& kind : kolta::verdane::utils::action_kinds())
        EXPECT_EQ(kolta::verdane::game_action_kind_known(kind), kind != "brake_day_loop") << kind;
    // The farm's own kind and other action types leave the game alone.
    const int money = game->money();
    game->do_action(kolta::verdane::NamedAction{record("brake_day_loop", {{"count", "5"}})});
    game->do_action(kolta::verdane::NamedAction{record("set_money", {{"count", "5"}}),
                                                kolta::verdane::properties_quest_custom_action_type()});
    EXPECT_EQ(game->money(), money);
}

TEST_F(DoActionTest, AFailingHandlerIsLoggedAndTheNextActionRuns) {
    EXPECT_NO_THROW(post(record("add_weapon", {{"name", "no_such_weapon_anywhere"}})));
    post(record("set_mark", {{"name", "after"}}));
    EXPECT_TRUE(game->have_mark("after"));
}

TEST_F(DoActionTest, DelayedRecordsRunWhenDueInQueueOrderAndQuestsAreHeldWeakly) {
    std::vector<std::string> ran;
    const int id = game->subscribe_custom_actions([&](const std::string& name) { ran.push_back(name); });
    game->add_delayed_action(record("first"), -1.0f, "custom_action");
    game->add_delayed_action(record("later"), 0.5f, "custom_action");
    game->add_delayed_action(record("second"), 0.0f, "custom_action");
    EXPECT_TRUE(ran.empty()) << "nothing runs before the update";
    game->update(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    game->update(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "later"}));
    game->unsubscribe_custom_actions(id);

    std::vector<std::string> quest_actions;
    kolta::fw_game::logic::ActionSubscriptions listen(game->action_dispatcher());
    listen.subscribe(kolta::verdane::properties_quest_custom_action_type(),
                     [&](const kolta::fw_game::logic::BaseAction& action) {
                         const auto& posted = static_cast<const kolta::verdane::QuestNamedAction&>(action);
                         quest_actions.push_back(posted.properties.name + " " + (posted.quest ? "quest" : "none"));
                     });
    auto kept = std::make_shared<quests_test::FakeQuest>();
    auto dropped = std::make_shared<quests_test::FakeQuest>();
    game->add_delayed_action(record("kept"), 0.0f, "properties_quest_custom_action", kept);
    game->add_delayed_action(record("dropped"), 0.0f, "properties_quest_custom_action", dropped);
    dropped.reset();
    game->update(0.1f);
    EXPECT_EQ(quest_actions, (std::vector<std::string>{"kept quest"}));
}

}  // namespace

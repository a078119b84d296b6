#include "verdane/quests/properties_quests_actions_dispatcher.h"

#include <gtest/gtest.h>

#include "verdane/quests/fakes.h"

namespace {

using namespace quests_test;

pq::ActionRecord record(const std::string& kind, bool quest_record) {
    auto out = std::make_shared<NamedProperties>(kind);
    if (quest_record) out->parameters["quest_name"] = "";
    return out;
}

// The quest's group goes first, each group in list order; an empty group is not handed on.
TEST(QuestsActionsDispatcher, SplitsByQuestName) {
    FakeQuest quest;
    FakeDispatcher dispatcher;
    const struct {
        pq::ActionList list;
        std::vector<std::string> handed;
    } cases[] = {
        {{}, {}},
        {{record("set_mark", false), record("add_exp", false)}, {"action set_mark", "action add_exp"}},
        {{record("set_mark", false), record("set_this_quest_status", true), record("add_exp", false),
          record("do_select", true)},
         {"quest action set_this_quest_status ", "quest action do_select ", "action set_mark", "action add_exp"}},
    };
    for (const auto& c : cases) {
        journal().clear();
        dispatcher.dispatch(c.list, quest);
        EXPECT_EQ(journal(), c.handed);
    }
    journal().clear();
}

}  // namespace

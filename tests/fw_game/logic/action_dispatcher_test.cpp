#include "fw_game/logic/action_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kolta::fw_game::logic;

namespace {

TEST(ActionDispatcher, HandlersInSubscriptionOrderAndSubscriptionsTogether) {
    ActionDispatcher dispatcher;
    std::vector<std::string> calls;
    const ActionType pause("pause"), resume("resume");
    EXPECT_EQ(dispatcher.subscribe(pause, [&](const BaseAction&) { calls.push_back("first"); }), 0);
    {
        ActionSubscriptions subscriptions(dispatcher);
        subscriptions.subscribe(pause, [&](const BaseAction&) {
            calls.push_back("second");
            // Joins this very dispatch, after the handlers already there.
            dispatcher.subscribe(pause, [&](const BaseAction&) { calls.push_back("late"); });
        });
        subscriptions.subscribe(resume, [&](const BaseAction&) { calls.push_back("resume"); });
        dispatcher.dispatch(BaseAction(pause));
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
        calls.clear();
    }
    dispatcher.dispatch(BaseAction(pause));
    dispatcher.dispatch(BaseAction(resume));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

    // A handler that unsubscribes itself while it runs.
    int id = -1;
    id = dispatcher.subscribe(resume, [&](const BaseAction&) {
        dispatcher.unsubscribe(id);
        calls.push_back("once");
    });
    EXPECT_EQ(id, 4);
    calls.clear();
    dispatcher.dispatch(BaseAction(resume));
    dispatcher.dispatch(BaseAction(resume));
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
}

}  // namespace

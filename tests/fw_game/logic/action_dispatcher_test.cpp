#include "fw_game/logic/action_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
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

namespace {

// Logs its name when the handler that holds it is destroyed.
struct DropToken {
    std::string name;
    std::vector<std::string>* log = nullptr;
    ~DropToken() {
        if (log) log->push_back(name);
    }
};

ActionHandler token_handler(std::string name, std::vector<std::string>& log) {
    auto token = std::make_shared<DropToken>();
    token->name = std::move(name);
    token->log = &log;
    return [token](const BaseAction&) {};
}

TEST(ActionDispatcher, IdsAreNeverReusedAndEmptyTypesGo) {
    ActionDispatcher dispatcher;
    const ActionType a("dispatcher_test_a"), b("dispatcher_test_b");
    EXPECT_EQ(dispatcher.subscribe(a, [](const BaseAction&) {}), 0);
    EXPECT_EQ(dispatcher.subscribe(b, [](const BaseAction&) {}), 1);
    EXPECT_EQ(dispatcher.subscribe(a, [](const BaseAction&) {}), 2);
    dispatcher.unsubscribe(1);
    EXPECT_FALSE(dispatcher.has_handlers(b));
    dispatcher.dispatch(BaseAction(b));
    EXPECT_FALSE(dispatcher.has_handlers(b));
    EXPECT_EQ(dispatcher.subscribe(b, [](const BaseAction&) {}), 3);
    // Unknown and repeated ids are ignored.
    dispatcher.unsubscribe(1);
    dispatcher.unsubscribe(99);
    EXPECT_EQ(dispatcher.subscription_count(), 3u);
}

TEST(ActionDispatcher, EmptyHandlerThrowsAfterTheEarlierOnesAndLeavesTheDispatcherAsItWas) {
    ActionDispatcher dispatcher;
    const ActionType type("dispatcher_test_empty");
    std::vector<std::string> calls;
    dispatcher.subscribe(type, [&](const BaseAction&) { calls.push_back("first"); });
    dispatcher.subscribe(type, ActionHandler());
    dispatcher.subscribe(type, [&](const BaseAction&) { calls.push_back("third"); });
    try {
        dispatcher.dispatch(BaseAction(type));
        FAIL() << "no exception";
    } catch (const std::bad_function_call& e) {
        EXPECT_STREQ(e.what(), "call to empty boost::function");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // A later dispatch works as before, and unsubscribing the empty one mends the type.
    dispatcher.unsubscribe(1);
    dispatcher.dispatch(BaseAction(type));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "third"}));
}

TEST(ActionDispatcher, HandlersRemovedDuringADispatchAreNotCalledAndNestedDispatchesFinishFirst) {
    ActionDispatcher dispatcher;
    const ActionType outer("dispatcher_test_outer"), inner("dispatcher_test_inner");
    std::vector<std::string> calls;
    int victim = -1;
    dispatcher.subscribe(outer, [&](const BaseAction&) {
        calls.push_back("a");
        dispatcher.unsubscribe(victim);
        dispatcher.dispatch(BaseAction(inner));
    });
    victim = dispatcher.subscribe(outer, [&](const BaseAction&) { calls.push_back("victim"); });
    dispatcher.subscribe(outer, [&](const BaseAction&) { calls.push_back("c"); });
    dispatcher.subscribe(inner, [&](const BaseAction&) { calls.push_back("inner 1"); });
    dispatcher.subscribe(inner, [&](const BaseAction&) { calls.push_back("inner 2"); });
    dispatcher.dispatch(BaseAction(outer));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "inner 1", "inner 2", "c"}));
    EXPECT_EQ(dispatcher.subscription_count(), 4u);
}

TEST(ActionDispatcher, SubscriptionsUnsubscribeNewestFirst) {
    ActionDispatcher dispatcher;
    const ActionType type("dispatcher_test_order");
    std::vector<std::string> dropped;
    for (int i = 0; i < 4; ++i) dispatcher.subscribe(type, [](const BaseAction&) {});
    {
        ActionSubscriptions subscriptions(dispatcher);
        subscriptions.subscribe(type, token_handler("4", dropped));
        dispatcher.subscribe(type, [](const BaseAction&) {});
        dispatcher.subscribe(type, [](const BaseAction&) {});
        subscriptions.subscribe(type, token_handler("7", dropped));
        dispatcher.subscribe(type, [](const BaseAction&) {});
        subscriptions.subscribe(type, token_handler("9", dropped));
        EXPECT_EQ(subscriptions.ids(), (std::vector<int>{4, 7, 9}));
    }
    EXPECT_EQ(dropped, (std::vector<std::string>{"9", "7", "4"}));
    EXPECT_EQ(dispatcher.subscription_count(), 7u);
}

TEST(ActionDispatcher, ActionsPostedFromAnotherThreadWaitForTheMainThread) {
    struct Counted : BaseAction {
        explicit Counted(int n) : BaseAction(ActionType("dispatcher_test_posted")), n(n) {}
        int n;
    };
    ActionDispatcher dispatcher;
    std::vector<int> seen;
    dispatcher.subscribe(ActionType("dispatcher_test_posted"),
                         [&](const BaseAction& action) { seen.push_back(static_cast<const Counted&>(action).n); });
    std::thread loader([&] {
        for (int i = 0; i < 100; ++i) dispatcher.post(Counted(i));
    });
    loader.join();
    EXPECT_TRUE(seen.empty());
    dispatcher.dispatch_posted();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[size_t(i)], i);
}

}  // namespace

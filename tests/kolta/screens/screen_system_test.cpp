#include "kolta/screens/screen_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kolta::screens::Screen;
using kolta::screens::ScreenSystem;
using Log = std::vector<std::string>;

class LoggedScreen : public Screen {
public:
    LoggedScreen(std::string id, Log& log) : id_(std::move(id)), log_(log) {}
    ~LoggedScreen() override { log_.push_back(id_ + " destroyed"); }
    void on_load() override { note("on_load"); }
    void on_unload() override { note("on_unload"); }
    void on_pushed() override { note("on_pushed"); }
    void on_popped() override { note("on_popped"); }
    void on_activate() override { note("on_activate"); }
    void on_deactivate() override { note("on_deactivate"); }
    void on_focus() override { note("on_focus"); }
    void on_unfocus() override { note("on_unfocus"); }
    void on_calculate() override {
        note("on_calculate");
        if (on_calc) on_calc();
    }
    std::function<void()> on_calc;

private:
    void note(const char* what) { log_.push_back(id_ + " " + what); }
    std::string id_;
    Log& log_;
};

class LoggedSystem : public ScreenSystem {
public:
    explicit LoggedSystem(Log& log) : log_(log) {}
    void on_push(const ScreenPtr& s) override { log_.push_back("S on_push " + name(s)); }
    void on_push_over(const ScreenPtr& s) override { log_.push_back("S on_push_over " + name(s)); }
    void on_pop() override { log_.push_back("S on_pop"); }
    void after_commands() override { log_.push_back("S after_commands"); }
    void on_screen_pushed(const ScreenPtr& s) override { log_.push_back("S on_screen_pushed " + name(s)); }
    void on_screen_pushed_over(const ScreenPtr& s) override { log_.push_back("S on_screen_pushed_over " + name(s)); }
    void on_screen_popped() override { log_.push_back("S on_screen_popped"); }
    bool is_ready() override { return ready; }
    bool ready = true;

private:
    static std::string name(const ScreenPtr& s) { return s->name(); }
    Log& log_;
};

std::shared_ptr<LoggedScreen> make(const char* id, Log& log) {
    auto s = std::make_shared<LoggedScreen>(id, log);
    s->set_name(id);
    return s;
}

class ScreenStack : public ::testing::Test {
protected:
    void SetUp() override {
        a = make("A", log);
        system.push(a);
        system.calculate();
        log.clear();
    }
    Log log;
    LoggedSystem system{log};
    std::shared_ptr<LoggedScreen> a;
};

TEST_F(ScreenStack, PushPushOverPopPopCallOrder) {
    a->set_unload_on_deactivate(true);
    auto b = make("B", log);
    system.push(b);
    EXPECT_EQ(log, (Log{"S on_push B"}));
    EXPECT_TRUE(b->is_pushed());
    EXPECT_EQ(system.top(), a);
    log.clear();
    system.calculate();
    EXPECT_EQ(log, (Log{"A on_unfocus", "A on_unload", "A on_deactivate", "S on_screen_pushed B", "B on_pushed",
                        "B on_load", "B on_activate", "B on_focus", "S after_commands", "B on_calculate"}));

    log.clear();
    auto c = make("C", log);
    system.push_over(c);
    EXPECT_EQ(log, (Log{"S on_push_over C"}));
    log.clear();
    system.calculate();
    EXPECT_EQ(log, (Log{"B on_unfocus", "S on_screen_pushed_over C", "C on_pushed", "C on_load", "C on_activate",
                        "C on_focus", "S after_commands", "B on_calculate", "C on_calculate"}));
    log.clear();
    system.calculate();
    EXPECT_EQ(log, (Log{"B on_calculate", "C on_calculate"}));

    log.clear();
    system.pop();
    EXPECT_EQ(log, (Log{"S on_pop"}));
    log.clear();
    Screen* raw_c = c.get();
    c.reset();
    system.calculate();
    EXPECT_EQ(log, (Log{"C on_unfocus", "C on_deactivate", "C on_popped", "S on_screen_popped", "C destroyed",
                        "B on_focus", "S after_commands", "B on_calculate"}));
    (void)raw_c;

    log.clear();
    system.pop();
    b.reset();
    log.clear();
    system.calculate();
    EXPECT_EQ(log, (Log{"B on_unfocus", "B on_deactivate", "B on_popped", "S on_screen_popped", "B destroyed",
                        "A on_load", "A on_activate", "A on_focus", "S after_commands", "A on_calculate"}));
}

TEST_F(ScreenStack, PopAllThenPushLeavesOnlyTheNewScreen) {
    auto b = make("B", log);
    system.push_over(b);
    system.calculate();
    log.clear();
    auto x = make("X", log);
    system.pop_all();
    system.push(x);
    EXPECT_EQ(log, (Log{"S on_push X"}));
    system.calculate();
    ASSERT_EQ(system.screens().size(), 1u);
    EXPECT_EQ(system.top(), x);
    EXPECT_FALSE(a->is_pushed());
    EXPECT_FALSE(b->is_pushed());
    int popped = 0, on_pop = 0;
    for (const auto& line : log) {
        popped += line.find("on_popped") != std::string::npos;
        on_pop += line == "S on_pop";
    }
    EXPECT_EQ(popped, 2);
    EXPECT_EQ(on_pop, 2);
}

TEST_F(ScreenStack, PlainPushCoversOverScreensDownToTheFirstFullScreen) {
    auto b = make("B", log);
    system.push_over(b);
    system.calculate();
    auto c = make("C", log);
    system.push(c);
    system.calculate();
    EXPECT_FALSE(a->is_active());
    EXPECT_FALSE(b->is_active());
    EXPECT_TRUE(c->is_active());
    EXPECT_TRUE(c->is_focused());
}

TEST_F(ScreenStack, AScreenPushedFromAnUpdateIsCalculatedInTheSameFrame) {
    auto b = make("B", log);
    a->on_calc = [&] {
        if (!b->is_pushed()) system.push_over(b);
    };
    system.calculate();
    EXPECT_EQ(log, (Log{"A on_calculate", "S on_push_over B", "A on_unfocus", "S on_screen_pushed_over B", "B on_pushed",
                        "B on_load", "B on_activate", "B on_focus", "S after_commands", "B on_calculate"}));
}

TEST_F(ScreenStack, APopNamingACoveredScreenIsDropped) {
    system.pop(a.get());
    auto b = make("B", log);
    system.push(b);
    system.calculate();
    // The pop ran first, while A was still on top: the stack holds B alone.
    EXPECT_EQ(system.top(), b);

    auto c = make("C", log);
    system.push(c);
    system.pop(b.get());
    system.calculate();
    EXPECT_EQ(system.top(), c);
    EXPECT_EQ(system.screens().size(), 2u);
}

TEST_F(ScreenStack, CommandsWaitWhileNotReadyAndScreensKeepUpdating) {
    system.ready = false;
    auto b = make("B", log);
    system.push(b);
    log.clear();
    system.calculate();
    EXPECT_EQ(log, (Log{"A on_calculate"}));
    EXPECT_FALSE(system.is_idle());

    system.pop_immediately();
    EXPECT_EQ(system.top(), a);
    EXPECT_EQ(system.screens_after_commands().back(), b);

    system.ready = true;
    system.calculate();
    EXPECT_EQ(system.top(), b);
}

TEST_F(ScreenStack, PopImmediatelyPopsOutOfTurnAndKeepsTheQueue) {
    auto b = make("B", log);
    system.push(b);
    system.calculate();
    auto c = make("C", log);
    system.push(c);
    system.pop_immediately();
    EXPECT_EQ(system.top(), a);
    EXPECT_TRUE(a->is_focused());
    system.calculate();
    EXPECT_EQ(system.top(), c);
}

TEST_F(ScreenStack, QueriesOfPendingChanges) {
    EXPECT_FALSE(system.is_screen_change_pending());
    auto b = make("B", log);
    system.push_over(b);
    EXPECT_FALSE(system.is_screen_change_pending());
    system.pop();
    EXPECT_FALSE(system.is_screen_change_pending());
    system.pop();
    EXPECT_TRUE(system.is_screen_change_pending());
    EXPECT_TRUE(system.screens_after_commands().empty());
    system.calculate();
    EXPECT_TRUE(system.is_empty());
    EXPECT_EQ(system.top(), nullptr);
    EXPECT_FALSE(a->is_top());
}

TEST_F(ScreenStack, SuspendHoldsCommandsAndUpdatesButNotAfterCalculate) {
    system.suspend();
    EXPECT_FALSE(a->is_focused());
    auto b = make("B", log);
    system.push(b);
    log.clear();
    system.calculate();
    EXPECT_TRUE(log.empty());
    system.resume();
    EXPECT_TRUE(a->is_focused());
    system.calculate();
    EXPECT_EQ(system.top(), b);
}

TEST_F(ScreenStack, ClearCallsNoScreenOperation) {
    auto b = make("B", log);
    system.push(b);
    log.clear();
    system.clear();
    EXPECT_EQ(log, Log{});
    EXPECT_TRUE(system.is_empty());
    EXPECT_TRUE(system.is_idle());
}

}  // namespace

#include "verdane/game/state/game_events_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kolta::verdane::GameEventsListener;
using kolta::verdane::GameFeedback;
using kolta::verdane::PointI;

// Writes "<name>:<listener>" for the events the tests raise.
class Recorder : public GameEventsListener {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void on_update(float) override {
        log_.push_back("update:" + name_);
        if (on_event) on_event();
    }
    void on_day_end() override { log_.push_back("day_end:" + name_); }
    void on_reserved_22() override { log_.push_back("reserved_22:" + name_); }
    void on_reserved_30(int v) override { log_.push_back("reserved_30:" + std::to_string(v) + ":" + name_); }
    void on_sell(int money) override { log_.push_back("sell:" + std::to_string(money) + ":" + name_); }
    std::function<void()> on_event;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct Hub {
    std::vector<std::string> sounds;
    GameFeedback feedback{[this](const std::string& s) { sounds.push_back(s); }};
};

TEST(GameFeedback, ForwardsInRegistrationOrderAndPlaysTheSoundFirst) {
    Hub hub;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    hub.feedback.add_listener(&a);
    hub.feedback.add_listener(&b);
    hub.feedback.on_day_end();
    hub.feedback.on_reserved_22();
    hub.feedback.on_reserved_30(7);
    EXPECT_EQ(log, (std::vector<std::string>{"day_end:a", "day_end:b", "reserved_22:a", "reserved_22:b",
                                             "reserved_30:7:a", "reserved_30:7:b"}));
    EXPECT_EQ(hub.sounds, std::vector<std::string>{"data/sounds/day_end"});
}

TEST(GameFeedback, WithoutListenersEveryEventStillPlaysItsSound) {
    Hub hub;
    hub.feedback.on_day_end();
    hub.feedback.on_no_water(nullptr);
    hub.feedback.on_vegetation_hunger(nullptr);
    hub.feedback.on_sell(3);
    EXPECT_EQ(hub.sounds, (std::vector<std::string>{"data/sounds/day_end", "data/sounds/no_water",
                                                    "data/sounds/vegetation_hunger"}));
}

TEST(GameFeedback, AListenerAddedTwiceIsOneEntryAtTheEnd) {
    Hub hub;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    hub.feedback.add_listener(&a);
    hub.feedback.add_listener(&b);
    hub.feedback.add_listener(&a);
    EXPECT_EQ(hub.feedback.listeners(), (std::vector<GameEventsListener*>{&b, &a}));
    hub.feedback.on_sell(5);
    EXPECT_EQ(log, (std::vector<std::string>{"sell:5:b", "sell:5:a"}));
    hub.feedback.remove_listener(&a);
    hub.feedback.remove_listener(&a);  // unknown now: ignored
    EXPECT_EQ(hub.feedback.listeners(), std::vector<GameEventsListener*>{&b});
}

TEST(GameFeedback, ChangesDuringABroadcastSkipRemovedAndWaitForAdded) {
    Hub hub;
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log), c("c", log);
    hub.feedback.add_listener(&a);
    hub.feedback.add_listener(&b);
    // a removes b and adds c during the event: b is not called, c waits for the next one.
    a.on_event = [&] {
        hub.feedback.remove_listener(&b);
        hub.feedback.add_listener(&c);
        a.on_event = nullptr;
    };
    hub.feedback.on_update(0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"update:a"});
    log.clear();
    hub.feedback.on_update(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"update:a", "update:c"}));
}

TEST(GameFeedback, AListenerThatDiesDuringABroadcastIsNotCalled) {
    Hub hub;
    std::vector<std::string> log;
    Recorder a("a", log);
    auto b = std::make_unique<Recorder>("b", log);
    hub.feedback.add_listener(&a);
    hub.feedback.add_listener(b.get());
    a.on_event = [&] { b.reset(); };
    hub.feedback.on_update(0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"update:a"});
    EXPECT_EQ(hub.feedback.listeners(), std::vector<GameEventsListener*>{&a});
}

TEST(GameFeedback, ListenersAndHubsMayDieInEitherOrder) {
    std::vector<std::string> log;
    auto listener = std::make_unique<Recorder>("a", log);
    {
        Hub first, second;
        first.feedback.add_listener(listener.get());
        second.feedback.add_listener(listener.get());
    }
    listener.reset();  // the hubs are gone: nothing to leave
    Hub hub;
    {
        Recorder gone("gone", log);
        hub.feedback.add_listener(&gone);
    }
    EXPECT_TRUE(hub.feedback.listeners().empty());
}

TEST(GameFeedback, NoMoneyTextIsCentredOnThePosition) {
    struct Case {
        PointI centre, size, expected;
    };
    const Case cases[] = {
        {{101, 50}, {40, 21}, {81, 40}},
        {{0, 0}, {3, 3}, {-1, -1}},
        {{-10, 5}, {0, 0}, {-10, 5}},
    };
    for (const auto& c : cases) {
        const PointI at = kolta::verdane::centred_top_left(c.centre, c.size);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

TEST(GameFeedback, FlyingTextStyleFallsBackToTheCallersDefaultWithoutProperties) {
    EXPECT_EQ(GameFeedback::flying_text_font("on_no_money", "bonus_events_white"), "bonus_events_white");
    const Fw::Color red = GameFeedback::flying_text_color("on_no_money", Fw::Color(255, 0, 0, 255));
    EXPECT_EQ(red.mRed, 255);
    EXPECT_EQ(red.mGreen, 0);
}

}  // namespace

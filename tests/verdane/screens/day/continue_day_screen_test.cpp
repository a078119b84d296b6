// The end-of-day panel: every way of answering in one frame leaves the farm once and pops
// the panel and the game screen; a shut-down while it shows leaves the farm, one after it
// has gone does not; without a running game nothing is left. Its summary names the day and
// what it brought, each line only where the day changed it.
#include "verdane/screens/day/continue_day_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::ContinueDayScreen;

class Counted : public kolta::verdane::VDBasicScreen {
public:
    Counted(kolta::screens::ScreenSystem* system, const std::string& name)
        : VDBasicScreen(system, "root/" + name, name) {}
    void on_focus() override {
        VDBasicScreen::on_focus();
        ++tops;
    }
    int tops = 0;
};

class ContinueDayScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><continue_day_screen><cancel position="400; 300" dimensions="200; 60"/>)"
                   R"(</continue_day_screen></root>)",
                   R"(<root><continue_day_screen><summary_line position="40; 70" dimensions="320; 26"/>)"
                   R"(</continue_day_screen></root>)",
                   R"(<root><button><cancel_day label="Next day"/></button><continue_day_screen>)"
                   R"(<summary title="Day %day% is over" gathered="Gathered: %count%" plants_lost="Lost: %count%")"
                   R"( plants_dried="Dried: %count%" plants_eaten="Eaten: %count%")"
                   R"( plants_dried_and_eaten="Lost: %dried% dried, %eaten% eaten" plants_dried_back="Dried back: %count%")"
                   R"( money_earned="Earned: %money%" money_spent="Spent: %money%" experience="Exp: %exp%"/>)"
                   R"(</continue_day_screen></root>)");
        town = std::make_shared<Counted>(&system(), "town");
        game_screen = std::make_shared<Counted>(&system(), "game_screen");
        system().push(town);
        frame();
        system().push(game_screen);
        frame();
    }
    std::shared_ptr<ContinueDayScreen> show(const kolta::verdane::DaySummary& summary = {}) {
        auto panel = std::make_shared<ContinueDayScreen>(host(), summary);
        system().push_over(panel);
        run(0.3f);
        return panel;
    }
    std::shared_ptr<Counted> town, game_screen;
};

TEST_F(ContinueDayScreenTest, ButtonEscapeAndEnterInOneFrameLeaveOnceAndPopTwo) {
    game();
    auto panel = show();
    make_clickable(panel->cancel_button(), 200, 60);
    const int tops = town->tops;
    click(500, 330);
    key(27);
    key(13);
    frame();
    EXPECT_EQ(fake_host().farm_leaves, 1);
    frames(3);
    EXPECT_EQ(fake_host().farm_leaves, 1);
    EXPECT_EQ(top_name(), "town");
    EXPECT_EQ(system().screens().size(), 1u);
    EXPECT_EQ(town->tops, tops + 1);
}

TEST_F(ContinueDayScreenTest, AShutDownWhileItShowsLeavesTheFarmAndAfterItIsGoneDoesNot) {
    game();
    auto panel = show();
    fake_host().shut_down();
    EXPECT_EQ(fake_host().farm_leaves, 1);
    key(13);
    frames(3);
    ASSERT_EQ(fake_host().farm_leaves, 2);
    panel.reset();
    EXPECT_EQ(fake_host().callbacks.size(), 0u);
    fake_host().shut_down();
    EXPECT_EQ(fake_host().farm_leaves, 2);
}

TEST_F(ContinueDayScreenTest, WithoutARunningGameTheShutDownLeavesNothing) {
    auto panel = show();
    ASSERT_EQ(fake_host().game(), nullptr);
    EXPECT_NO_THROW(fake_host().shut_down());
    EXPECT_NO_THROW(panel->on_escape());
    EXPECT_NO_THROW(frames(2));
}

TEST_F(ContinueDayScreenTest, TheSummaryTellsWhatTheDayChanged) {
    using kolta::verdane::DaySummary;
    struct Case {
        DaySummary summary;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {{3, 5, 0, 0, 12}, {L"Day 3 is over", L"Gathered: 5", L"Exp: 12"}},
        {{4, 0, 2, 30, 0}, {L"Day 4 is over", L"Gathered: 0", L"Eaten: 2", L"Earned: 30", L"Exp: 0"}},
        // The plants lost are told by what took them: the water or the bugs.
        {{6, 0, 3, 0, 0, 3}, {L"Day 6 is over", L"Gathered: 0", L"Dried: 3", L"Exp: 0"}},
        {{7, 2, 3, 0, 1, 1}, {L"Day 7 is over", L"Gathered: 2", L"Lost: 1 dried, 2 eaten", L"Exp: 1"}},
        {{8, 0, 1, 0, 0, 5}, {L"Day 8 is over", L"Gathered: 0", L"Dried: 1", L"Exp: 0"}},
        {{5, 1, 0, -8, 4}, {L"Day 5 is over", L"Gathered: 1", L"Spent: 8", L"Exp: 4"}},
        // A tulip that dried back to a daisy is no plant lost, but the panel tells it.
        {{9, 0, 0, 0, 2, 0, 1}, {L"Day 9 is over", L"Gathered: 0", L"Dried back: 1", L"Exp: 2"}},
        {{9, 0, 1, 0, 2, 1, 2}, {L"Day 9 is over", L"Gathered: 0", L"Dried: 1", L"Dried back: 2", L"Exp: 2"}},
    };
    for (const Case& each : cases) EXPECT_EQ(kolta::verdane::day_summary_lines(each.summary), each.lines);
}

TEST_F(ContinueDayScreenTest, ThePanelShowsTheSummaryLineUnderLine) {
    game();
    auto panel = show({2, 4, 1, 0, 6});
    const auto& texts = panel->summary_texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->text_spot().spot()->get_text(), L"Day 2 is over");
    EXPECT_EQ(texts[3]->text_spot().spot()->get_text(), L"Exp: 6");
    EXPECT_EQ(texts[1]->get_position().y, 70);
    EXPECT_EQ(texts[3]->get_position().y, 70 + 2 * 26) << "each line 26 pixels under the one before";
}

}  // namespace

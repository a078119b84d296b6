// The in-game quest notice: running quests are not announced, a new one stays 3 s the
// first time whatever the configured time, changes while shown restart the stay, other
// quests wait their turn, a click opens the quest screen, and nothing shows off top.
#include "verdane/hud/game_quest_panel.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/screens/screen_system.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/hud/hud_screens.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/screen_background_control.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::GameQuestPanelControl;
using kolta::verdane::QuestsInfo;

class TestPanel : public GameQuestPanelControl {
public:
    using GameQuestPanelControl::GameQuestPanelControl;
    bool top = true;

protected:
    bool on_top() const override { return top; }
};

class QuestPanelTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases(R"(<root><game_screen><panel position="0; 0" dimensions="400; 200" showing_time="5"/></game_screen></root>)");
        register_database(kolta::fw::lang_property_manager_id, "common.xml");
    }
    std::unique_ptr<TestPanel> make_panel() {
        return std::make_unique<TestPanel>(&game, "root/game_screen/panel", [this] { return &quests; });
    }
    void set_task(const std::string& key, int have, int count = 5) {
        QuestsInfo::NeedData need;
        need.name = "apple";
        need.have = have;
        need.count = count;
        quests[key].needs = {need};
        quests[key].title_key = "root/quests/" + key + "/@title";
    }
    // Frames of 10 ms as the widget system runs them: the panel, then its frame's fade.
    void run(TestPanel& panel, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) {
            panel.on_update(0.01f);
            panel.frame().get_widget()->Update();
        }
    }
    // Seconds until the frame is fully shown, then seconds it stays shown.
    std::pair<float, float> next_stay(TestPanel& panel) {
        float wait = 0.0f, stay = 0.0f;
        while (panel.state() != GameQuestPanelControl::shown && wait < 20.0f) {
            run(panel, 0.01f);
            wait += 0.01f;
        }
        while (panel.state() == GameQuestPanelControl::shown && stay < 20.0f) {
            run(panel, 0.01f);
            stay += 0.01f;
        }
        return {wait, stay};
    }

    FakeGame game;
    QuestsInfo::Infos quests;
};

TEST_F(QuestPanelTest, TheFirstQuestStaysThreeSecondsThenTheConfiguredTime) {
    set_task("old/task", 1);
    auto panel = make_panel();
    EXPECT_EQ(panel->showing_time(), 5.0f);
    run(*panel, 2.0f);
    EXPECT_EQ(panel->state(), GameQuestPanelControl::hidden) << "a quest running before is not announced";
    set_task("first/task", 0);
    auto [wait, stay] = next_stay(*panel);
    EXPECT_EQ(panel->shown_key(), "first/task");
    EXPECT_NEAR(stay, 3.0f, 0.03f);
    run(*panel, 1.5f);
    set_task("second/task", 0);
    std::tie(wait, stay) = next_stay(*panel);
    EXPECT_EQ(panel->shown_key(), "second/task");
    EXPECT_NEAR(stay, 5.0f, 0.03f);
}

TEST_F(QuestPanelTest, ChangesWhileShownRestartTheStayAndOtherQuestsWait) {
    auto panel = make_panel();
    set_task("a/task", 0);
    run(*panel, 1.0f + 2.0f);  // faded in, then 2 s of the stay
    ASSERT_EQ(panel->shown_key(), "a/task");
    set_task("a/task", 5);
    set_task("b/task", 0);
    run(*panel, 2.5f);
    EXPECT_EQ(panel->state(), GameQuestPanelControl::shown) << "the change restarted the stay at the showing time, 5 s";
    EXPECT_EQ(panel->shown_key(), "a/task");
    EXPECT_EQ(panel->queued(), 1u);
    // A task finished when shown and still finished is no news.
    set_task("a/task", 7);
    run(*panel, 2.5f + 1.0f + 0.1f);
    EXPECT_EQ(panel->state(), GameQuestPanelControl::fading_in);
    EXPECT_EQ(panel->shown_key(), "b/task");
    EXPECT_EQ(panel->queued(), 0u) << "a/task was not queued again";
}

TEST_F(QuestPanelTest, AClickOpensTheQuestScreenAndOffTopNothingShows) {
    std::vector<std::shared_ptr<kolta::screens::Screen>> pushed;
    kolta::verdane::set_quest_screen_factory(
        [](kolta::verdane::Game&) { return std::make_shared<kolta::screens::Screen>(); });
    kolta::verdane::set_shop_screen_pusher(
        [&](kolta::verdane::Game&, const std::shared_ptr<kolta::screens::Screen>& s) { pushed.push_back(s); });
    auto panel = make_panel();
    panel->top = false;
    set_task("a/task", 0);
    run(*panel, 2.0f);
    EXPECT_EQ(panel->state(), GameQuestPanelControl::hidden);
    panel->top = true;
    run(*panel, 1.5f);
    ASSERT_EQ(panel->state(), GameQuestPanelControl::shown) << "announced once back on top";
    kolta::fw::Input input;
    const auto at = panel->frame().get_absolute_position();
    input.set_cursor_position({at.x + 1, at.y + 1});
    EXPECT_TRUE(panel->catch_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_TRUE(panel->process_event(kolta::fw::SelectPressEvent(input)));
    EXPECT_EQ(pushed.size(), 1u);
    EXPECT_EQ(panel->state(), GameQuestPanelControl::hidden) << "hidden at once";
    kolta::verdane::set_quest_screen_factory(nullptr);
    kolta::verdane::set_shop_screen_pusher(nullptr);
}

}  // namespace

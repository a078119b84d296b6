// The quest dialog screen: the help text shows five seconds into a skippable page while
// the screen is on top and its wait starts over when another screen covers it; pages
// that may not be clicked away keep the normal cursor and never show the help; Escape
// does nothing; the screen pops itself once its dialog has ended (or could not start)
// and reports itself finished when covered by that pop; in skip-dialog mode the dialog
// runs on to the page with a single automatic answer and gives it.
#include "verdane/screens/between_days/quest_dialog_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/dialogs/dialog_control.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"

namespace {

using kolta::verdane::QuestDialogScreen;

// The challenge's dialogs: a page that a click moves on, one that may not be skipped,
// one that ends by itself after two seconds.
constexpr const char* kDialogs = R"(<root><dialogs>
  <talk pages_count="3">
    <page_1/>
    <page_2 can_skip="false"/>
    <page_3 duration="2"/>
  </talk>
  <short pages_count="1"><page_1/></short>
  <answer pages_count="3">
    <page_1/>
    <page_2 spots="buttons_baloon_1">
      <buttons_baloon_1 text_key="root/answers" button_count="2">
        <buttons>
          <button.00001 auto_apply="true"><actions actions="set_mark_1"><set_mark_1 name="answered"/></actions></button.00001>
          <button.00002/>
        </buttons>
      </buttons_baloon_1>
    </page_2>
    <page_3/>
  </answer>
</dialogs></root>)";

class QuestDialogScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><common><dialogs><skip_dialog_mode skip_dialog_mode="false"/></dialogs></common></root>)",
                   R"(<root><dialog_quest_screen><help_tutor_text position="300; 700" dimensions="400; 40"/></dialog_quest_screen></root>)",
                   R"(<root><tutorial><dialog_help text="Click to go on"/></tutorial></root>)");
        add_database("challenge_dialogs", kDialogs);
        game().set_champing_name("challenge_dialogs");
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(below);
        frame();
    }
    std::shared_ptr<QuestDialogScreen> open(const std::string& dialog) {
        auto screen = std::make_shared<QuestDialogScreen>(host(), dialog, game(), "q1");
        system().push_over(screen);
        frame();
        return screen;
    }
    int cursor() { return kolta::verdane::farm_cursors(&system())->kind(); }
    int page(QuestDialogScreen& screen) {
        const auto& control = screen.dialog_manager().control();
        return control ? control->current_page() : -1;
    }

    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
};

TEST_F(QuestDialogScreenTest, TheHelpTextShowsFiveSecondsIntoASkippablePage) {
    auto screen = open("root/dialogs/talk");
    ASSERT_TRUE(screen->dialog_started());
    EXPECT_EQ(screen->dialog_manager_id(), "challenge_dialogs");
    EXPECT_TRUE(screen->skippable_page());
    frame();
    EXPECT_EQ(cursor(), kolta::verdane::kCursorSkipDialogPage);
    run(4.8f);
    EXPECT_FALSE(screen->help_text().is_visible());
    run(0.3f);
    EXPECT_TRUE(screen->help_text().is_visible());
    EXPECT_EQ(top_name(), "dialog_quest_screen");
}

TEST_F(QuestDialogScreenTest, ACoveringScreenStartsTheWaitOver) {
    auto screen = open("root/dialogs/talk");
    run(3.0f);
    auto cover = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/quest_screen", "quest_screen");
    system().push_over(cover);
    run(1.0f);
    EXPECT_EQ(screen->help_timer(), QuestDialogScreen::kHelpDelay);
    system().pop();
    frame();
    run(4.8f);
    EXPECT_FALSE(screen->help_text().is_visible()) << "the wait began again when the screen came back";
    run(0.3f);
    EXPECT_TRUE(screen->help_text().is_visible());
}

TEST_F(QuestDialogScreenTest, PagesThatMayNotBeClickedAwayKeepTheNormalCursorAndNoHelp) {
    auto screen = open("root/dialogs/talk");
    frame();
    screen->request_next_page(false);
    frame();
    EXPECT_EQ(page(*screen), 0) << "only a request to move on moves on";
    // Page two may not be skipped, page three ends by itself: neither shows the help.
    for (const int expected : {1, 2}) {
        screen->request_next_page(true);
        frames(2);
        EXPECT_EQ(page(*screen), expected);
        EXPECT_FALSE(screen->skippable_page()) << expected;
        EXPECT_EQ(screen->help_timer(), QuestDialogScreen::kHelpOff);
        EXPECT_EQ(cursor(), kolta::verdane::kCursorNormal);
        run(1.0f);
        EXPECT_FALSE(screen->help_text().is_visible());
    }
    run(6.0f);
    EXPECT_FALSE(screen->help_text().is_visible());
}

TEST_F(QuestDialogScreenTest, EscapeDoesNothing) {
    auto screen = open("root/dialogs/talk");
    key(27);
    frames(3);
    EXPECT_EQ(top_name(), "dialog_quest_screen");
    EXPECT_EQ(page(*screen), 0);
}

TEST_F(QuestDialogScreenTest, PopsItselfOnceTheDialogEndedAndIsFinishedWhenCovered) {
    auto screen = open("root/dialogs/short");
    EXPECT_FALSE(screen->popped());
    screen->request_next_page(true);
    frames(4);
    EXPECT_TRUE(screen->popped());
    EXPECT_TRUE(screen->is_finished());
    EXPECT_EQ(top_name(), "town_screen");
    EXPECT_FALSE(fake_host().focus_lost());
}

TEST_F(QuestDialogScreenTest, NotOnTopNothingStartsAndNothingPops) {
    auto screen = std::make_shared<QuestDialogScreen>(host(), "root/dialogs/short", game(), "q1");
    system().push_over(screen);
    auto cover = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/quest_screen", "quest_screen");
    system().push_over(cover);
    frames(5);
    EXPECT_FALSE(screen->dialog_started());
    EXPECT_FALSE(screen->popped());
    system().pop();
    frames(2);
    EXPECT_TRUE(screen->dialog_started());
    EXPECT_EQ(top_name(), "dialog_quest_screen");
}

TEST_F(QuestDialogScreenTest, ADialogThatCannotStartStillLetsThePlayerGo) {
    game().set_champing_name("no_such_database");
    auto screen = open("root/dialogs/talk");
    frames(3);
    EXPECT_FALSE(screen->dialog_started());
    EXPECT_TRUE(screen->popped());
    EXPECT_EQ(top_name(), "town_screen");
}

TEST_F(QuestDialogScreenTest, WithoutAnAutomaticAnswerSkipModePlaysNormally) {
    use_layout("<root/>", "<root/>", "<root/>");
    add_database("challenge_dialogs", kDialogs);
    auto screen = open("root/dialogs/talk");
    EXPECT_EQ(page(*screen), 0);
    frames(3);
    EXPECT_EQ(page(*screen), 0);
}

TEST_F(QuestDialogScreenTest, RestartGoesBackToTheFirstPageOrThePageReached) {
    auto screen = open("root/dialogs/talk");
    screen->request_next_page(true);
    frames(2);
    ASSERT_EQ(page(*screen), 1);
    screen->restart_dialog(false);
    EXPECT_EQ(page(*screen), 1);
    screen->restart_dialog(true);
    EXPECT_EQ(page(*screen), 0);
    EXPECT_EQ(top_name(), "dialog_quest_screen");
}

}  // namespace

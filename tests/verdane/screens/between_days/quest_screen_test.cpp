// The quest journal: opening it clears the news mark, also when it is closed at once; OK
// and Escape both pop it at once; a journal without quests says so.
#include "verdane/screens/between_days/quest_screen.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/quests/quest_screen_control.h"
#include "verdane/quests/quests_info.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::QuestScreen;

class QuestScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><quest_screen><ok position="450; 600" dimensions="120; 40"/></quest_screen></root>)",
                   "<root/>", R"(<root><button><ok label="OK"/></button>
                      <quest no_quests="No quests yet."><header text="Quests"/></quest></root>)");
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/game_screen", "game_screen");
        system().push(below);
        frame();
    }
    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
};

TEST_F(QuestScreenTest, OpeningClearsTheNewsMarkEvenWhenClosedAtOnce) {
    game().quests_info().set_has_new_quest(true);
    auto screen = std::make_shared<QuestScreen>(host(), game());
    EXPECT_FALSE(game().quests_info().has_new_quest());
    system().push_over(screen);
    frame();
    key(27);
    frame();
    EXPECT_EQ(top_name(), "game_screen") << "Escape pops it at once";
}

TEST_F(QuestScreenTest, OkPopsItAtOnce) {
    auto screen = std::make_shared<QuestScreen>(host(), game());
    system().push_over(screen);
    run(0.6f);
    make_clickable(screen->ok_button(), 120, 40);
    EXPECT_EQ(screen->control().get_dimensions().width, 1024);
    click(500, 620);
    frame();
    EXPECT_EQ(top_name(), "game_screen");
}

TEST_F(QuestScreenTest, AJournalWithoutQuestsSaysSo) {
    auto screen = std::make_shared<QuestScreen>(host(), game());
    ASSERT_TRUE(screen->quest_list().children().empty());
    ASSERT_NE(screen->no_quests_text(), nullptr);
    EXPECT_EQ(screen->no_quests_text()->text_spot().spot()->get_text(), L"No quests yet.");
    EXPECT_EQ(screen->no_quests_text()->get_parent(), &screen->window()) << "the words lie in the journal's frame";
}

}  // namespace

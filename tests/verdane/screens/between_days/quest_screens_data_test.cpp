// The quest choice and the quest dialog on the game's own data: the choice's frame holds
// its list and its title plate stands over the middle, cancel is labelled; the baker's
// two-page greeting of the sample town plays on the dialog screen to its answer, and the
// screen leaves once the answer was given.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_page.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/skins/skin.h"
#include "verdane/dialogs/buttons_baloon_spot.h"
#include "verdane/dialogs/vd_dialog_manager.h"
#include "verdane/game/fakes.h"
#include "verdane/quests/sample_quests.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/between_days/quest_dialog_screen.h"
#include "verdane/screens/between_days/select_quest_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace {

using verdane_game_fakes::game_file;
using verdane_game_fakes::read_file;

bool contains(const kolta::fw::Control& outer, const kolta::fw::Control& inner) {
    const auto a = outer.get_absolute_position();
    const auto b = inner.get_absolute_position();
    const auto sa = outer.get_dimensions();
    const auto sb = inner.get_dimensions();
    return b.x >= a.x && b.y >= a.y && b.x + sb.width <= a.x + sa.width && b.y + sb.height <= a.y + sa.height;
}

class QuestScreensDataTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        Fw::InitTriangleFillers();
        use_layout(game_file("properties.xml"), game_file("en/properties_en.xml"), game_file("en/en.xml"),
                   game_file("en/skin_en.xml"), game_file("common_skin.xml"));
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(below);
        frame();
    }
    static std::wstring text(const std::string& path) { return kolta::fw::skin()->get_text(path); }
    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
};

TEST_F(QuestScreensDataTest, TheQuestChoiceKeepsItsListInsideItsFrame) {
    auto screen = std::make_shared<kolta::verdane::SelectQuestScreen>(
        host(), std::vector<kolta::verdane::SelectQuestScreen::Quest*>{}, "location_1");
    system().push_over(screen);
    run(0.6f);
    EXPECT_EQ(text("root/select_quest_screen/@title"), L"Which quest?");
    EXPECT_EQ(text("root/button/cancel/@label"), L"Cancel");
    auto* window = screen->scroll_panel().get_parent();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(contains(*window, screen->scroll_panel()));
    EXPECT_GT(window->get_dimensions().width, 0);
    const auto cancel = screen->cancel_button().get_absolute_position();
    EXPECT_GT(cancel.y, window->get_absolute_position().y) << "cancel stands under the frame's top";
    EXPECT_LT(cancel.y, 768);
}

TEST_F(QuestScreensDataTest, TheBakersTwoPageGreetingPlaysToItsAnswer) {
    const std::filesystem::path folder = std::filesystem::absolute("scratch_quest_screens_data");
    std::string error;
    ASSERT_TRUE(kolta::verdane::write_sample_quests(folder.string(), error)) << error;
    add_database("quests_location_1", read_file((folder / "xml/locations/quests_location_1.xml").string()));
    std::filesystem::remove_all(folder);
    // The fake game is no adventure: its dialogs come from the database named for it.
    game().set_champing_name("quests_location_1");
    EXPECT_EQ(text("root/tutorial/dialog_help/@text"), L"Click anywhere to go on.");

    auto screen = std::make_shared<kolta::verdane::QuestDialogScreen>(
        host(), "root/quests/location_1/quests/q3/dialogs/greeting", game(), "q3");
    system().push_over(screen);
    frame();
    ASSERT_TRUE(screen->dialog_started());
    const auto& control = screen->dialog_manager().control();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->pages().size(), 2u);
    EXPECT_TRUE(screen->skippable_page());
    run(5.2f);
    EXPECT_TRUE(screen->help_text().is_visible());
    screen->request_next_page(true);
    frames(2);
    ASSERT_EQ(control->current_page(), 1);
    auto* answer = dynamic_cast<kolta::verdane::DialogPageButtonsBaloonSpot*>(
        control->pages().front()->spot("buttons_baloon_1").get());
    ASSERT_NE(answer, nullptr);
    ASSERT_EQ(answer->buttons().size(), 1u);
    EXPECT_GT(screen->help_timer(), 4.9f) << "the help waits again on the new page";
    run(0.3f);
    EXPECT_FALSE(screen->help_text().is_visible());
    answer->press_button(0);
    frames(6);
    EXPECT_TRUE(screen->popped());
    EXPECT_EQ(top_name(), "town_screen");
}

// The baker's welcome meets a new player in the town between the farm shop's Start the day
// and the first day, which goes on once the balloon is clicked away: its words say so (the
// day seemed not to start, and the help waits five seconds).
TEST_F(QuestScreensDataTest, TheBakersWelcomeSaysHowToGoOn) {
    const std::wstring words = text("root/quests/location_1/quests/q1/dialogs/welcome/page_1/@text");
    EXPECT_NE(words.find(L"Welcome"), std::wstring::npos);
    EXPECT_NE(words.find(L"Click to go on."), std::wstring::npos);
}

}  // namespace

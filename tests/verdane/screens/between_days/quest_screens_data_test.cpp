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
#include "verdane/dialogs/quest_results_spot.h"
#include "verdane/dialogs/sample_quest_dialog.h"
#include "framework/images/memory_image.h"
#include "framework/image_files/image_lib.h"
#include "verdane/dialogs/vd_dialog_page_baloon_spot.h"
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

// A picture's box on the screen: top-left corner and size.
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    int bottom() const { return top + height; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

Box box_at(const kolta::math::Point2<int>& at, const std::shared_ptr<Fw::MemoryImage>& picture) {
    return picture ? Box{at.x, at.y, picture->GetWidth(), picture->GetHeight()} : Box{at.x, at.y, 0, 0};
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
    // The sample town's quests, whose dialogs the fake game (no adventure) finds by this name.
    void add_sample_quests() {
        const std::filesystem::path folder = std::filesystem::absolute("scratch_quest_screens_data");
        std::string error;
        ASSERT_TRUE(kolta::verdane::write_sample_quests(folder.string(), error)) << error;
        add_database("quests_location_1", read_file((folder / "xml/locations/quests_location_1.xml").string()));
        std::filesystem::remove_all(folder);
        game().set_champing_name("quests_location_1");
    }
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
    add_sample_quests();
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

// The baker's words stay shown over his answers' balloon: the words' balloon ends above the
// answers, on the first page, while the words cross-fade to the second page's and after,
// however many lines either page's words take (the first page's longer words ran into the
// answers' balloon).
TEST_F(QuestScreensDataTest, TheBakersWordsEndAboveTheBalloonOfHisAnswers) {
    add_sample_quests();
    for (const auto& [dialog, quest] : {std::pair<std::string, std::string>{"q3/dialogs/greeting", "q3"},
                                        std::pair<std::string, std::string>{"q4/dialogs/ask", "q4"}}) {
        SCOPED_TRACE(dialog);
        auto screen = std::make_shared<kolta::verdane::QuestDialogScreen>(
            host(), "root/quests/location_1/quests/" + dialog, game(), quest);
        system().push_over(screen);
        run(0.5f);
        ASSERT_TRUE(screen->dialog_started());
        const auto& control = screen->dialog_manager().control();
        ASSERT_TRUE(control);
        std::vector<Box> words;
        const auto look_at_the_words = [&] {
            for (const auto& [name, spot] : control->pages().front()->spots())
                if (auto* balloon = dynamic_cast<kolta::verdane::VDDialogPageBaloonSpot*>(spot.get())) {
                    words.push_back(box_at(balloon->get_position(), balloon->image()));
                    if (balloon->previous_image() && balloon->previous_alpha() > 0)
                        words.push_back(box_at(balloon->previous_position(), balloon->previous_image()));
                }
        };
        look_at_the_words();
        screen->request_next_page(true);
        for (int i = 0; i < 8; ++i) {
            run(0.1f);
            look_at_the_words();
        }
        ASSERT_GT(words.size(), 2u);
        auto* answers = dynamic_cast<kolta::verdane::DialogPageButtonsBaloonSpot*>(
            control->pages().front()->spot("buttons_baloon_1").get());
        ASSERT_NE(answers, nullptr);
        const Box below_them = box_at(answers->get_position(), answers->image());
        ASSERT_GT(below_them.height, 0);
        EXPECT_LE(below_them.bottom(), 768) << below_them;
        for (const Box& box : words) {
            EXPECT_GT(box.height, 0);
            EXPECT_GE(box.top, 0) << box;
            EXPECT_LE(box.bottom(), below_them.top) << "words " << box << " answers " << below_them;
        }
        answers->press_button(int(answers->buttons().size()) - 1);
        frames(6);
        ASSERT_TRUE(screen->popped());
    }
}

// The baker's thanks, "Quest complete", stand in their box in the middle of the window: the
// title plate stands on the box's top edge (it floated 35 pixels over a box that lay right of
// and below the middle).
TEST_F(QuestScreensDataTest, TheQuestCompleteTitleSitsOnItsBoxInTheMiddleOfTheWindow) {
    add_sample_quests();
    for (const char* const* name = kolta::verdane::sample_dialog_picture_names(); *name; ++name) {
        const auto picture = kolta::verdane::sample_dialog_picture(*name);
        auto image = std::make_shared<Fw::MemoryImage>();
        image->SetBits(picture->bits.data(), picture->width, picture->height, true);
        resources.images[*name] = image;
    }
    auto screen = std::make_shared<kolta::verdane::QuestDialogScreen>(
        host(), "root/quests/location_1/quests/q4/dialogs/thanks", game(), "q4");
    system().push_over(screen);
    run(0.6f);
    ASSERT_TRUE(screen->dialog_started());
    const auto& control = screen->dialog_manager().control();
    ASSERT_TRUE(control);
    auto* result = dynamic_cast<kolta::verdane::VDQuestResultsDialogSpot*>(
        control->pages().front()->spot("vd_quest_result_spot").get());
    ASSERT_NE(result, nullptr);
    result->on_draw(nullptr);  // the panel's picture is built as it is first drawn
    ASSERT_TRUE(result->frame());
    ASSERT_TRUE(result->title_picture());
    const Box box{result->get_position().x, result->get_position().y, result->frame_size().width,
                  result->frame_size().height};
    const int plate_height = result->title_picture()->GetHeight();
    const Box plate{box.left + (box.width - result->title_picture()->GetWidth()) / 2, box.top + result->title_y_offset(),
                    result->title_picture()->GetWidth(), plate_height};
    // The box is drawn over the plate: the plate's middle, where its words stand, lies above
    // the box, and the plate reaches down to it.
    EXPECT_LT(plate.top + plate.height / 2, box.top) << "plate " << plate << " box " << box;
    EXPECT_GE(plate.bottom(), box.top) << "plate " << plate << " box " << box;
    EXPECT_LE(plate.width, box.width) << "plate " << plate << " box " << box;
    EXPECT_GE(plate.top, 0) << plate;
    EXPECT_NEAR(box.left + box.width / 2, 512, 2) << box;
    EXPECT_NEAR(box.top + box.height / 2, 384, 2) << box;
    EXPECT_TRUE(result->ok_button().is_visible());
    const auto ok = result->ok_button().get_absolute_position();
    EXPECT_LE(ok.y + result->ok_button().get_dimensions().height, 768);
    EXPECT_GE(ok.x, box.left);
    EXPECT_LE(ok.x + result->ok_button().get_dimensions().width, box.left + box.width);
}

}  // namespace

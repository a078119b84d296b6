// The choice between a character's quests: the buttons stand in a column by the layout's
// start and gap, a quest is listed under its own header or its top-level quest's, and the
// chosen quest is selected only when the screen goes; cancel and Escape select nothing.
#include "verdane/screens/between_days/select_quest_screen.h"

#include <gtest/gtest.h>

#include <array>

#include "framework/images/memory_image.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "verdane/game/fakes.h"
#include "verdane/quests/fakes.h"
#include "verdane/screens/fakes.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::SelectQuestScreen;

constexpr const char* kQuests = R"(<root><quests><location_1><quests quests="q1; q2; q3; q4; q5">
  <q1 enabled_at_start="true"><sub_quests sub_quests="talk; own"><talk/><own own_title="true"/></sub_quests></q1>
  <q2 enabled_at_start="true"/><q3/><q4/><q5/>
</quests></location_1></quests></root>)";

std::shared_ptr<Fw::MemoryImage> plate(int width, int height) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    std::fill_n(image->GetBits(), width * height, 0xFF806040u);
    return image;
}

class SelectQuestScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><select_quest_screen position_buttons="20; 10" offset_y="5">
                        <vd_screen_tooltip_control position="100; 100" dimensions="600; 500"/>
                        <scroll_panel position="20; 20" dimensions="400; 300"/>
                        <button><back normal_image="test/quest_button"/></button>
                        <cancel_button position="400; 600"><back normal_image="test/cancel"/></cancel_button>
                      </select_quest_screen></root>)",
                   "<root/>",
                   R"(<root><button><cancel label="Cancel"/></button><select_quest_screen title="Which quest?"/>
                      <quests><location_1><q1 quest_header="One"/><q2 quest_header="Two"/></location_1></quests></root>)");
        resources.images["test/quest_button"] = plate(200, 40);
        resources.images["test/cancel"] = plate(120, 40);
        add_database(quests_test::manager_id, kQuests);
        quests_test::journal().clear();
        for (const char* name : {"q1", "q2", "q3", "q4", "q5"}) {
            auto quest = std::make_shared<quests_test::FakeQuest>();
            quest->set_builder(builder);
            quest->load(name, std::string(quests_test::root) + "/quests", quests_test::manager_id);
            // Only a quest under way can be selected.
            quest->set_status(kolta::fw::properties_quests::quest_status_active);
            quests.push_back(quest);
        }
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(below);
        frame();
    }
    void TearDown() override { quests_test::journal().clear(); }

    std::vector<SelectQuestScreen::Quest*> all() {
        std::vector<SelectQuestScreen::Quest*> list;
        for (const auto& quest : quests) list.push_back(quest.get());
        return list;
    }
    std::shared_ptr<SelectQuestScreen> open(std::vector<SelectQuestScreen::Quest*> list) {
        auto screen = std::make_shared<SelectQuestScreen>(host(), std::move(list), "location_1");
        system().push_over(screen);
        run(0.6f);
        return screen;
    }
    std::vector<std::string> selections() const {
        std::vector<std::string> lines;
        for (const auto& line : quests_test::journal())
            if (line.rfind("selected ", 0) == 0) lines.push_back(line);
        return lines;
    }

    std::shared_ptr<quests_test::FakeBuilder> builder = std::make_shared<quests_test::FakeBuilder>();
    std::vector<std::shared_ptr<quests_test::FakeQuest>> quests;
    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
};

TEST_F(SelectQuestScreenTest, FiveButtonsStandFromTheStartWithTheGapBetween) {
    auto screen = open(all());
    ASSERT_EQ(screen->button_count(), 5u);
    const int expected[] = {10, 55, 100, 145, 190};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(screen->quest_button(i).get_position(), kolta::math::Point2<int>(20, expected[i])) << i;
        EXPECT_EQ(screen->quest_button(i).get_dimensions().height, 40);
    }
    EXPECT_EQ(screen->button_column().get_dimensions(), (kolta::math::Dimensions2<int>{220, 235}));
    EXPECT_EQ(screen->control().get_dimensions().width, 1024);
}

TEST_F(SelectQuestScreenTest, NoQuestsLeaveAnEmptyColumnAtTheStart) {
    auto screen = open({});
    EXPECT_EQ(screen->button_count(), 0u);
    EXPECT_EQ(screen->button_column().get_dimensions(), (kolta::math::Dimensions2<int>{20, 10}));
    key(27);
    frame();
    screen.reset();
    EXPECT_TRUE(selections().empty());
}

TEST_F(SelectQuestScreenTest, ASubQuestIsListedUnderItsOwnHeaderOnlyWithItsOwnTitle) {
    const auto& q1 = *quests.front();
    EXPECT_EQ(SelectQuestScreen::header_path("location_1", q1), "root/quests/location_1/q1/@quest_header");
    EXPECT_EQ(SelectQuestScreen::header_path("location_1", *q1.sub_quest("talk")),
              "root/quests/location_1/q1/@quest_header");
    EXPECT_EQ(SelectQuestScreen::header_path("location_1", *q1.sub_quest("own")),
              "root/quests/location_1/q1/own/@quest_header");
}

TEST_F(SelectQuestScreenTest, TheChosenQuestIsSelectedOnlyWhenTheScreenGoes) {
    auto screen = open(all());
    make_clickable(screen->quest_button(1), 200, 40);
    // The column stands in the panel at its own origin: find the button where it is drawn.
    const auto at = screen->quest_button(1).get_absolute_position();
    click(at.x + 10, at.y + 10);
    frame();
    EXPECT_EQ(screen->chosen_index(), 1);
    EXPECT_EQ(top_name(), "town_screen") << "a choice closes the screen at once";
    EXPECT_TRUE(selections().empty()) << "nothing is selected while the screen lives";
    screen.reset();
    EXPECT_EQ(selections(), (std::vector<std::string>{"selected q2"}));
}

TEST_F(SelectQuestScreenTest, CancelAndEscapeSelectNothing) {
    for (const bool by_key : {false, true}) {
        auto screen = open(all());
        if (by_key) {
            key(27);
        } else {
            make_clickable(screen->cancel_button(), 120, 40);
            click(410, 610);
        }
        frame();
        EXPECT_EQ(top_name(), "town_screen") << by_key;
        EXPECT_EQ(screen->chosen_index(), -1);
        screen.reset();
    }
    EXPECT_TRUE(selections().empty());
}

// The choice as the game's data lays it out: Cancel stands in the frame's foot, under the
// quests' column; it had hung under the frame, where players took it for a loose button.
TEST_F(SelectQuestScreenTest, TheGamesLayoutPutsCancelInTheFramesFootUnderTheColumn) {
    using verdane_game_fakes::game_file;
    use_layout(game_file("properties.xml"), game_file("en/properties_en.xml"), game_file("en/en.xml"));
    resources.images["data/game/dialog_button"] = plate(140, 40);
    resources.images["data/gui/buttons/wide_button"] = plate(340, 40);
    auto screen = open({quests[0].get(), quests[1].get()});
    const auto box = [](const kolta::fw::Control& c) {
        const auto at = c.get_absolute_position();
        const auto size = c.get_dimensions();
        return std::array<int, 4>{at.x, at.y, at.x + size.width, at.y + size.height};
    };
    const auto frame = box(*screen->scroll_panel().get_parent());
    const auto cancel = box(screen->cancel_button());
    const auto column = box(screen->scroll_panel());
    ASSERT_GT(cancel[3], cancel[1]) << "sized by its face";
    EXPECT_TRUE(cancel[0] >= frame[0] && cancel[2] <= frame[2] && cancel[1] >= frame[1] && cancel[3] <= frame[3])
        << "Cancel " << cancel[0] << "," << cancel[1] << " - " << cancel[2] << "," << cancel[3] << " in the frame to "
        << frame[2] << "," << frame[3];
    EXPECT_GE(frame[3] - cancel[3], 10) << "clear of the frame's edge";
    EXPECT_LE(column[3], cancel[1]) << "the column ends above it";
    EXPECT_GE((column[3] - column[1]) / 45, 3) << "room for three quests";
}

}  // namespace

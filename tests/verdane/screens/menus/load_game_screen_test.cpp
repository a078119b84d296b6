// The load and save screens: a slot's texts, the list of used slots with their entry
// numbers, the question before loading or overwriting, the list rebuilt with its gap, the
// no-slots text decided on the screen's own game, and a failed write told to the player.
#include "verdane/screens/menus/load_game_screen.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/farm/farm_classes.h"
#include "kolta/fakes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/menus/save_game_screen.h"
#include "verdane/screens/menus/slot_texts.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::LoadGameScreen;
using kolta::verdane::SaveGameScreen;
using kolta::verdane::SavedGames;
using kolta::verdane::SlotInfo;

// 5 March 2009, 07:04 local time, as a file time.
std::uint64_t march_fifth() {
    std::tm local{};
    local.tm_year = 109;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 4;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    return (static_cast<std::uint64_t>(t) + 11644473600ull) * 10000000ull;
}

SlotInfo used_slot(int day, int difficulty = 0) {
    SlotInfo slot;
    slot.game_day = day;
    slot.difficulty = difficulty;
    slot.set_save_time(march_fifth());
    return slot;
}

class Base : public kolta::verdane::VDBasicScreen {
public:
    explicit Base(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/base", "base") {}
};

class SlotScreensTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><load_game><slots slots_offset_y="7"/></load_game></root>)", "<root/>",
                   R"(<root><save_slot text="%save_day%.%save_month%.%save_year% %save_hour%:%save_min% day %game_day% %difficult%")"
                   R"( sb="caption" empty_text="empty" damaged_label="damaged" damaged_text="damaged, not loadable")"
                   R"( confirm="Sure?"/>)"
                   R"(<load_slot autosave="Autosave" no_slots="Nothing saved" confirm="Load?"/>)"
                   R"(<button><difficult casual="Casual" hardcore="Hard"/></button></root>)");
        // A game is written through its registered classes.
        kolta::verdane::register_farm_classes();
        folder_ = std::filesystem::absolute("scratch_slot_screens");
        std::filesystem::remove_all(folder_);
        store_ = std::make_unique<SavedGames>(folder_.string(), nullptr);
        fake_host().store = store_.get();
        system().push(std::make_shared<Base>(&system()));
        frame();
    }
    void TearDown() override {
        system().clear();
        fake_host().store = nullptr;
        fake_host().running = nullptr;
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::unique_ptr<SavedGames> store_;
};

TEST_F(SlotScreensTest, ASlotShowsItsLocalDateDayAndDifficulty) {
    kolta::verdane::SavedSlots table;
    table.at(0) = used_slot(12);
    table.at(1) = used_slot(0, 1);
    EXPECT_EQ(kolta::verdane::describe_slot(&table, 0, true), L"05.03.09 07:04 day 12 Casual");
    EXPECT_EQ(kolta::verdane::describe_slot(&table, 1, true), L"05.03.09 07:04 day 1 Hard");
    EXPECT_EQ(kolta::verdane::describe_slot(&table, 0, false), L"caption");
    EXPECT_EQ(kolta::verdane::describe_slot(&table, 2, true), L"empty");
    EXPECT_EQ(kolta::verdane::describe_slot(&table, 5, true), L"empty");
    EXPECT_EQ(kolta::verdane::describe_slot(nullptr, 0, true), L"empty");
    // A slot whose file does not read shows no day or difficulty that it cannot know.
    table.at(3) = used_slot(5);
    table.at(3).damaged = true;
    EXPECT_EQ(kolta::verdane::describe_slot(&table, 3, true), L"damaged");
    EXPECT_EQ(kolta::verdane::describe_slot(&table, 3, false), L"damaged, not loadable");
}

TEST_F(SlotScreensTest, TheListShowsTheAutosaveAndTheUsedSlotsWithTheirEntryNumbers) {
    store_->slots().at(1) = used_slot(3);
    store_->slots().at(3) = used_slot(4);
    auto screen = std::make_shared<LoadGameScreen>(host(), "adventure", "");
    EXPECT_EQ(screen->spacing(), 7);
    const auto& buttons = screen->entry_buttons();
    const auto& labels = screen->entry_labels();
    ASSERT_EQ(buttons.size(), 3u);
    ASSERT_EQ(screen->entry_captions().size(), 2u);
    EXPECT_EQ(labels[0], L"Autosave");
    EXPECT_EQ(labels[1], L"2. 05.03.09 07:04 day 3 Casual");
    EXPECT_EQ(labels[2].substr(0, 3), L"4. ");
    // Each item right under the one before it.
    const int caption_2 = screen->entry_captions()[0]->get_position().y;
    EXPECT_EQ(caption_2, buttons[0]->get_position().y + buttons[0]->get_dimensions().height + 7);
    EXPECT_EQ(buttons[1]->get_position().y, caption_2 + screen->entry_captions()[0]->get_dimensions().height);
    EXPECT_FALSE(screen->no_slots_text().is_visible());

    system().push_over(screen);
    frames(3);
    screen->select_entry(4);
    frames(3);
    ASSERT_EQ(top_name(), "message_screen");
    ASSERT_TRUE(screen->question());
    screen->question()->answer(kolta::verdane::MessageScreen::yes);
    frames(3);
    EXPECT_EQ(fake_host().main_menu_returns, 1);
    EXPECT_EQ(fake_host().pending_slot, 4);
    const auto events = posted();
    EXPECT_NE(std::find(events.begin(), events.end(), "load_game&slot=4"), events.end());
}

TEST_F(SlotScreensTest, NoToTheQuestionChangesNothingAndSkippingItLoadsAtOnce) {
    store_->slots().at(0) = used_slot(3);
    auto screen = std::make_shared<LoadGameScreen>(host(), "adventure", "");
    system().push_over(screen);
    frames(3);
    screen->select_entry(1);
    frames(3);
    ASSERT_TRUE(screen->question());
    screen->question()->answer(kolta::verdane::MessageScreen::no);
    frames(3);
    EXPECT_EQ(top_name(), "load_game_screen");
    EXPECT_EQ(fake_host().pending_slot, -1);
    EXPECT_EQ(screen->pending(), -1);
    EXPECT_FALSE(screen->question());

    screen->skip_confirmation();
    screen->select_entry(0);
    frame();
    EXPECT_EQ(fake_host().pending_slot, 0);
    EXPECT_EQ(fake_host().main_menu_returns, 1);
}

// Over a game in progress nothing is running yet, so the load page of the
// new-or-continue question loads the slot at the click.
TEST_F(SlotScreensTest, TheNewOrContinueLoadPageLoadsWithoutTheQuestion) {
    using kolta::verdane::NewOrContinueGameScreen;
    store_->slots().at(2) = used_slot(6);
    fixtures::ScratchFolder profiles("new_or_continue_load");
    kolta::verdane::GameSession session(nullptr, &system(), profiles / "users", profiles / "legacy");
    NewOrContinueGameScreen::set_load_screen_factory(
        [this](kolta::verdane::GameSession&, const std::string& game, const std::string& challenge) {
            return std::make_shared<LoadGameScreen>(host(), game, challenge);
        });
    auto question = std::make_shared<NewOrContinueGameScreen>(host(), session, [](int) {}, "adventure", "");
    system().push_over(question);
    frames(2);
    question->open_load();
    frames(3);
    auto* page = dynamic_cast<LoadGameScreen*>(system().top().get());
    ASSERT_NE(page, nullptr);
    page->select_entry(3);
    frames(3);
    EXPECT_FALSE(page->question());
    EXPECT_EQ(fake_host().pending_slot, 3);
    NewOrContinueGameScreen::set_load_screen_factory(nullptr);
    system().clear();
    session.set_skip_save(true);
}

// A slot that does not read is refused as soon as it is chosen: asking whether to give up
// the current day for it would promise a game that cannot come. Its caption, longer than
// the buttons, widens the list so that it shows whole.
TEST_F(SlotScreensTest, ADamagedSlotIsNotAskedAboutAndItsCaptionShowsWhole) {
    store_->slots().at(1) = used_slot(3);
    store_->slots().at(1).damaged = true;
    auto screen = std::make_shared<LoadGameScreen>(host(), "adventure", "");
    ASSERT_EQ(screen->entry_buttons().size(), 2u);
    EXPECT_EQ(screen->entry_labels()[1], L"2. damaged");
    const auto& caption = *screen->entry_captions()[0];
    EXPECT_GE(caption.get_parent()->get_dimensions().width, caption.get_dimensions().width);
    system().push_over(screen);
    frames(3);
    screen->select_entry(2);
    frames(3);
    EXPECT_FALSE(screen->question());
    EXPECT_EQ(fake_host().pending_slot, 2);
}

TEST_F(SlotScreensTest, AChallengeWithoutSavesSaysSoEvenWhenTheCampaignHasSome) {
    store_->slots().at(2) = used_slot(5);
    auto challenge = std::make_shared<LoadGameScreen>(host(), "champing", "speed");
    EXPECT_FALSE(challenge->anything_to_load());
    EXPECT_TRUE(challenge->no_slots_text().is_visible());
    EXPECT_EQ(challenge->no_slots_text().text_spot().spot()->get_text(), L"Nothing saved");
    EXPECT_TRUE(challenge->entry_buttons().empty());

    store_->slots("speed").at(0) = used_slot(2);
    auto listed = std::make_shared<LoadGameScreen>(host(), "champing", "speed");
    EXPECT_FALSE(listed->no_slots_text().is_visible());
    EXPECT_EQ(listed->entry_buttons().size(), 2u);
    listed->skip_confirmation();
    system().push_over(listed);
    frames(3);
    listed->select_entry(1);
    frame();
    EXPECT_EQ(fake_host().pending_challenge, "speed");
    EXPECT_EQ(fake_host().pending_slot, 1);
}

TEST_F(SlotScreensTest, TheSaveScreenListsFiveSlotsAndWritesAnEmptyOneAtTheClick) {
    store_->create_game("adventure");
    fake_host().running = store_->game();
    auto screen = std::make_shared<SaveGameScreen>(host());
    ASSERT_EQ(screen->entry_buttons().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(screen->entry_labels()[static_cast<std::size_t>(i)], std::to_wstring(i + 1) + L". empty");
    system().push_over(screen);
    frames(3);
    screen->select_entry(2);
    frames(3);
    EXPECT_TRUE(screen->saved());
    EXPECT_EQ(top_name(), "base");
    EXPECT_FALSE(SlotInfo::is_empty(store_->slots().at(2)));
}

TEST_F(SlotScreensTest, AUsedSlotAsksAndNoLeavesItAsItWas) {
    store_->create_game("adventure");
    fake_host().running = store_->game();
    store_->slots().at(1) = used_slot(9);
    auto screen = std::make_shared<SaveGameScreen>(host());
    system().push_over(screen);
    frames(3);
    screen->select_entry(1);
    frames(3);
    ASSERT_EQ(top_name(), "message_screen");
    screen->question()->answer(kolta::verdane::MessageScreen::no);
    frames(3);
    EXPECT_EQ(top_name(), "save_game_screen");
    EXPECT_FALSE(screen->saved());
    EXPECT_EQ(store_->slots().at(1).game_day, 9);
}

TEST_F(SlotScreensTest, AFailedWriteClosesTheScreenAndTellsThePlayer) {
    store_->create_game("adventure");
    fake_host().running = store_->game();
    // A folder where the slot's file goes: the write cannot replace it.
    std::filesystem::create_directories(store_->slot_path("adventure", 0));
    std::filesystem::create_directories(store_->slot_path("adventure", 0) + "/keep");
    auto writer = std::make_shared<SaveGameScreen>(host());
    system().push_over(writer);
    frames(3);
    writer->select_entry(0);
    frames(3);
    EXPECT_FALSE(writer->saved());
    EXPECT_EQ(top_name(), "message_screen");
    for (const auto& s : system().screens()) EXPECT_NE(s->name(), "save_game_screen");
    EXPECT_TRUE(SlotInfo::is_empty(store_->slots().at(0)));
}

}  // namespace

#include "verdane/dialogs/vd_dialog_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/io/stream.h"
#include "verdane/dialogs/fakes.h"
#include "verdane/dialogs/vd_dialog_actions.h"

namespace {

using dialogs_test::Databases;
using dialogs_test::kDialogs;
using kolta::verdane::VDDialogManager;

// Four page texts in the language tree of a skin.
class PageTexts : public ::testing::Test {
protected:
    PageTexts()
        : skins_(scratch_, "<root/>",
                 R"(<root><dlg><page_1 text="one"/><page_2 text="two"/><page_3 text="three"/><page_4 text="four"/></dlg></root>)") {}

    std::wstring text(int page) { return kolta::fw::skin()->get_text(kolta::verdane::page_text_path("root/dlg", page)); }
    bool has_text(int page) { return kolta::fw::skin()->exists(kolta::verdane::page_text_path("root/dlg", page)); }

    gui_test::Scratch scratch_{"farm_dialog_texts"};
    gui_test::Skins skins_;
    farm_dialogs_test::Game game_;
    VDDialogManager manager_{nullptr, nullptr, nullptr, nullptr, &game_};
};

TEST_F(PageTexts, DeletingTheSecondOfFourPagesMovesTheLaterTextsDownAndDropsTheLastOne) {
    Databases db(R"(<dlg pages_count="3"/>)");
    manager_.on_page_deleted("root/dlg", kDialogs, 1);
    EXPECT_EQ(text(1), L"one");
    EXPECT_EQ(text(2), L"three");
    EXPECT_EQ(text(3), L"four");
    EXPECT_FALSE(has_text(4));
}

TEST_F(PageTexts, InsertingANewFirstPageGivesItTextAndMovesTheOthersUp) {
    Databases db(R"(<dlg pages_count="4"/>)");
    kolta::fw::skin()->remove_attribute("root/dlg/page_4", "text");
    manager_.on_page_inserted("root/dlg", kDialogs, 0);
    EXPECT_EQ(text(1), L"text");
    EXPECT_EQ(text(2), L"one");
    EXPECT_EQ(text(3), L"two");
    EXPECT_EQ(text(4), L"three");
}

TEST_F(PageTexts, InsertingAfterTheLastPageOnlyNamesTheNewPage) {
    Databases db(R"(<dlg pages_count="5"/>)");
    manager_.on_page_inserted("root/dlg", kDialogs, 4);
    EXPECT_EQ(text(4), L"four");
    EXPECT_EQ(text(5), L"text");
}

TEST_F(PageTexts, DeletingBeforeAPageWithoutTextGivesItTheWordText) {
    Databases db(R"(<dlg pages_count="4"/>)");
    kolta::fw::skin()->remove_attribute("root/dlg/page_4", "text");
    manager_.on_page_deleted("root/dlg", kDialogs, 2);
    EXPECT_EQ(text(3), L"text");
    EXPECT_EQ(text(4), L"text");
}

TEST_F(PageTexts, WithoutAPageCountNothingMovesAndDeletionOnlyDropsThatPagesText) {
    Databases db(R"(<dlg/>)");
    manager_.on_page_inserted("root/dlg", kDialogs, 0);
    for (int page : {1, 2, 3, 4}) EXPECT_TRUE(has_text(page)) << page;
    EXPECT_EQ(text(1), L"one");
    manager_.on_page_deleted("root/dlg", kDialogs, 1);
    EXPECT_EQ(text(1), L"one");
    EXPECT_FALSE(has_text(2));
    EXPECT_EQ(text(3), L"three");
    // The count is looked up, never created.
    auto* node = db.dialogs()->properties("root/dlg");
    EXPECT_TRUE(!node || !node->property("pages_count"));
}

// A one-page dialog whose page actions are "go" then "stay".
constexpr const char* kDialog = R"(<dlg pages_count="1"><page_1 spots=""><actions actions="go; stay"/></page_1></dlg>)";

TEST(VDDialogManagerTest, PageActionsReachTheGameWhateverDispatcherTheDialogWasPushedWith) {
    Databases db(kDialog);
    farm_dialogs_test::Game game;
    int finished = 0;
    VDDialogManager manager(nullptr, dialogs_test::names_as_actions(), nullptr, [&finished] { ++finished; }, &game);
    auto pushed_with = std::make_shared<dialogs_test::Dispatcher>();
    manager.push_dialog(std::make_shared<dialogs_test::Resources>(), pushed_with, "root/dlg", kDialogs, nullptr);
    manager.update(0);
    ASSERT_TRUE(manager.control());
    EXPECT_TRUE(dynamic_cast<kolta::verdane::VDDialogControl*>(manager.control().get()));
    manager.control()->next_page();
    EXPECT_EQ(game.journal, (std::vector<std::string>{"custom_action go", "custom_action stay",
                                                      "dialog_page_complete_action"}));
    EXPECT_TRUE(pushed_with->dispatched.empty());
    EXPECT_EQ(finished, 0);
    manager.update(0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager.control());
}

TEST(VDDialogManagerTest, AnEmptyFinishCallbackIsNotCalled) {
    Databases db(kDialog);
    VDDialogManager manager(nullptr, nullptr, nullptr, nullptr, nullptr);
    manager.push_dialog(std::make_shared<dialogs_test::Resources>(), nullptr, "root/dlg", kDialogs, nullptr);
    manager.update(0);
    ASSERT_TRUE(manager.control());
    manager.control()->next_page();
    manager.update(0);
    EXPECT_FALSE(manager.control());
}

TEST(VDDialogManagerTest, TheSavedStateEndsWithTheFarmsZeroWordWhichIsReadBack) {
    kolta::verdane::register_dialog_classes();
    Databases db(kDialog);
    farm_dialogs_test::Game game;
    VDDialogManager manager(nullptr, nullptr, nullptr, nullptr, &game);
    manager.push_dialog(std::make_shared<kolta::verdane::VDDialogResources>(),
                        std::make_shared<kolta::verdane::VDDialogPageActionDispatcher>(&game), "root/dlg", kDialogs,
                        nullptr);
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    manager.save(out);
    const std::string bytes = buffer.str();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));

    std::stringbuf in_buffer(bytes + "tail", std::ios::in);
    kolta::io::IStream in(&in_buffer);
    VDDialogManager loaded(nullptr, nullptr, nullptr, nullptr, &game);
    loaded.load(in);
    EXPECT_TRUE(in.ok());
    ASSERT_EQ(loaded.pushed_dialogs().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::VDDialogResources>(loaded.pushed_dialogs().front().resources));
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::verdane::VDDialogPageActionDispatcher>(
        loaded.pushed_dialogs().front().action_dispatcher));
    char rest[4] = {};
    EXPECT_EQ(in_buffer.sgetn(rest, 4), 4);
    EXPECT_EQ(std::string(rest, 4), "tail");
}

}  // namespace

#include <gtest/gtest.h>

#include <set>

#include "kolta/fw/dialogs/default_dialog.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "kolta/fw/dialogs/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_holder.h"

namespace {

using dialogs_test::kDialogs;
using kolta::fw_game::gui::DialogManager;

// A three-page dialog: a spot of page 1 keeps actions for page 3, pages 2 and 3 carry
// "die_on_page", and the language database holds each page's text.
class PageEditing : public ::testing::Test {
protected:
    PageEditing()
        : databases_(scratch_, "<root/>",
                     R"(<root><dlg><page_1 t="one"/><page_2 t="two"/><page_3 t="three"/></dlg></root>)") {
        const std::string file = scratch_.write(
            "dialogs.xml",
            R"(<root><dlg pages_count="3"><page_1 n="1"><spot d="a"><page_3_actions a="x"/></spot></page_1>)"
            R"(<page_2 n="2" die_on_page="2"/><page_3 n="3" die_on_page="1"/></dlg></root>)");
        databases_.selecter().register_property_manager(kDialogs, file);
    }
    ~PageEditing() override { databases_.selecter().unregister_property_manager(kDialogs); }

    kolta::properties::PropertyManager* dialogs() { return databases_.selecter().manager(kDialogs); }
    kolta::properties::PropertyManager* lang() { return databases_.lang(); }
    std::string value(kolta::properties::PropertyManager* manager, const std::string& path, const std::string& name) {
        kolta::properties::Properties* set = manager->properties(path);
        kolta::properties::Property* property = set ? set->property(name) : nullptr;
        return property ? property->value() : "<none>";
    }
    DialogManager::InsertDeletePageData at(int index) { return {"root/dlg", kDialogs, index}; }

    gui_test::Scratch scratch_{"page_editing"};
    gui_test::PropertyDatabases databases_;
    DialogManager manager_{nullptr, nullptr, nullptr, false};
};

TEST_F(PageEditing, InsertingAtTheFirstPageMovesEveryPageUpInBothDatabases) {
    ASSERT_TRUE(manager_.insert_page(at(0)));
    EXPECT_EQ(value(dialogs(), "root/dlg", "pages_count"), "4");
    EXPECT_EQ(dialogs()->properties("root/dlg/page_1"), nullptr);
    EXPECT_EQ(lang()->properties("root/dlg/page_1"), nullptr);
    EXPECT_EQ(value(dialogs(), "root/dlg/page_2", "n"), "1");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_4", "n"), "3");
    EXPECT_EQ(value(lang(), "root/dlg/page_2", "t"), "one");
    EXPECT_EQ(value(lang(), "root/dlg/page_4", "t"), "three");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_2/spot/page_4_actions", "a"), "x");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_3", "die_on_page"), "3");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_4", "die_on_page"), "2");

    // Deleting the inserted page again brings the dialog back.
    ASSERT_TRUE(manager_.delete_page(at(0)));
    EXPECT_EQ(value(dialogs(), "root/dlg", "pages_count"), "3");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_1", "n"), "1");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_3", "n"), "3");
    EXPECT_EQ(dialogs()->properties("root/dlg/page_4"), nullptr);
    EXPECT_EQ(value(lang(), "root/dlg/page_1", "t"), "one");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_1/spot/page_3_actions", "a"), "x");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_2", "die_on_page"), "2");
}

TEST_F(PageEditing, PageActionNodesMoveOnlyWhenTheirPageMoves) {
    struct Case {
        int index;
        const char* actions_path;
    };
    const Case cases[] = {{1, "root/dlg/page_1/spot/page_4_actions"},
                          {2, "root/dlg/page_1/spot/page_4_actions"},
                          {3, "root/dlg/page_1/spot/page_3_actions"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(manager_.insert_page(at(c.index))) << c.index;
        EXPECT_EQ(value(dialogs(), c.actions_path, "a"), "x") << c.index;
        ASSERT_TRUE(manager_.delete_page(at(c.index))) << c.index;
        EXPECT_EQ(value(dialogs(), "root/dlg/page_1/spot/page_3_actions", "a"), "x") << c.index;
    }
    // Deleting page 3 drops the actions kept for it.
    ASSERT_TRUE(manager_.delete_page(at(2)));
    EXPECT_EQ(dialogs()->properties("root/dlg/page_1/spot/page_3_actions"), nullptr);
    EXPECT_EQ(value(dialogs(), "root/dlg", "pages_count"), "2");
}

TEST_F(PageEditing, NothingChangesWhenTheDialogIsInUseOrHasOnePage) {
    {
        kolta::properties::PropertyHolder in_use(dialogs(), "root/dlg/page_2");
        EXPECT_FALSE(manager_.insert_page(at(0)));
    }
    EXPECT_EQ(value(dialogs(), "root/dlg", "pages_count"), "3");
    EXPECT_FALSE(manager_.insert_page({"root/dlg", "no_such_database", 0}));
    EXPECT_TRUE(manager_.delete_page(at(2)));
    EXPECT_TRUE(manager_.delete_page(at(1)));
    EXPECT_EQ(value(dialogs(), "root/dlg", "pages_count"), "1");
    EXPECT_FALSE(manager_.delete_page(at(0)));
    EXPECT_EQ(value(dialogs(), "root/dlg", "pages_count"), "1");
    EXPECT_EQ(value(dialogs(), "root/dlg/page_1", "n"), "1");
}

// The window's menu is offered for the page nodes of a running dialog only.
TEST_F(PageEditing, NoMenuWithoutARunningDialog) {
    std::vector<std::string> commands;
    manager_.on_property_menu("root/dlg/page_1", commands);
    EXPECT_TRUE(commands.empty());
    manager_.set_confirm([](const std::string&, const std::string&) { return true; });
    manager_.on_property_command("Insert Page", "root/dlg/page_1");
    EXPECT_EQ(manager_.pending_insert(), nullptr);
}

}  // namespace

namespace {

// The template of new dialogs in the common and language databases, beside a node whose
// name only begins like the template's.
class DefaultDialog : public ::testing::Test {
protected:
    DefaultDialog()
        : databases_(scratch_,
                     R"(<root><common><default_dialog pages_count="1" position="10; 20">)"
                     R"(<page_1 n="1"><spot d="a"/></page_1></default_dialog>)"
                     R"(<default_dialog_wide pages_count="7"/></common></root>)",
                     R"(<root><common><default_dialog><page_1 t="Hello"/></default_dialog></common></root>)") {
        const std::string file = scratch_.write("dialogs.xml", R"(<root><old pages_count="2"/></root>)");
        databases_.selecter().register_property_manager(kDialogs, file);
    }
    ~DefaultDialog() override { databases_.selecter().unregister_property_manager(kDialogs); }

    kolta::properties::PropertyManager* dialogs() { return databases_.selecter().manager(kDialogs); }
    std::string value(kolta::properties::PropertyManager* manager, const std::string& path, const std::string& name) {
        kolta::properties::Properties* set = manager->properties(path);
        kolta::properties::Property* property = set ? set->property(name) : nullptr;
        return property ? property->value() : "<none>";
    }

    gui_test::Scratch scratch_{"default_dialog"};
    gui_test::PropertyDatabases databases_;
};

TEST_F(DefaultDialog, TheTemplatesNodesAreCopiedBelowTheNewPathInBothDatabases) {
    kolta::fw_game::gui::make_from_default_dialog("root/fresh", kDialogs);
    EXPECT_EQ(value(dialogs(), "root/fresh", "pages_count"), "1");
    EXPECT_EQ(value(dialogs(), "root/fresh", "position"), "10; 20");
    EXPECT_EQ(value(dialogs(), "root/fresh/page_1", "n"), "1");
    EXPECT_EQ(value(dialogs(), "root/fresh/page_1/spot", "d"), "a");
    EXPECT_EQ(value(databases_.lang(), "root/fresh/page_1", "t"), "Hello");
    // A sibling whose name merely begins like the template's is no part of it.
    EXPECT_EQ(dialogs()->properties("root/fresh_wide"), nullptr);
    // The template stays, and nothing of the common template lands in the language database.
    EXPECT_EQ(value(databases_.common(), "root/common/default_dialog", "pages_count"), "1");
    EXPECT_EQ(databases_.lang()->properties("root/fresh/page_1/spot"), nullptr);
}

TEST_F(DefaultDialog, CopiedPathsAreSkippedAndRecorded) {
    std::set<std::string> copied{"root/common/default_dialog/page_1"};
    kolta::fw_game::gui::copy_default_dialog(kolta::fw_game::gui::kDefaultDialogPath, kolta::fw::common_property_manager_id,
                                       "root/fresh", kDialogs, copied);
    EXPECT_EQ(value(dialogs(), "root/fresh", "pages_count"), "1");
    EXPECT_EQ(dialogs()->properties("root/fresh/page_1"), nullptr);
    EXPECT_EQ(value(dialogs(), "root/fresh/page_1/spot", "d"), "a");
    EXPECT_EQ(copied, (std::set<std::string>{"root/common/default_dialog", "root/common/default_dialog/page_1",
                                             "root/common/default_dialog/page_1/spot"}));
    // A database that is not registered copies nothing.
    std::set<std::string> none;
    kolta::fw_game::gui::copy_default_dialog(kolta::fw_game::gui::kDefaultDialogPath, "no_such_id", "root/other", kDialogs, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(dialogs()->properties("root/other"), nullptr);
}

TEST_F(DefaultDialog, ACopyIntoTheTemplateItselfEnds) {
    std::set<std::string> copied;
    kolta::fw_game::gui::copy_default_dialog(kolta::fw_game::gui::kDefaultDialogPath, kolta::fw::common_property_manager_id,
                                       "root/common/default_dialog/inner", kolta::fw::common_property_manager_id,
                                       copied);
    EXPECT_EQ(value(databases_.common(), "root/common/default_dialog/inner/page_1/spot", "d"), "a");
    EXPECT_EQ(databases_.common()->properties("root/common/default_dialog/inner/inner"), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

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

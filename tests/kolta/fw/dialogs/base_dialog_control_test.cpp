#include "kolta/fw/dialogs/base_dialog_control.h"

#include <gtest/gtest.h>

#include "kolta/fw/dialogs/fakes.h"
#include "properties/value_selecters.h"

namespace {

using control_dialogs_test::Game;
using Journal = std::vector<std::string>;

// Control events hold a change to "first"; pages "first" and "second" set priorities.
std::string dialog_xml(const std::string& objects, const std::string& extra = "") {
    return "<dlg object=\"" + objects +
           "\"><events><on_attached><actions actions=\"change_page\"><change_page page_name=\"first\"/>"
           "</actions></on_attached></events>" +
           extra + "</dlg>";
}

TEST(BaseDialogControlTest, ObjectsOfKindsNoFactoryMakesAreSkipped) {
    Game game(dialog_xml("image_1; unknown_2; color_rect"));
    const auto& objects = game.control().objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->name(), "image_1");
    EXPECT_TRUE(dynamic_cast<kolta::fw::dialogs::ImageDialogObject*>(objects[0].get()));
    EXPECT_EQ(objects[1]->name(), "color_rect");
    EXPECT_TRUE(dynamic_cast<kolta::fw::dialogs::ColorRectDialogObject*>(objects[1].get()));
    EXPECT_EQ(game.databases().dialogs()->properties("root/dlg/objects/unknown_2"), nullptr)
        << "an unknown kind leaves nothing behind";
    EXPECT_EQ(game.control().current_page(), nullptr) << "no page before attaching";
}

TEST(BaseDialogControlTest, AnIdListedTwiceBuildsTwoObjectsOnTheSameProperties) {
    Game game(dialog_xml("color_rect; color_rect"));
    const auto& objects = game.control().objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(objects[0], objects[1]);
    EXPECT_EQ(objects[0]->path(), objects[1]->path());
    game.databases().set("root/dlg/objects/color_rect", "position", "7; 9");
    EXPECT_EQ(objects[0]->get_position(), (kolta::math::Point2<int>{7, 9}));
    EXPECT_EQ(objects[1]->get_position(), (kolta::math::Point2<int>{7, 9}));
}

TEST(BaseDialogControlTest, AttachingShowsTheFirstPageInObjectOrderAndLaterPagesByPriority) {
    Game game(dialog_xml("image_1; image_2; image_3",
                         "<pages><first><objects><image_1 priority=\"3\"/><image_2 priority=\"1\"/>"
                         "<image_3 priority=\"2\"/></objects></first>"
                         "<second><objects><image_1 priority=\"0\"/><image_2 priority=\"9\"/>"
                         "<image_3 priority=\"5\"/></objects></second></pages>"));
    game.marks().on = false;
    game.attach();
    ASSERT_TRUE(game.control().current_page());
    EXPECT_EQ(game.control().current_page()->name(), "first");
    EXPECT_EQ(game.control().current_page()->get_parent(), &game.control());
    EXPECT_EQ(game.children(), (Journal{"image_1", "image_2", "image_3"})) << "the first page keeps the list's order";
    EXPECT_EQ(game.object("image_1")->priority(), 3);
    game.control().change_page("second");
    EXPECT_EQ(game.children(), (Journal{"image_2", "image_3", "image_1"})) << "ordered by the first page's priorities";
    game.control().change_page("first");
    EXPECT_EQ(game.children(), (Journal{"image_1", "image_3", "image_2"})) << "ordered by the second page's";
}

TEST(BaseDialogControlTest, ChangingToThePageShownLeavesAndEntersEverythingAgain) {
    Game game(dialog_xml("image_1; color_rect"));
    game.attach();
    const auto first = game.control().current_page().get();
    game.journal().clear();
    game.control().change_page("first");
    EXPECT_NE(game.control().current_page().get(), first) << "the page is built afresh";
    EXPECT_EQ(game.control().pages_made, 2);
    EXPECT_EQ(game.journal(), (Journal{
                                  "pages/first/events/on_leave_page",
                                  "pages/first/objects/image_1/events/on_leave_page",
                                  "pages/first/objects/image_1/events/on_enter_to_page",
                                  "pages/first/objects/color_rect/events/on_leave_page",
                                  "pages/first/objects/color_rect/events/on_enter_to_page",
                                  "pages/first/events/on_enter_to_page",
                              }));
    ASSERT_EQ(game.control().get_widget()->GetWidgets().size(), 1u) << "the old page is gone";
}

TEST(BaseDialogControlTest, ControlEventsFireOnAttachingAndDetaching) {
    Game game(dialog_xml(""));
    game.attach();
    game.control().detach();
    EXPECT_EQ(game.journal(), (Journal{"events/on_attached", "kp_dialogs_control_action change_page",
                                       "pages/first/events/on_enter_to_page", "events/on_detached"}));
    EXPECT_TRUE(game.control().current_page()) << "detaching leaves the page as it is";
    EXPECT_TRUE(game.control().events_manager()->event("on_game_event")) << "the game's kind has its own list";
}

TEST(BaseDialogControlTest, ChangingTheObjectListRebuildsOntoThePageShown) {
    Game game(dialog_xml("image_1"));
    game.marks().on = false;
    game.databases().set("root/dlg", "object", "color_rect; image_1");
    EXPECT_EQ(game.control().objects()[0]->page(), nullptr) << "no page: the objects wait";
    game.attach();
    const auto old = game.object("image_1");
    game.databases().set("root/dlg", "object", "image_1; image_2");
    ASSERT_EQ(game.control().objects().size(), 2u);
    EXPECT_NE(game.object("image_1"), old);
    EXPECT_EQ(game.children(), (Journal{"image_1", "image_2"}));
    EXPECT_EQ(game.object("image_2")->page(), game.control().current_page().get());
}

// A page whose leave or entry asks for another page: the change runs to its end first,
// and the last request is carried out after it.
TEST(BaseDialogControlTest, APageChangeAskedForDuringAChangeFollowsIt) {
    Game game(dialog_xml("image_1",
                         "<pages><first><events><on_leave_page><actions actions=\"change_page\">"
                         "<change_page page_name=\"third\"/></actions></on_leave_page></events></first>"
                         "<second><objects><image_1><events><on_enter_to_page><actions actions=\"change_page\">"
                         "<change_page page_name=\"fourth\"/></actions></on_enter_to_page></events></image_1>"
                         "</objects></second></pages>"));
    game.marks().on = false;
    game.attach();
    game.control().change_page("second");
    ASSERT_TRUE(game.control().current_page());
    EXPECT_EQ(game.control().current_page()->name(), "fourth") << "the later request wins";
    EXPECT_EQ(game.control().pages_made, 3) << "first, second, fourth";
    EXPECT_EQ(game.object("image_1")->page_name(), "fourth");
}

TEST(BaseDialogControlTest, PagesThatKeepChangingEachOtherStop) {
    Game game(dialog_xml("image_1",
                         "<pages><first><events><on_enter_to_page><actions actions=\"change_page\">"
                         "<change_page page_name=\"first\"/></actions></on_enter_to_page></events></first></pages>"));
    game.marks().on = false;
    game.attach();
    EXPECT_EQ(game.control().pages_made, kolta::fw::dialogs::BaseDialogControl::max_chained_changes);
    EXPECT_EQ(game.control().current_page()->name(), "first");
    game.control().change_page("first");
    EXPECT_EQ(game.control().pages_made, 2 * kolta::fw::dialogs::BaseDialogControl::max_chained_changes)
        << "a later change is carried out again";
}

TEST(BaseDialogControlTest, TheManagerChangesPagesOnlyForNamedPages) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> parameters;
        bool changes;
    };
    const Case cases[] = {
        {"change_page", {{"page_name", "second"}}, true},
        {"change_page", {{"page_name", ""}}, false},
        {"change_page", {}, false},
        {"change_page_2", {{"page_name", "second"}}, false},
        {"game_action", {{"page_name", "second"}}, false},
    };
    for (const Case& c : cases) {
        Game game(dialog_xml("image_1"));
        game.attach();
        kolta::fw_game::NamedProperties record(c.name);
        record.parameters = c.parameters;
        game.bus().dispatch(kolta::fw::dialogs::DialogPageAction(record, game.control().current_page().get()));
        EXPECT_EQ(game.control().current_page()->name(), c.changes ? "second" : "first") << c.name;
    }
    // An object's action reaches the control of the page it is on; on no page, nothing.
    Game game(dialog_xml("image_1"));
    kolta::fw_game::NamedProperties record("change_page");
    record.parameters["page_name"] = "second";
    game.bus().dispatch(kolta::fw::dialogs::DialogObjectAction(record, game.object("image_1").get()));
    EXPECT_EQ(game.control().current_page(), nullptr) << "the object is on no page";
    game.bus().dispatch(kolta::fw::dialogs::DialogControlAction(record, &game.control()));
    EXPECT_EQ(game.control().current_page()->name(), "second");
    game.bus().dispatch(kolta::fw::dialogs::DialogObjectAction(record, game.object("image_1").get()));
    EXPECT_EQ(game.control().pages_made, 2);
}

TEST(BaseDialogControlTest, TwoPageChangesOnOneEventEndOnTheSecondAndTheGamesRecordsComeFirst) {
    Game game("<dlg><events><on_attached><actions actions=\"change_page_1; game_action; change_page_2\">"
              "<change_page_1 page_name=\"first\"/><change_page_2 page_name=\"second\"/>"
              "</actions></on_attached></events></dlg>",
              false, false);
    const auto event = game.control().events_manager()->event("on_attached");
    ASSERT_TRUE(event);
    ASSERT_EQ(event->actions().size(), 3u);
    EXPECT_EQ(event->actions()[0]->name, "game_action");
    EXPECT_EQ(event->actions()[1]->parameters.at("page_name"), "first");
    EXPECT_EQ(event->actions()[2]->parameters.at("page_name"), "second");
    game.attach();
    EXPECT_EQ(game.journal(), (Journal{"kp_dialogs_control_action game_action",
                                       "kp_dialogs_control_action change_page",
                                       "kp_dialogs_control_action change_page"}));
    EXPECT_EQ(game.control().current_page()->name(), "second");
    EXPECT_EQ(game.control().pages_made, 2);
}

TEST(BaseDialogControlTest, InDesignModeObjectsOfferTheirControllerKinds) {
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    {
        Game game(dialog_xml("image_1; color_rect"), true);
        const auto choices = std::dynamic_pointer_cast<kolta::properties::StringsContainerPropertyValueSelecter>(
            selecters.find("root/dlg/objects/image_1", "controllers"));
        ASSERT_TRUE(choices);
        EXPECT_EQ(choices->choices(), (std::vector<std::string>{"alpha"}));
        EXPECT_TRUE(choices->multi_value());
        const auto actions = std::dynamic_pointer_cast<kolta::properties::StringsContainerPropertyValueSelecter>(
            selecters.find("root/dlg/events/on_attached/actions", "actions"));
        ASSERT_TRUE(actions);
        EXPECT_EQ(actions->choices(), (std::vector<std::string>{"change_page"}));
    }
    kolta::properties::set_property_value_selecters(nullptr);
}

}  // namespace

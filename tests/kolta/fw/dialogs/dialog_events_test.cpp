#include "kolta/fw/dialogs/dialog_events.h"

#include <gtest/gtest.h>

#include "kolta/fw/dialogs/fakes.h"

namespace {

namespace dialogs = kolta::fw::dialogs;
using Journal = std::vector<std::string>;

class DialogEventsTest : public ::testing::Test {
protected:
    DialogEventsTest()
        : databases_("<owner><events><on_x><actions actions=\"change_page_1; game_action; change_page_2\">"
                     "<change_page_1 page_name=\"a\" action_delay=\"0.333\"><conditions conditions=\"c1\"/>"
                     "</change_page_1><change_page_2 page_name=\"b\"/></actions></on_x></events></owner>",
                     "control_dialog_events"),
          dispatcher_(std::make_shared<control_dialogs_test::BusDispatcher>(bus_)),
          marks_(std::make_shared<control_dialogs_test::Marks>(control_dialogs_test::Marks{false, "root/owner"})) {}

    dialogs::DialogEventsManager manager(const std::string& path = "root/owner/events") {
        return dialogs::DialogEventsManager(path, dialogs_test::kDialogs);
    }
    dialogs::ActionsReaders readers() { return {control_dialogs_test::marking_reader(marks_), &dialogs::read_change_page_actions}; }
    // Records by name with the bus type of a page action, target null.
    static dialogs::ActionFactory named_factory() {
        return [](const kolta::fw_game::NamedProperties& record) -> dialogs::ActionPtr {
            return std::make_shared<dialogs::DialogPageAction>(record, nullptr);
        };
    }

    dialogs_test::Databases databases_;
    kolta::fw_game::logic::ActionDispatcher bus_;
    std::shared_ptr<control_dialogs_test::BusDispatcher> dispatcher_;
    std::shared_ptr<control_dialogs_test::Marks> marks_;
};

TEST_F(DialogEventsTest, ReadersRunInTurnAndRecordsCarryTheirKeys) {
    dialogs::DialogEventsManager events("root/owner/events", dialogs_test::kDialogs);
    events.add_kinds("on_x; on_y");
    events.configure(readers(), dispatcher_, named_factory());
    const auto event = events.event("on_x");
    ASSERT_TRUE(event && event->is_configured());
    ASSERT_EQ(event->actions().size(), 3u);
    EXPECT_EQ(event->actions()[0]->name, "game_action") << "the game's reader comes first";
    const auto& first = event->actions()[1]->parameters;
    EXPECT_EQ(first.at("page_name"), "a");
    EXPECT_EQ(first.at("action_delay"), "0.33");
    EXPECT_EQ(first.at("conditions"), "c1");
    EXPECT_EQ(first.at("conditions_prop_base"), "root/owner/events/on_x/actions/change_page_1/conditions");
    EXPECT_EQ(first.at("prop_base"), "root/owner/events/on_x/actions/change_page_1");
    EXPECT_EQ(first.at("property_manager_id"), dialogs_test::kDialogs);
    EXPECT_EQ(event->actions()[2]->parameters.at("action_delay"), "0.00");
    auto* game_node = databases_.dialogs()->properties("root/owner/events/on_x/actions/game_action");
    ASSERT_NE(game_node, nullptr) << "an id of another kind still gets its common keys";
    EXPECT_NE(game_node->property("action_delay"), nullptr);

    events.fire("on_x");
    EXPECT_EQ(dispatcher_->journal, (Journal{"kp_dialogs_page_action game_action", "kp_dialogs_page_action change_page",
                                             "kp_dialogs_page_action change_page"}));
}

TEST_F(DialogEventsTest, ChangedActionsAreReadAgainAtOnce) {
    auto events = manager();
    events.configure(readers(), dispatcher_, named_factory());
    events.add_kinds("on_x");
    databases_.set("root/owner/events/on_x/actions", "actions", "change_page_2");
    ASSERT_EQ(events.event("on_x")->actions().size(), 1u);
    EXPECT_EQ(events.event("on_x")->actions()[0]->parameters.at("page_name"), "b");
    // A kind registered again gets a new event that reads the same list.
    const auto before = events.event("on_x");
    events.add_kinds("on_x");
    EXPECT_NE(events.event("on_x"), before);
    EXPECT_EQ(events.event("on_x")->actions().size(), 1u);
}

TEST_F(DialogEventsTest, NothingFiresUnconfiguredUnknownOrWithoutDispatcher) {
    auto unconfigured = manager();
    unconfigured.add_kinds("on_x");
    unconfigured.fire("on_x");
    auto without_path = manager("");
    without_path.add_kinds("on_x");
    without_path.configure(readers(), dispatcher_, named_factory());
    EXPECT_FALSE(without_path.is_configured());
    without_path.fire("on_x");
    auto configured = manager();
    configured.configure(readers(), nullptr, named_factory());
    configured.add_kinds("on_x; ; on_z");
    configured.fire("on_x");
    configured.fire("on_unknown");
    EXPECT_FALSE(configured.event("")->is_configured()) << "an empty kind stays unconfigured";
    EXPECT_TRUE(dispatcher_->journal.empty());
}

TEST_F(DialogEventsTest, WithoutAFactoryTheGamesCustomActionIsMade) {
    auto events = manager();
    events.configure(readers(), dispatcher_, nullptr);
    events.add_kinds("on_x");
    events.fire("on_x");
    EXPECT_TRUE(dispatcher_->journal.empty()) << "no maker registered: nothing to dispatch";
    dialogs::set_custom_action_maker([](const kolta::fw_game::NamedProperties& record) -> dialogs::ActionPtr {
        return std::make_shared<dialogs::DialogControlAction>(record, nullptr);
    });
    events.fire("on_x");
    dialogs::set_custom_action_maker(nullptr);
    EXPECT_EQ(dispatcher_->journal.size(), 3u);
}

TEST_F(DialogEventsTest, AnEventLetGoByItsOwnActionsFinishesItsList) {
    auto events = std::make_shared<dialogs::DialogEventsManager>("root/owner/events", dialogs_test::kDialogs);
    events->configure(readers(), dispatcher_, named_factory());
    events->add_kinds("on_x");
    int handled = 0;
    kolta::fw_game::logic::ActionSubscriptions subscriptions(bus_);
    subscriptions.subscribe(dialogs::dialogs_page_action_type(), [&](const kolta::fw_game::logic::BaseAction&) {
        ++handled;
        events.reset();
    });
    events->fire("on_x");
    EXPECT_EQ(handled, 3);
}

TEST(DialogEventsHelpersTest, KindsAndStartControllerValues) {
    EXPECT_EQ(dialogs::kind_of("image_12"), "image");
    EXPECT_EQ(dialogs::kind_of("color_rect"), "color_rect");
    EXPECT_EQ(dialogs::kinds_text("on_a; on_b", {"x", "y"}), "on_a; on_b;x;y");
    dialogs_test::Databases databases("<c><start_controller interpolate_time=\"0.333\" start_alpha=\"0.5\"/></c>",
                                      "start_controller_values");
    dialogs::ActionRecords records;
    dialogs::read_start_controller_actions("start_controller; change_page", "root/c", dialogs_test::kDialogs, records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->parameters.at("interpolate_time"), "0.33");
    EXPECT_EQ(records[0]->parameters.at("start_alpha"), "0.50");
    EXPECT_EQ(records[0]->parameters.at("end_alpha"), "1.00");
    dialogs::read_change_page_actions("change_page", "root/c", "no_such_manager", records);
    EXPECT_EQ(records.size(), 1u) << "an unregistered database reads nothing";
}

}  // namespace

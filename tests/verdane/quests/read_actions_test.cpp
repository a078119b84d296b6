#include "verdane/quests/read_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>

#include <unistd.h>

#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"

namespace {

namespace fs = std::filesystem;
using kolta::fw::ActionList;
using kolta::verdane::utils::read_actions;

constexpr const char* manager_id = "quests_test";
constexpr const char* list_path = "root/quests/q1";

class ReadActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("vd_read_actions_" + std::to_string(::getpid()) + ".xml");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry_);
    }
    void TearDown() override {
        if (registered_) registry_.unregister_property_manager(manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::error_code ignored;
        fs::remove(file_, ignored);
    }
    // The nodes below the list node "root/quests/q1".
    void use_nodes(const std::string& nodes) {
        std::ofstream(file_, std::ios::binary) << "<root><quests><q1>" << nodes << "</q1></quests></root>";
        registry_.register_property_manager(manager_id, file_.string());
        registered_ = true;
    }
    ActionList read(const std::string& actions) {
        ActionList list;
        read_actions(actions, list_path, manager_id, list);
        return list;
    }
    // The stored text of a property, or "<none>".
    std::string stored(const std::string& path, const std::string& name) {
        kolta::properties::Properties* set = registry_.manager(manager_id)->properties(path);
        kolta::properties::Property* property = set ? set->own_property(name) : nullptr;
        return property ? property->value() : "<none>";
    }
    std::string key(const ActionList& list, std::size_t index, const std::string& name) {
        std::string value = "<none>";
        list.at(index)->get_string(name, value);
        return value;
    }

    kolta::fw::PropertyManagerSelecter registry_;
    fs::path file_;
    bool registered_ = false;
};

TEST_F(ReadActionsTest, NumberedIdsKeepTheirOrderAndEachReadsItsOwnNode) {
    use_nodes(R"(<set_mark_1 name="first"/><set_mark_2 name="second"/><add_exp count="15"/>)");
    const ActionList list = read("set_mark_1; set_mark_2;add_exp");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name, "set_mark");
    EXPECT_EQ(key(list, 0, "name"), "first");
    EXPECT_EQ(key(list, 0, "prop_base"), "root/quests/q1/set_mark_1");
    EXPECT_EQ(list[1]->name, "set_mark");
    EXPECT_EQ(key(list, 1, "name"), "second");
    EXPECT_EQ(list[2]->name, "add_exp");
    EXPECT_EQ(key(list, 2, "count"), "15");
}

TEST_F(ReadActionsTest, EmptyIdsDigitOnlyIdsAndUnknownKindsGiveNoRecord) {
    use_nodes("");
    struct Case {
        const char* text;
        std::size_t records;
    };
    for (const Case& c : {Case{"a;;set_mark", 1}, Case{"12", 0}, Case{"", 0}, Case{"set_mark;", 1},
                          Case{"set_mark12; add_items3", 2}}) {
        EXPECT_EQ(read(c.text).size(), c.records) << c.text;
    }
    EXPECT_EQ(read("a;;set_mark").at(0)->name, "set_mark");
}

TEST_F(ReadActionsTest, UnknownKindsStillWriteTheirCommonDefaults) {
    use_nodes("");
    EXPECT_TRUE(read("no_such_action").empty());
    EXPECT_EQ(stored("root/quests/q1/no_such_action", "action_delay"), "0");
    EXPECT_EQ(stored("root/quests/q1/no_such_action/conditions", "conditions"), "");
}

TEST_F(ReadActionsTest, AMissingNodeGivesTheKindsDefaultsAndTheCommonKeys) {
    use_nodes("");
    const ActionList list = read("add_items");
    ASSERT_EQ(list.size(), 1u);
    const std::map<std::string, std::string> expected = {
        {"name", ""},
        {"count", "0"},
        {"location", ""},
        {"action_delay", "0.00"},
        {"conditions", ""},
        {"conditions_prop_base", "root/quests/q1/add_items/conditions"},
        {"prop_base", "root/quests/q1/add_items"},
        {"property_manager_id", manager_id},
    };
    EXPECT_EQ(list[0]->parameters, expected);
    EXPECT_EQ(stored("root/quests/q1/add_items", "count"), "0");
}

TEST_F(ReadActionsTest, FlagsAndBoolsReadTextsThatBeginWithTrueApart) {
    use_nodes(R"(<win_game end_game="truex"/><enable_buy_water enable="truex"/>
                 <set_grab_product_mark_mode value="yes"/><set_helper_grab veg_name="rose" value="true"/>
                 <win_game_no_total_money end_game="false"/>)");
    const ActionList list =
        read("win_game; enable_buy_water; set_grab_product_mark_mode; set_helper_grab; win_game_no_total_money");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(key(list, 0, "end_game"), "true");
    EXPECT_EQ(key(list, 1, "enable"), "false");
    EXPECT_EQ(key(list, 2, "enable"), "false");
    EXPECT_EQ(key(list, 2, "value"), "<none>");
    EXPECT_EQ(key(list, 3, "veg_name"), "rose");
    EXPECT_EQ(key(list, 3, "value"), "true");
    EXPECT_EQ(key(list, 4, "end_game"), "false");
}

TEST_F(ReadActionsTest, RenamedKeysAndTextDefaults) {
    use_nodes(R"(<start_dialog_path quest_path="q1/talk"/>)");
    const ActionList list = read("start_dialog_path; play_music_playlist; set_disabled_dead_anim_on_quest");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(key(list, 0, "q_path"), "q1/talk");
    EXPECT_EQ(key(list, 0, "quest_path"), "<none>");
    EXPECT_EQ(key(list, 1, "play_type"), "random");
    EXPECT_EQ(key(list, 2, "location"), "location_1");
}

TEST_F(ReadActionsTest, TheListIsEmptiedFirstAndConditionsAreRead) {
    use_nodes(R"(<set_money count="-3"><conditions conditions="have_mark_1; day"/></set_money>)");
    ActionList list = read("add_exp; add_exp_2");
    read_actions("set_money", list_path, manager_id, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(key(list, 0, "count"), "-3");
    EXPECT_EQ(key(list, 0, "conditions"), "have_mark_1; day");
}

TEST_F(ReadActionsTest, AnUnregisteredManagerGivesDefaultsOnly) {
    ActionList list;
    read_actions("set_mark; nothing", list_path, "not_registered", list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(key(list, 0, "name"), "");
    EXPECT_EQ(key(list, 0, "property_manager_id"), "not_registered");
}

TEST_F(ReadActionsTest, DelaysAreStoredWithTwoDecimalsInAnyLocale) {
    use_nodes(R"(<set_mark action_delay="2.456"/><set_enciting_mode_radius radius="1.5"/>)");
    EXPECT_EQ(key(read("set_mark"), 0, "action_delay"), "2.46");
    EXPECT_EQ(key(read("set_enciting_mode_radius"), 0, "radius"), "1.50");

    std::locale german;
    bool found = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        try {
            german = std::locale(name);
            found = true;
            break;
        } catch (const std::runtime_error&) {
        }
    }
    if (!found) GTEST_SKIP() << "no de_DE locale on this machine";
    const std::locale saved = std::locale::global(german);
    const std::string delay = key(read("set_mark"), 0, "action_delay");
    EXPECT_EQ(kolta::verdane::utils::int_text(-1234567), "-1234567");
    std::locale::global(saved);
    EXPECT_EQ(delay, "2.46");
}

TEST_F(ReadActionsTest, DesignModeOffersTheKindsAndTheFixedChoices) {
    use_nodes("");
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    read("set_quest_status_by_path");
    kolta::properties::set_property_value_selecters(nullptr);
    const auto kinds = std::dynamic_pointer_cast<kolta::properties::StringListPropertyValueSelecter>(
        selecters.find(list_path, "actions"));
    ASSERT_TRUE(kinds);
    // The editor's list of the farm's actions, with its repeated names.
    ASSERT_EQ(kinds->item_count(), 89);
    EXPECT_STREQ(kinds->item(0), "set_mark");
    EXPECT_STREQ(kinds->item(88), "hide_town_decoration");
    EXPECT_EQ(kinds->item(89), nullptr);
    const auto statuses = std::dynamic_pointer_cast<kolta::properties::StringsContainerPropertyValueSelecter>(
        selecters.find("root/quests/q1/set_quest_status_by_path", "quest_status"));
    ASSERT_TRUE(statuses);
    EXPECT_EQ(statuses->choices().size(), 4u);
    EXPECT_TRUE(selecters.find("root/quests/q1/set_quest_status_by_path/conditions", "conditions"));
}

TEST_F(ReadActionsTest, TheMarkLoaderHandlesOnlySetMarkToVd) {
    use_nodes(R"(<ho set_mark="x" mark_name="found_key"/>)");
    kolta::fw::FwPropertyHolder holder("root/quests/q1/ho", manager_id);
    kolta::fw_game::NamedProperties record("set_mark_to_vd");
    EXPECT_FALSE(kolta::verdane::set_mark_to_vd_loader("set_mark", holder, record));
    EXPECT_TRUE(record.parameters.empty());
    EXPECT_TRUE(kolta::verdane::set_mark_to_vd_loader("set_mark_to_vd", holder, record));
    EXPECT_EQ(record.parameters, (std::map<std::string, std::string>{{"mark_name", "found_key"}}));
}

}  // namespace

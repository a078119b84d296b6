#include "fw_game/lw_engine/actions/action_basics.h"

#include <gtest/gtest.h>

#include <memory>

#include "fw_game/lw_engine/fakes.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

class ActionRecordsTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        write_file("common.xml", "<root><common><skipable_block time=\"45\"/></common></root>");
        write_file("hall.xml",
                   "<root><scenes><hall><list>"
                   "<show_object_2 name=\"vase\" show_time=\"1.2345\" conditions=\"x\"/>"
                   "<mystery_7 active=\"false\" scene_name=\"garden\" action_delay=\"2\"><conditions conditions=\"c1; c2\"/>"
                   "</mystery_7>"
                   "<change_scene name=\"garden\"/>"
                   "<drop_object name=\"ball\"/>"
                   "<enter_skipable_block_1 name=\"a\"/><enter_skipable_block_2 name=\"b\" time=\"5\"/>"
                   "<actions_group><actions actions=\"set_mark; play_sound\"/></actions_group>"
                   "<farm_tool_3 power=\"7\"/>"
                   "</list></hall></scenes></root>");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        registry.register_property_manager("hall", "hall.xml");
    }
    void TearDown() override {
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }

    ActionList load(const std::string& ids) { return enum_actions(ids, "root/scenes/hall/list", "hall"); }
    static std::string get(const NamedProperties& record, const std::string& key) {
        const auto found = record.parameters.find(key);
        return found == record.parameters.end() ? "<none>" : found->second;
    }

    kolta::fw::PropertyManagerSelecter registry;
};

TEST(ActionRecords, NumberSuffixesAndIdLists) {
    const std::pair<const char*, const char*> cases[] = {
        {"show_object_12", "show_object"}, {"show_object12", "show_object"}, {"show_object", "show_object"},
        {"12", "12"}, {"_5", ""}, {"a_b_", "a_b_"}, {"", ""}, {"x__3", "x_"}};
    for (const auto& [id, type] : cases) EXPECT_EQ(remove_number_suffix(id), type) << id;
    EXPECT_EQ(split_action_ids("a; b;"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(split_action_ids("a;;b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(split_action_ids("").empty());
}

TEST_F(ActionRecordsTest, CommonFieldsAndCatalogueDefaults) {
    ActionList out{std::make_shared<NamedProperties>("stale")};
    enum_actions("show_object_2; mystery_7; change_scene; drop_object; play_sound", "root/scenes/hall/list", "hall",
                 out);
    ASSERT_EQ(out.size(), 5u);
    const NamedProperties& show = *out[0];
    EXPECT_EQ(show.name, "show_object");
    EXPECT_EQ(get(show, "show_time"), "1.23");
    EXPECT_EQ(get(show, "name"), "vase");
    EXPECT_EQ(get(show, "conditions"), "") << "conditions come from the conditions set, not the action's";
    const NamedProperties& unknown = *out[1];
    EXPECT_EQ(unknown.name, "mystery");
    const std::map<std::string, std::string> common = {
        {"action_delay", "2.00"},
        {"execute_once", "false"},
        {"scene_name", "garden"},
        {"active", "false"},
        {"conditions", "c1; c2"},
        {"marked_for_hint_conditions", ""},
        {"conditions_prop_base", "root/scenes/hall/list/mystery_7/conditions"},
        {"marked_for_hint_conditions_prop_base", "root/scenes/hall/list/mystery_7/marked_for_hint"},
        {"prop_base", "root/scenes/hall/list/mystery_7"},
        {"property_manager_id", "hall"}};
    EXPECT_EQ(unknown.parameters, common);
    EXPECT_EQ(get(*out[2], "scene_name"), "<none>");
    EXPECT_EQ(get(*out[2], "effect"), "default");
    EXPECT_EQ(get(*out[2], "marked_for_hint_conditions"), "false");
    EXPECT_EQ(get(*out[3], "position"), "512; 384");
    EXPECT_EQ(get(*out[3], "time"), "1.00");
    EXPECT_EQ(get(*out[4], "marked_for_hint_conditions"), "false");
    EXPECT_EQ(get(*out[4], "action_delay"), "0.00");
    // A missing parameter is written into the data with its default.
    kolta::fw::FwPropertyHolder drop("root/scenes/hall/list/drop_object", "hall");
    EXPECT_EQ(drop.value("click_enabled", "?"), "false");
}

TEST_F(ActionRecordsTest, EmptyIdsGroupsAndInheritedBlockTime) {
    const ActionList records = load("a;;b");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1]->name, "");
    EXPECT_EQ(get(*records[1], "prop_base"), "root/scenes/hall/list/");
    EXPECT_TRUE(load("").empty());
    const ActionList blocks = load("enter_skipable_block_1; enter_skipable_block_2");
    EXPECT_EQ(get(*blocks[0], "time"), "45.00") << "inherited from the common block";
    EXPECT_EQ(get(*blocks[1], "time"), "5.00");
    const ActionList group = load("actions_group");
    EXPECT_EQ(get(*group[0], "actions_group_actions"), "set_mark; play_sound");
    EXPECT_EQ(get(*group[0], "actions_group_prop_base"), "root/scenes/hall/list/actions_group/actions");
    EXPECT_EQ(get(*group[0], "set_mark"), "<none>");
    // Outside design mode every load makes new records.
    EXPECT_NE(load("show_object_2")[0], load("show_object_2")[0]);
}

TEST_F(ActionRecordsTest, CustomLoadersReadTypesTheCatalogueLacks) {
    EXPECT_FALSE(add_custom_actions_loader(nullptr)) << "an empty loader is refused at registration";
    // The loader stays registered after the test: it counts into memory of its own, not
    // into this frame's stack.
    auto offered = std::make_shared<int>(0);
    EXPECT_TRUE(add_custom_actions_loader([offered](const std::string& type, kolta::fw::FwPropertyHolder& holder,
                                                    NamedProperties& record) {
        ++*offered;
        if (type != "farm_tool") return false;
        record.parameters["power"] = std::to_string(holder.int_value("power", 0));
        return true;
    }));
    const ActionList records = load("farm_tool_3; show_object_2; fake");
    EXPECT_EQ(get(*records[0], "power"), "7");
    EXPECT_EQ(*offered, 1) << "catalogue types and fake records are not offered";
}

}  // namespace

#include "fw_game/lw_engine/actions/actions_selecter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/lw_property_events_listener.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/common.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"

namespace {

using namespace kolta::fw_game::lw_engine;
using Names = std::vector<std::string>;

struct DesignMode : gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> {
    DesignMode() : ConfigSwitch("debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode) {}
};

TEST(EngineActionsSelecter, TheCatalogueThenTheListedTypesEachOnce) {
    add_action_types_lister([](Names& types) {
        types.push_back("set_mark_to_vd");
        types.push_back("exit_to_vd");
    });
    // A library that registers its lister twice.
    add_action_types_lister([](Names& types) {
        types.push_back("exit_to_vd");
        types.push_back("farm_tool");
    });
    ActionsPropertyValueSelecter selecter;
    const int catalogue = static_cast<int>(action_catalogue().size());
    ASSERT_EQ(selecter.item_count(), catalogue + 3);
    for (int i = 0; i < catalogue; ++i) EXPECT_STREQ(selecter.item(i), action_catalogue()[i].type);
    EXPECT_STREQ(selecter.item(catalogue), "set_mark_to_vd");
    EXPECT_STREQ(selecter.item(catalogue + 1), "exit_to_vd");
    EXPECT_STREQ(selecter.item(catalogue + 2), "farm_tool");
    EXPECT_EQ(selecter.item(catalogue + 3), nullptr);
    EXPECT_EQ(selecter.item(-1), nullptr);
    EXPECT_FALSE(selecter.option1());
    EXPECT_TRUE(selecter.option2() && selecter.option3());
    // A lister added after the first count never shows.
    add_action_types_lister([](Names& types) { types.push_back("late"); });
    EXPECT_EQ(selecter.item_count(), catalogue + 3);
    EXPECT_EQ(ActionsPropertyValueSelecter::instance(), ActionsPropertyValueSelecter::instance());
}

class DesignIndexTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        write_file("hall.xml",
                   "<root><scenes><hall><objects><door actions=\"show_object_1; set_mark\">"
                   "<show_object_1 name=\"lamp\"/><set_mark name=\"opened\"/></door></objects></hall></scenes>"
                   "<dialogs><talk actions=\"set_mark_2\"><set_mark_2 name=\"said\"/></talk></dialogs></root>");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        kolta::properties::set_property_value_selecters(&selecters);
    }
    void TearDown() override {
        install_actions_design_hook(false);
        design_action_records().clear();
        unregister_scene_property_manager("hall");
        kolta::properties::set_property_value_selecters(nullptr);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }
    kolta::fw::PropertyManagerSelecter registry;
    kolta::properties::PropertyValueSelecters selecters;
};

TEST_F(DesignIndexTest, ARegisteredDatabaseHasEveryListButTheDialogsIndexed) {
    DesignMode design;
    install_actions_design_hook(true);
    register_scene_property_manager("hall", "hall.xml");
    const std::string door = "root/scenes/hall/objects/door";
    const auto lamp = find_design_action_record(door + "/show_object_1");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->name, "show_object");
    EXPECT_EQ(lamp->parameters["name"], "lamp");
    ASSERT_NE(find_design_action_record(door + "/set_mark"), nullptr);
    EXPECT_EQ(find_design_action_record("root/dialogs/talk/set_mark_2"), nullptr);
    // Each loaded list offers the engine's action types for its "actions".
    EXPECT_EQ(selecters.find(door, "actions"), ActionsPropertyValueSelecter::instance());
    EXPECT_EQ(selecters.find("root/dialogs/talk", "actions"), nullptr);
}

TEST_F(DesignIndexTest, OutsideDesignModeNothingIsIndexed) {
    install_actions_design_hook(true);
    register_scene_property_manager("hall", "hall.xml");
    ASSERT_NE(registry.manager("hall"), nullptr);
    enum_manager_actions("hall");
    EXPECT_TRUE(design_action_records().empty());
    EXPECT_EQ(selecters.find("root/scenes/hall/objects/door", "actions"), nullptr);
    DesignMode design;
    enum_manager_actions("unknown");
    EXPECT_TRUE(design_action_records().empty());
}

}  // namespace

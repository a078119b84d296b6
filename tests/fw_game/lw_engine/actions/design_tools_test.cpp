// The design-mode choosers, the action-list reload, the actions debugger's reports, the
// marks overlay and the debug report.
#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/actions/actions_selecter.h"
#include "fw_game/lw_engine/actions/debug_report.h"
#include "fw_game/lw_engine/actions/lw_property_events_listener.h"
#include "fw_game/lw_engine/actions/object_selecter.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/fakes.h"
#include "platform/open_url.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/value_selecters.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;
namespace fs = std::filesystem;
using kolta::fw_game::NamedProperties;

namespace {

struct DesignMode : gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> {
    DesignMode() : ConfigSwitch("debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode) {}
};

struct RecordingDebugger : ActionsDebuggerInterface {
    void reserved() override {}
    void set_callback(kolta::fw_game::actions_debugger::ActionsDebuggerCallbackInterface*) override {}
    void show() override {}
    void hide() override {}
    void on_action(const NamedProperties& record) override { actions.push_back(record.name); }
    void add_record_key(const std::string&) override {}
    bool is_visible() override { return false; }
    std::vector<std::string> actions;
};

class DesignToolsTest : public SceneObjectsTest {
protected:
    void TearDown() override {
        set_condition_checker({});
        reset_actions_debugger_link();
        install_actions_design_hook(false);
        kolta::properties::set_property_value_selecters(nullptr);
        SceneObjectsTest::TearDown();
    }
    SceneSource this_scene() {
        return [this] { return scene; };
    }

    DesignMode design;
};

TEST_F(DesignToolsTest, OnlyActionsThatPassTheirConditionsReachTheDebuggerAndADelayedOneWhenQueued) {
    open_level("");
    RecordingDebugger debugger;
    reset_actions_debugger_link(&debugger);
    set_condition_checker([](const std::string& path, const std::string&, BrevinorScene*) {
        return path.find("/held") == std::string::npos;
    });
    const auto record = [](const char* name, const char* conditions, const char* delay) {
        auto made = std::make_shared<NamedProperties>(name);
        made->parameters = {{"conditions", conditions}, {"conditions_prop_base", "base"},
                            {"property_manager_id", "engine_hall"}, {"action_delay", delay}};
        return made;
    };
    dispatch_custom_actions(ActionList{record("now", "open", "0"), record("blocked", "held", "0"),
                                       record("later", "open", "2.0")},
                            *scene);
    EXPECT_EQ(debugger.actions, (std::vector<std::string>{"now", "later"}));
    EXPECT_EQ(scene->delayed_actions().size(), 1u);
    reset_actions_debugger_link();
}

TEST_F(DesignToolsTest, TheMarksOverlayListsWhatTheGameAndTheSceneHold) {
    auto game = std::make_shared<BrevinorGame>();
    std::vector<std::string> texts;
    const auto lines = [&] {
        texts.clear();
        for (const DesignMarksLine& line : design_marks_lines(game.get())) texts.push_back(line.text);
        return texts;
    };
    EXPECT_TRUE(lines().empty()) << "without a current scene neither the nothing line nor tasks appear";
    game->set_global_mark("bell_rung", true);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Глобальные метки", "bell_rung"}));
    EXPECT_TRUE(design_marks_lines(nullptr).empty());
}

TEST_F(DesignToolsTest, TaskContextsAreListedOnceEachInOrder) {
    open_level(R"(<a object_type="item_by_name" task_context="shore"/><b object_type="item_by_name" task_context="shore"/>
                 <c object_type="item_by_name"/>)");
    TaskContextsPropertyValueSelecter contexts(this_scene());
    ASSERT_EQ(contexts.item_count(), 2);
    EXPECT_STREQ(contexts.item(0), "");
    EXPECT_STREQ(contexts.item(1), "shore");
    EXPECT_EQ(contexts.item(2), nullptr);
    TaskContextsPropertyValueSelecter none([] { return std::shared_ptr<BrevinorScene>(); });
    EXPECT_EQ(none.item_count(), 0);
}

TEST(DesignChoosers, FixedListsAndNamesFromFilesAndResources) {
    EXPECT_EQ(ScenesPropertyValueSelecter::scene_names({"common_scene.xml", "engine_hall.xml"}),
              std::vector<std::string>{"engine_hall"});
    EXPECT_EQ(GlobalInventoryItemsPropertyValueSelecter::item_names({"inventory/chapter1/coin", "cursors/hand", "inventory/key"}),
              (std::vector<std::string>{"coin", "key"}));
    const auto& conditions = *ConditionsPropertyValueSelecter::instance();
    ASSERT_EQ(conditions.item_count(), 27);
    EXPECT_STREQ(conditions.item(0), "have_marks");
    EXPECT_STREQ(conditions.item(26), "false");
    EXPECT_TRUE(conditions.option1());
    EXPECT_EQ(ConditionsPropertyValueSelecter::instance(), ConditionsPropertyValueSelecter::instance());
    EXPECT_EQ(make_interface_modes_selecter()->choices().size(), 5u);
    EXPECT_TRUE(make_interface_modes_selecter()->multi_value());
    EXPECT_EQ(make_scene_change_effects_selecter()->choices(),
              (std::vector<std::string>{"default", "fade", "zoom", "none"}));
    EXPECT_EQ(make_container_open_effects_selecter()->choices(),
              (std::vector<std::string>{"alpha_fade", "zoom_from_point"}));
    EXPECT_EQ(action_parameter_selecter("change_scene", "name"), ScenesPropertyValueSelecter::instance());
    EXPECT_NE(action_parameter_selecter("set_task_context", "name"), nullptr);
}

TEST_F(DesignToolsTest, PickingOneObjectEndsAtTheFirstClickAndSeveralAtEnter) {
    open_level(R"(<vase object_type="material" position="400; 300" deep_level="20"/>
                 <ball object_type="material" position="100; 100" deep_level="10"/>)");
    kolta::fw::Input input;
    const auto move = [&](SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl& control, int x, int y) {
        input.set_cursor_position({x, y});
        control.process_event(kolta::fw::PositionEvent(input, 0, 0));
    };
    const auto click = [&](SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl& control) {
        control.process_event(kolta::fw::SelectPressEvent(input));
    };
    auto ball = find_scene_object(*scene, "ball");
    const kolta::math::Point2<float> home = ball->renderable()->float_position();
    {
        SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl single(*scene, "", false);
        EXPECT_EQ(single.candidates().front()->name(), "vase") << "the highest deep level first";
        move(single, 110, 110);
        EXPECT_EQ(single.hovered(), ball);
        EXPECT_EQ(ball->renderable()->deep_level(), INT32_MAX);
        EXPECT_EQ(ball->renderable()->float_position().x, home.x - 3);
        click(single);
        EXPECT_TRUE(single.is_accepted());
        EXPECT_EQ(single.value(), "ball");
        EXPECT_EQ(ball->renderable()->deep_level(), ball->deep_level()) << "its own look comes back";
    }
    SelectMaterialObjectPropertyValueSelecter::ObjectSelecterControl several(*scene, "vase; missing", true);
    EXPECT_EQ(several.value(), "vase") << "an unknown name is skipped";
    move(several, 110, 110);
    click(several);
    click(several);
    move(several, 432, 360);
    click(several);
    EXPECT_FALSE(several.is_accepted());
    EXPECT_EQ(several.value(), "") << "clicked twice the ball is unpicked, once more the vase too";
    several.process_event(kolta::fw::KeyPressEvent(input, 13));
    EXPECT_TRUE(several.is_accepted());
    SelectMaterialObjectPropertyValueSelecter chooser(false);
    EXPECT_TRUE(chooser.is_cancelled()) << "no pick runs";
    EXPECT_EQ(chooser.selected_value(), "");
}

TEST_F(DesignToolsTest, AChangedActionListUnderASceneIsLoadedAgain) {
    // A list that no running object reads: only the reload loads it again.
    open_level("", R"(<notes><list actions="play_sound"><play_sound name="a"/></list></notes>)");
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    install_actions_design_hook(true);
    const std::string path = "root/scenes/engine_hall/notes/list";
    auto* list = registry.manager("engine_hall")->properties(path);
    ASSERT_NE(list, nullptr);
    list->property("actions")->set_value("play_sound; hide_object");
    ActionsPropertyValueSelecter chooser;
    chooser.on_value_changed(path, "click_actions");
    EXPECT_EQ(find_design_action_record(path + "/hide_object"), nullptr) << "only \"actions\" reloads";
    chooser.on_value_changed("root/scenes/nowhere/notes/list", "actions");
    EXPECT_EQ(find_design_action_record(path + "/hide_object"), nullptr) << "no database of that scene";
    chooser.on_value_changed(path, "actions");
    EXPECT_NE(find_design_action_record(path + "/hide_object"), nullptr);
    EXPECT_EQ(selecters.find(path, "actions"), ActionsPropertyValueSelecter::instance());
}

TEST_F(DesignToolsTest, OldBlinkParametersMoveIntoTheObjectsBlinkSettings) {
    open_level(R"(<vase object_type="material"/>)",
              R"(<stored_actions><blink actions="enable_blink">
                   <enable_blink object_name="vase" blink_name="vase" blink_type="big" offset="5" area_dim="3; 4" blink_delay_min="1"/>
                 </blink><lone actions="enable_blink"><enable_blink object_name="vase" blink_type="big"/></lone></stored_actions>)");
    kolta::fw::FwPropertyHolder action("root/scenes/engine_hall/stored_actions/blink/enable_blink", "engine_hall");
    move_blink_parameters(action, "vase", scene.get());
    const auto* blink = registry.manager("engine_hall")->properties("root/scenes/engine_hall/objects/vase/blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->property("blink_type")->value(), "big");
    EXPECT_EQ(blink->property("offset")->value(), "0; 0") << "one number is no offset";
    EXPECT_EQ(blink->property("area_dim")->value(), "3; 4");
    for (const char* name : {"blink_name", "blink_type", "offset", "area_dim", "blink_delay_min"})
        EXPECT_TRUE(action.properties()->property(name)->is_transient()) << name;
    kolta::fw::FwPropertyHolder lone("root/scenes/engine_hall/stored_actions/lone/enable_blink", "engine_hall");
    move_blink_parameters(lone, "vase", scene.get());
    EXPECT_FALSE(lone.properties()->property("blink_type")->is_transient()) << "without blink_name nothing moves";
}

class DebugReportTest : public EngineGameTest {
protected:
    void TearDown() override {
        platform::set_program_starter({});
        EngineGameTest::TearDown();
    }
};

TEST_F(DebugReportTest, TheSaveStaysInTheReportsFolderAndTheMailProgramGetsItWithoutAShell) {
    std::vector<std::vector<std::string>> started;
    platform::set_program_starter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return false;
    });
    const DebugReport report = mail_debug_save(sample_game(), "reports/");
    ASSERT_EQ(report.attachments.size(), 1u) << "no screen to capture without a window";
    EXPECT_EQ(report.attachments[0], "reports/dbg_game_1.sav");
    EXPECT_TRUE(fs::exists("reports/dbg_game_1.sav")) << "kept though no mail program came up";
    EXPECT_FALSE(report.mailer_started);
    ASSERT_EQ(started.size(), 1u);
    const std::vector<std::string>& argv = started[0];
    EXPECT_EQ(argv.front(), "xdg-email");
    EXPECT_NE(std::find(argv.begin(), argv.end(), "reports/dbg_game_1.sav"), argv.end());
    EXPECT_EQ(unique_report_file("reports", "dbg_game", ".sav"), "reports/dbg_game_2.sav");
    EXPECT_EQ(mail_debug_save(nullptr, "reports/").attachments.size(), 0u);
    EXPECT_EQ(debug_report_subject(std::string(300, 'v'), "2").size(), 255u);
    EXPECT_EQ(debug_report_subject("Verdane 2", "2.036"), "Verdane 2 2.036: save file");
}

}  // namespace

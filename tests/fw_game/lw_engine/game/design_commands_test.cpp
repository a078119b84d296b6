#include "fw_game/lw_engine/game/design_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/inventory_chapters.h"
#include "fw_game/lw_engine/game/state_editor.h"
#include "fw_game/lw_engine/objects/core/scene_objects_loader.h"
#include "kolta/fw/gui/fakes.h"
#include "properties/properties.h"
#include "properties/property.h"

using namespace lw_engine_fakes;
namespace logic = kolta::fw_game::logic;

namespace {

struct DesignMode : gui_test::ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_design_mode)> {
    DesignMode() : ConfigSwitch("debug/@design_mode", kolta::fw::settings::config_keys().debug_design_mode) {}
};

// The designer's answers to the name prompt, in order; then a cancel.
struct ScriptedPrompt : TextEntryDialog {
    bool ask(std::string& text, size_t) override {
        asked.push_back(text);
        if (answers.empty()) return false;
        text = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    std::vector<std::string> answers;
    std::vector<std::string> asked;
};

class DesignCommandsTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        open_level(R"(<vase object_type="material" position="400; 300"/><ball object_type="image" visible="false"/>)",
                    R"(<triggers><tide><conditions conditions="first; second"><first/><second/></conditions>
                       <actions actions="play_sound"><play_sound name="tide" action_delay="0"/></actions></tide></triggers>
                       <stored_actions><on_start actions="play_sound"><play_sound name="x"/></on_start></stored_actions>)");
        set_text_entry_dialog(&prompt);
        set_design_message_hook([this](const std::string& caption, const std::string& text) {
            messages.push_back(caption + ": " + text);
        });
    }
    void TearDown() override {
        set_text_entry_dialog(nullptr);
        set_design_message_hook({});
        set_condition_checker({});
        SceneObjectsTest::TearDown();
    }
    std::vector<std::string> commands(const std::string& path) {
        std::vector<std::string> listed;
        list_design_commands(path, scene.get(), listed);
        return listed;
    }

    DesignMode design;
    ScriptedPrompt prompt;
    std::vector<std::string> messages;
};

TEST_F(DesignCommandsTest, EachPathIsOfferedItsCommands) {
    struct Case {
        const char* path;
        std::vector<std::string> offered;
    } cases[] = {
        {"root/scenes/engine_hall/objects", {"Add empty object"}},
        {"root/scenes/engine_hall/objects/vase", {"Create input mask"}},
        {"root/scenes/engine_hall/objects/ball", {}},  // hidden: no mask to draw around it
        {"root/scenes/engine_hall/objects/vase/actions", {}},
        {"root/scenes/engine_hall/stored_actions", {"Insert actions"}},
        {"root/scenes/engine_hall/objects/vase/stored_actions", {}},
        {"root/scenes/engine_hall/triggers/tide", {"Test trigger"}},
        {"root/scenes/engine_hall/triggers/tide/conditions", {}},
        {"root/scenes/engine_hall/triggers/tide/actions/play_sound", {"Test action"}},
    };
    for (const Case& c : cases) EXPECT_EQ(commands(c.path), c.offered) << c.path;
    EXPECT_EQ(commands(global_item_object_key("coin")), std::vector<std::string>{"Add to inventory"});
    EXPECT_TRUE(commands("root/scenes/common_scene/objects/nothing/coin").empty());
    std::vector<std::string> none;
    list_design_commands("root/scenes/engine_hall/objects", nullptr, none);
    EXPECT_TRUE(none.empty()) << "without a scene only the inventory command could be offered";
}

TEST_F(DesignCommandsTest, ATriggerReportsEachOfItsConditions) {
    set_condition_checker([](const std::string& path, const std::string&, BrevinorScene*) {
        return path.size() >= 6 && path.compare(path.size() - 6, 6, "/first") == 0;
    });
    run_design_command("Test trigger", "root/scenes/engine_hall/triggers/tide", scene.get());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Test trigger: Not Active:\nfirst: +\nsecond: -");
    set_condition_checker([](const std::string&, const std::string&, BrevinorScene*) { return true; });
    run_design_command("Test trigger", "root/scenes/engine_hall/triggers/tide", scene.get());
    EXPECT_EQ(messages.back(), "Test trigger: Active");
    run_design_command("Test trigger", "root/scenes/engine_hall/triggers/tide/conditions", scene.get());
    EXPECT_EQ(messages.size(), 2u) << "a path below the trigger tests nothing";
}

TEST_F(DesignCommandsTest, ARecordWithoutConditionsIsActiveAndOneNamingNoneReportsNothing) {
    kolta::fw_game::NamedProperties plain("play_sound");
    std::string text;
    EXPECT_TRUE(condition_report(plain, scene.get(), text));
    EXPECT_EQ(text, "Active");
    set_condition_checker([](const std::string&, const std::string&, BrevinorScene*) { return false; });
    kolta::fw_game::NamedProperties guarded("play_sound");
    guarded.parameters = {{"conditions", "a"}, {"conditions_prop_base", "x"}, {"property_manager_id", "engine_hall"}};
    EXPECT_FALSE(condition_report(guarded, scene.get(), text));
    EXPECT_EQ(text, "Not Active:\na: -");
}

TEST_F(DesignCommandsTest, TestingAnActionGivesItAnElseList) {
    run_design_command("Test action", "root/scenes/engine_hall/triggers/tide/actions/play_sound", scene.get());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Test action: Active");
    EXPECT_NE(registry.manager("engine_hall")->properties("root/scenes/engine_hall/triggers/tide/actions/play_sound/else_actions"),
              nullptr);
}

TEST_F(DesignCommandsTest, InsertedActionsAreEmptyListsUnderTheStoredActions) {
    prompt.answers = {"on_bell"};
    run_design_command("Insert actions", "root/scenes/engine_hall/stored_actions", scene.get());
    ASSERT_EQ(prompt.asked, std::vector<std::string>{"empty"});
    const auto* made = registry.manager("engine_hall")->properties("root/scenes/engine_hall/stored_actions/on_bell");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->property("actions"), nullptr);
    EXPECT_EQ(made->property("actions")->value(), "");
    prompt.answers = {"../x"};
    run_design_command("Insert actions", "root/scenes/engine_hall/stored_actions", scene.get());
    EXPECT_EQ(registry.manager("engine_hall")->properties("root/scenes/engine_hall/stored_actions/../x"), nullptr);
    EXPECT_EQ(messages.size(), 1u) << "a name that is a path is refused";
}

TEST_F(DesignCommandsTest, AnEmptyObjectNeedsAFreeNameAndRestartsTheScene) {
    bool restarted = false;
    kolta::fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(restart_current_scene_action(), [&](const logic::BaseAction&) { restarted = true; });
    // A taken name, a name that would leave the folder, then a free one.
    prompt.answers = {"vase", "../../evil", "stool"};
    run_design_command("Add empty object", "root/scenes/engine_hall/objects", scene.get());
    EXPECT_EQ(messages, (std::vector<std::string>{"Error: Такой объект уже существует", "Error: Недопустимое имя объекта"}));
    EXPECT_TRUE(std::filesystem::exists("data/objects/engine_hall/stool.png"));
    EXPECT_FALSE(std::filesystem::exists("data/objects/engine_hall/stool.png.tmp"));
    const auto* entry = registry.manager("engine_hall")->properties("root/scenes/engine_hall/objects/stool");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->property("object_type")->value(), "material");
    EXPECT_TRUE(restarted);
    EXPECT_NE(scene->scene_resources(), resources) << "the pictures are listed again";
    // Cancelled at once: nothing is made.
    restarted = false;
    run_design_command("Add empty object", "root/scenes/engine_hall/objects", scene.get());
    EXPECT_FALSE(restarted);
}

TEST_F(DesignCommandsTest, TheMaskCommandAsksTheScreenForTheEditor) {
    std::shared_ptr<logic::BaseSceneObject> asked;
    kolta::fw_game::logic::ActionSubscriptions watch(session.action_dispatcher());
    watch.subscribe(create_input_mask_action(), [&](const logic::BaseAction& action) {
        asked = static_cast<const ObjectAction&>(action).object;
    });
    run_design_command("Create input mask", "root/scenes/engine_hall/objects/vase", scene.get());
    EXPECT_EQ(asked, find_scene_object(*scene, "vase"));
}

TEST(DesignCommandPaths, TriggersAndObjectsAreOneNameBelowTheirNodes) {
    std::string name;
    EXPECT_TRUE(trigger_name("root/scenes/hall/triggers/tide", &name));
    EXPECT_EQ(name, "tide");
    EXPECT_FALSE(trigger_name("root/scenes/hall/triggers/tide/conditions"));
    EXPECT_FALSE(trigger_name("root/scenes/hall/objects/tide"));
    EXPECT_TRUE(object_name_below("a/objects/vase", "a/objects", &name));
    EXPECT_EQ(name, "vase");
    EXPECT_FALSE(object_name_below("a/objects/vase/x", "a/objects"));
    EXPECT_FALSE(object_name_below("a/objectsvase", "a/objects"));
    EXPECT_FALSE(object_name_below("a/objects/", "a/objects"));
}

}  // namespace

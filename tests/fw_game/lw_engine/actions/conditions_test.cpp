#include "fw_game/lw_engine/actions/conditions.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hinter.h"
#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw_helpers/rand.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

class ConditionsTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("<vase object_type=\"material\"/>",
                    "<conds><false_1/><have_mark keys=\"nothing\"/><random_1 percent=\"0.004\"/>"
                    "<random_2 percent=\"0.01\"/><random_3 percent=\"1\"/><random_4 percent=\"0\"/>"
                    "<have_marks keys=\"lit; open\"/><have_not_marks keys=\"dark\"/><object_visible/>"
                    "<lua_function name=\"is_ready\"/><lua_function_2/>"
                    "<task_active name=\"find\"/><item_in_inventory/><items_in_inventory_slot slot_name=\"none\"/>"
                    "<items_in_inventory_slot_2 slot_name=\"none\" type=\"&lt;\"/>"
                    "<circle_taked name=\"ring\"/><circle_taked_2 name=\"ring\" taked=\"false\"/>"
                    "<blink_enabled blink_name=\"x\" enabled=\"false\"/><hint_battery_full/>"
                    "<group_collected name=\"g\"/><skipable_block_entered block_name=\"b\"/></conds>");
        open_scene();
        condition_queries() = ConditionQueries{};
    }
    void TearDown() override {
        condition_queries() = ConditionQueries{};
        // The engine's queries come with the hint search's checks: they go too, so that
        // later tests of the hint search find it as a fresh process has it.
        set_task_lists_item({});
        set_marked_hint_check({});
        SceneObjectsTest::TearDown();
    }
    bool holds(const std::string& ids) {
        return action_active_(scene.get(), ids, "root/scenes/engine_hall/conds", "engine_hall");
    }
    // The stored text, without creating it.
    std::string stored(const std::string& path, const std::string& key) {
        auto* set = registry.manager("engine_hall")->properties("root/scenes/engine_hall/conds/" + path);
        auto* property = set ? set->property(key) : nullptr;
        return property ? property->value() : "<missing>";
    }
};

TEST_F(ConditionsTest, ListsTypesAndDefaults) {
    EXPECT_TRUE(holds(""));
    EXPECT_TRUE(action_active(NamedProperties("fake"), scene.get())) << "a record without conditions";
    EXPECT_FALSE(holds("false_1"));
    EXPECT_TRUE(holds("true; have_mark")) << "a misspelt type holds";
    EXPECT_FALSE(holds("object_visible")) << "an empty name list fails";
    EXPECT_TRUE(holds("current_scene"));
    EXPECT_EQ(stored("current_scene", "name"), "engine_hall") << "created with the evaluating scene's name";
    EXPECT_TRUE(holds("blink_enabled")) << "holds without a blinks object";
    EXPECT_TRUE(holds("skipable_block_entered_2")) << "an empty block name holds";
    EXPECT_FALSE(holds("skipable_block_entered")) << "block b is not entered";
    EXPECT_FALSE(holds("skipable_block_entered_3; skipable_block_entered"));
}

TEST_F(ConditionsTest, RandomDrawsAndShortCircuit) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(holds("random_1")) << "0.004 rounds to n = 0";
        EXPECT_FALSE(holds("random_4"));
        EXPECT_TRUE(holds("random_3"));
    }
    int hits = 0;
    for (int i = 0; i < 2000; ++i) hits += holds("random_2") ? 1 : 0;
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 100) << "0.01 gives n = 1: about one draw in a hundred";
    // A failed draw stops the walk before "keys" of the next condition is read.
    EXPECT_FALSE(holds("random_4; have_marks_9"));
    EXPECT_EQ(stored("have_marks_9", "keys"), "<missing>");
    EXPECT_FALSE(holds("random_3; have_marks_9"));
    EXPECT_EQ(stored("have_marks_9", "keys"), "");
}

TEST_F(ConditionsTest, MissingObjectsFailWithoutCrashing) {
    // No tasks object, inventory, hint object, group manager or circles object: each fails.
    for (const char* id : {"task_active", "item_in_inventory", "items_in_inventory_slot", "hint_battery_full",
                           "group_collected", "circle_taked", "have_marks"})
        EXPECT_FALSE(holds(id)) << id;
    EXPECT_TRUE(holds("circle_taked_2"));
    // An unregistered manager: defaults, and the objects' tests fail as above.
    EXPECT_FALSE(action_active_(scene.get(), "task_active", "root/x", "no_such_manager"));
    EXPECT_TRUE(action_active_(scene.get(), "true", "root/x", "no_such_manager"));
    EXPECT_FALSE(action_active_(nullptr, "have_marks; current_scene", "root/x", "engine_hall"));
}

TEST_F(ConditionsTest, OwnersAnswerThroughTheQueries) {
    auto& q = condition_queries();
    q.task_active = [](auto, const std::string& name) { return std::optional<bool>(name == "find"); };
    q.inventory_has_item = [](auto, const std::string&) { return std::optional<bool>(false); };
    q.inventory_slot_items = [](auto, const std::string&) { return std::optional<int>(0); };
    q.blink_enabled = [](auto&, const std::string&) { return std::optional<bool>(false); };
    EXPECT_TRUE(holds("task_active"));
    EXPECT_TRUE(holds("item_in_inventory")) << "an empty name list holds with an inventory";
    EXPECT_FALSE(holds("items_in_inventory_slot")) << "n = 0 against >= 1";
    EXPECT_TRUE(holds("items_in_inventory_slot_2"));
    EXPECT_TRUE(holds("blink_enabled"));
    auto keys = std::make_shared<KeyHolderSceneObject>();
    scene->add_object(keys);
    keys->add_mark("lit");
    EXPECT_FALSE(holds("have_marks"));
    keys->add_mark("open");
    EXPECT_TRUE(holds("have_marks; have_not_marks"));
    keys->add_mark("dark");
    EXPECT_FALSE(holds("have_not_marks"));
}

TEST_F(ConditionsTest, ScriptFailuresStayInsideTheCondition) {
    EXPECT_FALSE(holds("lua_function")) << "no script layer: the call fails";
    EXPECT_TRUE(holds("lua_function_2")) << "an empty name holds";
    auto& q = condition_queries();
    std::vector<std::string> called;
    q.script_predicate = [&](const std::string& name, auto) -> std::optional<bool> {
        called.push_back(name);
        return std::nullopt;
    };
    EXPECT_FALSE(holds("lua_function"));
    q.script_predicate = [&](const std::string& name, auto) -> std::optional<bool> {
        throw std::runtime_error("bad script");
    };
    EXPECT_FALSE(holds("lua_function"));
    q.script_predicate = [&](const std::string&, auto) -> std::optional<bool> { return true; };
    EXPECT_TRUE(holds("lua_function"));
    EXPECT_EQ(called, (std::vector<std::string>{"is_ready"}));
}

TEST_F(ConditionsTest, InterfaceModesAndDependencies) {
    reset_interface_modes();
    EXPECT_TRUE(is_interface_mode_enabled("inventory"));
    EXPECT_TRUE(is_interface_mode_enabled("tasks"));
    EXPECT_FALSE(is_interface_mode_enabled("item_by_name"));
    auto item = std::make_shared<ItemByNameSceneObject>("cup");
    scene->add_object(item);
    item->set_dependencies({"lid", "vase"});
    std::string object, dependency;
    EXPECT_TRUE(find_missing_dependency(*scene, object, dependency));
    EXPECT_EQ(object, "cup");
    EXPECT_EQ(dependency, "lid");
    scene->add_object(std::make_shared<TakeableSceneObject>("lid"));
    EXPECT_TRUE(find_missing_dependency(*scene, object, dependency)) << "the vase is not takeable";
    EXPECT_EQ(dependency, "vase");
}

// The entries the engine fills at start-up: inventory items in the scene and survey mode.
TEST_F(ConditionsTest, TheEngineAnswersInventoryItemsOfTheSceneAndSurveyMode) {
    install_engine_condition_queries();
    auto& q = condition_queries();
    // The item's own answer decides; a real item without an inventory in the game says no.
    struct Lamp : InventoryItemSceneObject {
        using InventoryItemSceneObject::InventoryItemSceneObject;
        bool can_take() const override { return takeable; }
        bool takeable = true;
    };
    auto lamp = add<Lamp>("lamp");
    EXPECT_TRUE(q.inventory_item_can_take(*scene, "lamp"));
    lamp->takeable = false;
    EXPECT_FALSE(q.inventory_item_can_take(*scene, "lamp"));
    add<InventoryItemSceneObject>("oil");
    EXPECT_FALSE(q.inventory_item_can_take(*scene, "oil"));
    EXPECT_FALSE(q.inventory_item_can_take(*scene, "vase")) << "a material object is no inventory item";
    EXPECT_FALSE(q.inventory_item_can_take(*scene, "none"));

    auto survey = [](bool on) {
        kolta::fw::app_config().set("survey_mode/@survey_mode_enabled", on);
        kolta::fw::settings::config_keys().survey_mode_survey_mode_enabled.read();
    };
    survey(true);
    EXPECT_TRUE(holds("survey_mode"));
    survey(false);
    EXPECT_FALSE(holds("survey_mode"));
}

}  // namespace

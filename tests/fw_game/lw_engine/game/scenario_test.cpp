#include "fw_game/lw_engine/game/scenario.h"

#include <gtest/gtest.h>

#include <set>

#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/actions/trigger_scene_object.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/objects/core/sounds_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/xml/xml_node_reader.h"

using namespace lw_engine_fakes;

namespace {

class ScenarioTest : public EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        write_file("xml/scenario.xml",
                   "<root><lw_engine><scenario><scenes>"
                   "<engine_hall type=\"hidden_objects\"/><untyped/><odd type=\"puzzle\"/>"
                   "</scenes></scenario></lw_engine></root>");
        write_file("xml/levels/untyped.xml", "<root/>");
        write_file("xml/levels/odd.xml", "<root/>");
        kolta::fw::xml::XmlNodeReader reader("xml/scenario.xml");
        scenario.load_scenes(*reader.node("root/lw_engine/scenario/scenes"));
    }

    static std::vector<std::string> kinds(const BrevinorScene& scene) {
        std::vector<std::string> names;
        for (const auto& object : scene.objects()) {
            if (dynamic_cast<SceneResourcesObject*>(object.get())) names.push_back("resources");
            else if (dynamic_cast<KeyHolderSceneObject*>(object.get())) names.push_back("keys");
            else if (dynamic_cast<BlinksSceneObject*>(object.get())) names.push_back("blinks");
            else if (dynamic_cast<LanternSceneObject*>(object.get())) names.push_back("lantern");
            else if (dynamic_cast<UltraVioletLanternSceneObject*>(object.get())) names.push_back("ultra_violet_lantern");
            else if (dynamic_cast<ItemsByNameGroupManagerSceneObject*>(object.get())) names.push_back("groups");
            else if (dynamic_cast<NecessaryObjectsByNameSceneObject*>(object.get())) names.push_back("by_name_task");
            else if (dynamic_cast<CompleteConditionSceneObject*>(object.get())) names.push_back("complete");
            else if (dynamic_cast<SoundsSceneObject*>(object.get())) names.push_back("sounds");
            else if (auto* named = dynamic_cast<LWSceneObject*>(object.get())) names.push_back(named->name());
        }
        return names;
    }

    BrevinorGameScenario scenario;
};

TEST_F(ScenarioTest, EntriesWithoutTypeOrBuilderMakeNoScene) {
    EXPECT_EQ(scenario.scenes_count(), 3u);
    EXPECT_FALSE(scenario.create_scene(1));
    EXPECT_FALSE(registry.manager("untyped"));
    // The type has no builder: the level file is registered, the scene dropped.
    EXPECT_FALSE(scenario.create_scene(2));
    EXPECT_TRUE(registry.manager("odd"));
    EXPECT_FALSE(scenario.create_scene(3));
    EXPECT_THROW(scenario.scene_entry(3), std::out_of_range);
}

TEST_F(ScenarioTest, HiddenObjectsSceneHoldsItsHelpersThenItsObjects) {
    auto first = scenario.create_scene(0);
    ASSERT_TRUE(first);
    // The hall's level file gives a picture, a clickable vase, lid and lamp, a ball with its
    // phantom, a caption, a bell button, an ultra-violet writing and a cellar's darkness,
    // none of them an item to find: no task object follows them.
    const auto names = kinds(*first);
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"resources", "keys", "sounds", "complete", "lantern", "ultra_violet_lantern",
                                        "blinks"}));
    EXPECT_EQ(std::set<std::string>(names.begin() + 7, names.end() - 1),
              (std::set<std::string>{"back", "ball", "ball_phantom_1", "bell", "caption", "cellar", "lamp", "lid",
                                     "uv_writing", "vase"}));
    EXPECT_EQ(names.back(), "groups");
    EXPECT_EQ(first->scene_resources(), first->object_at(0));
    auto* manager = registry.manager("engine_hall");
    ASSERT_TRUE(manager);
    // A second build is a scene of its own; the level file stays the one registered first.
    auto second = scenario.create_scene(0);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_NE(first->object_at(0), second->object_at(0));
    EXPECT_EQ(registry.manager("engine_hall"), manager);
}

TEST_F(ScenarioTest, FindsNamesExactlyAndAddsScenesToTheFile) {
    EXPECT_EQ(scenario.find_scene_index("engine_hall"), 0u);
    EXPECT_EQ(scenario.find_scene_index("Engine_hall"), BrevinorGameScenario::npos);
    EXPECT_EQ(scenario.add_scene("engine_hall"), 3u);
    EXPECT_EQ(scenario.find_scene_index("engine_hall"), 0u);
    kolta::fw::xml::XmlNodeReader reader("xml/scenario.xml");
    const auto scenes = reader.node("root/lw_engine/scenario/scenes");
    ASSERT_TRUE(scenes);
    ASSERT_EQ(scenes->children().size(), 4u);
    const auto* folder = scenes->children().back()->find_attribute("objects_folder");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->value, L"engine_hall");
    write_file("xml/scenario.xml", "<root/>");
    EXPECT_EQ(scenario.add_scene("garden"), BrevinorGameScenario::npos);
    EXPECT_EQ(scenario.scenes_count(), 4u);
}

}  // namespace

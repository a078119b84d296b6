#include "fw_game/lw_engine/scenes/scene_actions.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/scenes/script_host.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;
namespace logic = kolta::fw_game::logic;
using kolta::fw_game::NamedProperties;

namespace {

class FailingScriptHost : public SceneScriptHost {
public:
    bool call_scene_function(const std::string& name, BrevinorScene&, std::string& error) override {
        called.push_back(name);
        error = "attempt to call a nil value";
        return false;
    }
    std::vector<std::string> called;
};

}  // namespace

class SceneActionsTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        write_level("", "<stored_actions><loop actions=\"again\"><again type=\"execute\" name=\"loop\"/></loop>"
                        "</stored_actions>");
        open_scene();
        set_usage_statistics_hook([this](const std::string& text) { posted.push_back(text); });
        scene_object_makers().script = [](const std::string& name, const std::string&, const std::string&,
                                          const std::string&, const std::string&) {
            return std::make_shared<ScriptSceneObject>(name);
        };
    }
    void TearDown() override {
        scene_object_makers() = {};
        set_usage_statistics_hook({});
        set_scene_script_host(nullptr);
        SceneObjectsTest::TearDown();
    }
    void run(const std::string& kind, std::map<std::string, std::string> parameters) {
        NamedProperties block(kind);
        block.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(block));
    }
    template <class T = RenderableSceneObject>
    std::shared_ptr<T> place(const std::string& name, bool visible = true) {
        auto object = picture_object<T>(name, 1, {0, 0});
        object->set_visible(visible);
        scene->add_object(object);
        return object;
    }
    bool in_scene(const std::string& name) const { return find_renderable_scene_object(*scene, name) != nullptr; }

    std::vector<std::string> posted;
};

TEST_F(SceneActionsTest, RotationsTakeDegreesAndAddThePresentAngleWhenRelative) {
    auto wheel = place("wheel");
    run("rotate_object", {{"name", "wheel"}, {"angle", "90"}, {"time", "0"}, {"relative", "false"}, {"rotation_center", "0; 0"}});
    EXPECT_EQ(wheel->angle(), 1.5707963705062866f);
    run("rotate_object", {{"name", "wheel"}, {"angle", "90"}, {"time", "0"}, {"relative", "true"}, {"rotation_center", "0; 0"}});
    EXPECT_EQ(wheel->angle(), 1.5707963705062866f * 2);
    run("rotate_object", {{"name", "wheel"}, {"angle", "90"}, {"time", "0"}, {"relative", "true"}});
    EXPECT_EQ(wheel->angle(), 1.5707963705062866f * 2) << "without its centre the kind does nothing";
}

TEST_F(SceneActionsTest, APhantomOwnerShowsAndHidesItsPhantomsNotItself) {
    auto owner = place<PhantomOwnerSceneObject>("vase", false);
    auto first = place("vase_phantom_1", false);
    auto second = place("vase_phantom_2", false);
    owner->add_phantom(first);
    owner->add_phantom(second);
    run("show_object", {{"name", "vase"}});
    EXPECT_TRUE(first->visible_flag());
    EXPECT_TRUE(second->visible_flag());
    EXPECT_FALSE(owner->visible_flag());
    run("hide_object", {{"name", "vase"}});
    EXPECT_FALSE(first->visible_flag());
    EXPECT_FALSE(second->visible_flag());
}

TEST_F(SceneActionsTest, AClosedContainerKeepsItsItemsHiddenUnlessItShowsThem) {
    auto chest = place<ContainerSceneObject>("chest");
    chest->set_items({"coin"});
    auto coin = place("coin", false);
    run("show_object", {{"name", "coin"}});
    EXPECT_FALSE(coin->visible_flag());
    run("show_object", {{"name", "coin"}, {"container_name", ""}});
    EXPECT_TRUE(coin->visible_flag());
}

TEST_F(SceneActionsTest, RemovalsWaitForTheUpdateAndPauseTakesItsNameLiterally) {
    place("a");
    place("b");
    auto literal = place<RenderableSceneObject>("a; b");
    run("remove_object", {{"name", "a; b; c"}});
    EXPECT_TRUE(in_scene("a")) << "still there until the next update";
    scene->remove_queued_objects();
    EXPECT_FALSE(in_scene("a"));
    EXPECT_FALSE(in_scene("b"));
    EXPECT_TRUE(in_scene("a; b"));
    run("pause_animation", {{"name", "a; b"}, {"pause", "true"}});
    EXPECT_TRUE(literal->animation_paused());
}

TEST_F(SceneActionsTest, AStoppedScriptComesBackAsTheSameObject) {
    run("start_script", {{"name", "clock"}, {"class_name", ""}});
    const auto script = [&] {
        for (const auto& object : scene->objects())
            if (auto found = std::dynamic_pointer_cast<ScriptSceneObject>(object)) return found;
        return std::shared_ptr<ScriptSceneObject>();
    };
    auto started = script();
    ASSERT_TRUE(started);
    run("stop_script", {{"name", "clock"}, {"remove", "false"}});
    EXPECT_FALSE(script());
    run("start_script", {{"name", "clock"}, {"class_name", "Other"}});
    EXPECT_EQ(script(), started);
    run("stop_script", {{"name", "clock"}, {"remove", "true"}});
    run("start_script", {{"name", "clock"}, {"class_name", ""}});
    ASSERT_TRUE(script());
    EXPECT_NE(script(), started) << "a removed script is made anew";
    run("start_script", {{"name", "other"}});
    EXPECT_EQ(scene->script_objects_size(), 1u) << "without a class name nothing starts";
}

TEST_F(SceneActionsTest, ClicksPostStatisticsOnlyForActionsAndFailingScriptsAreLoggedAndPassed) {
    auto vase = place<MaterialSceneObject>("vase");
    session.action_dispatcher().dispatch(ObjectAction(click_material_object_action(), vase));
    EXPECT_TRUE(posted.empty()) << "no actions in its state";

    FailingScriptHost host;
    set_scene_script_host(&host);
    auto ball = place("ball", false);
    ActionList list;
    for (const auto& [kind, name] : {std::pair{"lua_function", "missing"}, std::pair{"show_object", "ball"}}) {
        list.push_back(std::make_shared<NamedProperties>(kind));
        list.back()->parameters["name"] = name;
    }
    dispatch_custom_actions(list, *scene);
    EXPECT_EQ(host.called, (std::vector<std::string>{"missing"}));
    EXPECT_TRUE(ball->visible_flag()) << "the actions after a failing script still run";
}

TEST_F(SceneActionsTest, AStoredBlockThatExecutesItselfStopsAtTheDepthGuard) {
    run("execute", {{"name", "loop"}});
    SUCCEED();
}

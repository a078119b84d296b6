#include "fw_game/lw_engine/scenes/scene_exits.h"

#include <gtest/gtest.h>

#include "fw_game/fakes.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "properties/property_manager_selecter.h"

using namespace lw_engine_fakes;
using Point = kolta::math::Point2<int>;

namespace {

TEST(SceneExitsMoveRuleTest, MovesExitsOutsideTheGameAreaOnNarrowScreens) {
    EXPECT_EQ(SceneExitRectsHolder::moved_x(10, 50, 64, 1024), 74);
    EXPECT_EQ(SceneExitRectsHolder::moved_x(1000, 100, 64, 1024), 936);
    EXPECT_EQ(SceneExitRectsHolder::moved_x(500, 100, 64, 1024), 500);
}

class SceneExitsTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        register_engine_classes();
        write_file("common.xml",
                   "<root><common><exit_rects widescreen_mode=\"none\"><b_door dimensions=\"100; 100\"/>"
                   "</exit_rects></common></root>");
        write_file("hall.xml",
                   "<root><scenes><hall><exit_rects rects=\"b_door; a_door; box_exit; \">"
                   "<a_door position=\"50; 50\" dimensions=\"100; 100\" exit_to_scene=\"garden\" conditions=\"lit\"/>"
                   "<b_door position=\"0; 0\" exit_to_scene=\"cellar\" hint_offset=\"3; 4\"/>"
                   "<box_exit position=\"0; 0\" dimensions=\"10; 10\" over_container=\"true\"/>"
                   "</exit_rects></hall></scenes></root>");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        registry.register_property_manager("hall", "hall.xml");
    }
    void TearDown() override {
        set_condition_checker(nullptr);
        scene.reset();
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        ScratchFolderTest::TearDown();
    }

    kolta::fw::PropertyManagerSelecter registry;
    std::unique_ptr<BrevinorScene> scene = std::make_unique<BrevinorScene>("hall");
};

TEST_F(SceneExitsTest, ExitsComeFromTheSceneOverTheCommonDefaults) {
    auto& exits = scene->exit_rects();
    exits.attach("root/scenes/hall/exit_rects", "hall");
    std::vector<std::string> names;
    exits.exit_names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a_door", "b_door", "box_exit"}));
    EXPECT_EQ(exits.rect("b_door"), (SceneExitRectsHolder::Rect{0, 0, 100, 100})) << "size from the common entry";
    EXPECT_EQ(exits.cursor("a_door"), "exit_scene_a_door");
    EXPECT_EQ(exits.change_scene_effect("a_door"), "default");
    EXPECT_EQ(exits.hint_offset("b_door"), (Point{3, 4}));
    EXPECT_EQ(exits.exit_to_scene("nowhere"), "");
    EXPECT_EQ(exits.rect("nowhere"), SceneExitRectsHolder::Rect{});
}

TEST_F(SceneExitsTest, OverlapsEdgesConditionsAndContainers) {
    auto& exits = scene->exit_rects();
    bool lit = true;
    set_condition_checker([&](const std::string& path, const std::string& manager, BrevinorScene*) {
        EXPECT_EQ(path, "root/scenes/hall/exit_rects/a_door/lit");
        EXPECT_EQ(manager, "hall");
        return lit;
    });
    exits.attach("root/scenes/hall/exit_rects", "hall");
    EXPECT_EQ(exits.exit_rect_inside({60, 60}), "a_door");
    EXPECT_EQ(exits.exit_rect_inside({150, 60}), "") << "right edge is outside";
    EXPECT_EQ(exits.exit_rect_inside({50, 149}), "a_door") << "left edge is inside";
    lit = false;
    EXPECT_EQ(exits.exit_rect_inside({20, 20}), "b_door");
    EXPECT_EQ(exits.exit_rect_inside({60, 60}), "b_door");
    EXPECT_EQ(exits.exit_rect_inside({5, 5}), "b_door") << "the container exit waits for an open container";
    auto fader = picture_object<ContainerFaderSceneObject>("container/fader", 0);
    fader->set_open_container("chest");
    scene->add_object(fader);
    EXPECT_EQ(exits.exit_rect_inside({5, 5}), "box_exit");
    EXPECT_EQ(exits.exit_rect_inside({60, 60}), "");
    auto find_list = std::make_shared<NecessaryObjectsByNameSceneObject>();
    scene->add_object(find_list);
    exits.attach("root/scenes/hall/exit_rects", "hall");
    // A found item waiting to be taken off the list closes the exits.
    find_list->commit_take(std::make_shared<ItemByNameSceneObject>("key"));
    EXPECT_EQ(exits.exit_rect_inside({5, 5}), "");
}

TEST_F(SceneExitsTest, SavedExitsComeBackWithoutTheirHolders) {
    auto& exits = scene->exit_rects();
    exits.attach("root/scenes/hall/exit_rects", "hall");
    exits.detach();
    std::stringbuf buffer{std::ios::in | std::ios::out};
    kolta::io::OStream out(&buffer);
    exits.save(out);
    BrevinorScene other("other");
    kolta::io::IStream in(&buffer);
    other.exit_rects().load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(other.exit_rects().rect("a_door"), exits.rect("a_door"));
    EXPECT_EQ(other.exit_rects().exit_to_scene("b_door"), "cellar");
    EXPECT_EQ(other.exit_rects().hint_offset("b_door"), (Point{3, 4}));
    EXPECT_EQ(other.exit_rects().exits().at("a_door")->conditions, exits.exits().at("a_door")->conditions);
    EXPECT_FALSE(other.exit_rects().exits().at("box_exit")->over_container) << "not saved";
}

}  // namespace

namespace {

TEST(SceneExitsWithoutConfigurationTest, AttachingWithoutManagersKeepsTheExits) {
    register_engine_classes();
    BrevinorScene scene("hall");
    scene.exit_rects().attach("root/scenes/hall/exit_rects", "hall");
    scene.activate();
    EXPECT_TRUE(scene.exit_rects().exits().empty());
    scene.deactivate();
}

}  // namespace

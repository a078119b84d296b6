#include "fw_game/lw_engine/scenes/scene_resources_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fw_game/fakes.h"
#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

class SceneResourcesObjectTest : public fw_game_fakes::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        register_engine_classes();
        write_file("data/objects/hall/vase.png");
        write_file("data/objects/hall/ball.png");
        write_file("data/objects/hall/layer_positions.xml", "<root/>");
        write_file("data/objects/hall/.hidden.png");
    }
};

TEST_F(SceneResourcesObjectTest, WalkCountsNamesAndLeavesOutTheLayerFile) {
    SceneResourcesObject resources;
    resources.prepare_load("hall");
    EXPECT_EQ(resources.total_count(), 2);
    EXPECT_EQ(resources.loaded_count(), 0);
    std::string path = "untouched";
    EXPECT_FALSE(resources.resource_path("layer_positions", path));
    EXPECT_FALSE(resources.resource_path(".hidden", path));
    EXPECT_EQ(path, "untouched");
    EXPECT_TRUE(resources.resource_path("vase", path));
    EXPECT_EQ(resources.image("missing"), nullptr);
    EXPECT_EQ(resources.sound_id("missing"), -1);
    EXPECT_TRUE(resources.load_step());
    EXPECT_FALSE(resources.load_step());
    EXPECT_FALSE(resources.load_step());
    EXPECT_EQ(resources.loaded_count(), 2);
    resources.prepare_load("hall");
    EXPECT_EQ(resources.loaded_count(), 0);
    resources.load_all();
    EXPECT_EQ(resources.loaded_count(), resources.total_count());
}

TEST_F(SceneResourcesObjectTest, MarksOutliveTheListAndASave) {
    auto resources = std::make_shared<SceneResourcesObject>();
    resources->prepare_load("hall");
    resources->mark_unloaded("vase");
    resources->mark_unloaded("unknown");
    EXPECT_EQ(resources->unloaded_names(), (std::set<std::string>{"vase"}));
    auto loaded = read_reference<SceneResourcesObject>(saved_reference(resources));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->unloaded_names(), (std::set<std::string>{"vase"}));
    EXPECT_FALSE(loaded->has_list());
    loaded->prepare_load("hall");
    loaded->load_all();
    EXPECT_EQ(loaded->unloaded_names(), (std::set<std::string>{"vase"}));
}

TEST_F(SceneResourcesObjectTest, JoiningASceneBuildsTheListOnce) {
    BrevinorScene scene("hall");
    auto resources = std::make_shared<SceneResourcesObject>();
    scene.add_object(resources);
    EXPECT_EQ(resources->total_count(), 2);
    resources->load_step();
    resources->activate();
    EXPECT_EQ(resources->loaded_count(), 1) << "an existing list is not rebuilt";
}

TEST_F(SceneResourcesObjectTest, CountsReadWhileAWorkerWalks) {
    SceneResourcesObject resources;
    resources.prepare_load("hall");
    std::atomic<bool> done{false};
    std::thread worker([&] {
        resources.load_all();
        done = true;
    });
    int32_t last = 0;
    while (!done) {
        const int32_t now = resources.loaded_count();
        EXPECT_GE(now, last);
        last = now;
        resources.image("vase");
    }
    worker.join();
    EXPECT_EQ(resources.loaded_count(), 2);
}

}  // namespace

#include "fw_game/lw_engine/controls/mini_game_scene_resources.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

namespace {

using namespace lw_engine_fakes;

class MiniGameSceneResourcesTest : public SceneObjectsTest {};

TEST_F(MiniGameSceneResourcesTest, PicturesComeFromTheGamesFolderOfTheScene) {
    write_level("");
    open_scene();
    const auto made = make_mini_game_scene_resources(*scene, "lock");
    EXPECT_EQ(made->prefix(), "mini_games/lock/");
    EXPECT_TRUE(made->image("gem")) << "the scene's \"mini_games/lock/gem\"";
    EXPECT_FALSE(made->image("mini_games/lock/gem")) << "the prefix is not doubled";
    EXPECT_FALSE(made->image("vase")) << "the scene's own pictures are outside the folder";
    EXPECT_FALSE(made->font("any")) << "a session without game resources has no fonts";
}

TEST_F(MiniGameSceneResourcesTest, EmptyOnceTheSceneIsGone) {
    write_level("");
    open_scene();
    const auto made = make_mini_game_scene_resources(*scene, "lock");
    ASSERT_TRUE(made->image("gem"));
    session.detach_game();
    game.reset();
    scene.reset();
    resources.reset();
    EXPECT_FALSE(made->image("gem"));
    EXPECT_FALSE(made->animation("open_lock"));
    EXPECT_FALSE(made->font("any"));
}

}  // namespace

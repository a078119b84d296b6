#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/mini_games/default_mini_game_scene_object.h"
#include "kolta/fw/mini_games/default_mini_game_control.h"

namespace {

using namespace lw_engine_fakes;

const char* const followed = R"(<m1 time_to_skip="30" attached_mini_game_type="puzzle_box" attached_mini_game_name="m2">
  <on_begin_leave actions="begin"><begin/></on_begin_leave>
  <on_complete actions="won"><won/></on_complete>
  <on_leave actions="gone"><gone/></on_leave>
</m1>)";

class SceneMiniGamesTest : public MiniGameSceneTest {
protected:
    std::shared_ptr<BaseMiniGameSceneObject> start(const std::string& type, const std::string& name) {
        scene->start_mini_game(type, name);
        auto game = scene->active_mini_game();
        while (game && game->transition()) frame();
        return game;
    }
    bool in_scene(const std::shared_ptr<BaseMiniGameSceneObject>& game) const {
        return game && game->scene() == scene.get();
    }
};

TEST_F(SceneMiniGamesTest, SolvedGameLeavesNextUpdateRunsItsListsInOrderAndStartsItsFollower) {
    open(followed);
    scene->start_mini_game("no_such_game", "m1");
    const auto game = scene->active_mini_game();
    ASSERT_TRUE(std::dynamic_pointer_cast<DefaultMiniGameSceneObject>(game)) << "an unknown word shows the placeholder";
    EXPECT_EQ(scene->active_mini_game_name(), "m1");
    EXPECT_EQ(orders, (std::vector<int>{-1, -1})) << "the control and its fade-in, as the current game";
    ASSERT_TRUE(game->transition()) << "the first show fades in";
    while (game->transition()) frame();
    EXPECT_TRUE(game->control()->is_visible()) << "the fade-in ends by showing the control";
    EXPECT_TRUE(scene->skipable_blocks().is_entered("mini_game_m1"));
    EXPECT_EQ(scene->skipable_blocks().current_block(), "mini_game_m1");
    EXPECT_EQ(scene->skipable_blocks().time_limit("mini_game_m1"), 30.0f);
    EXPECT_LT(scene->skipable_blocks().progress("mini_game_m1"), 0.1f);

    game->set_complete(true);
    EXPECT_FALSE(game->is_leaving());
    frame();
    EXPECT_TRUE(game->is_leaving()) << "complete implies leave at the next update";
    ASSERT_TRUE(game->transition()) << "the control fades out";
    EXPECT_FALSE(game->control()) << "the control is taken off the screen";
    EXPECT_EQ(actions, (std::vector<std::string>{"begin:"}));
    const auto follower = scene->next_mini_game();
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->name(), "m2");
    EXPECT_TRUE(in_scene(follower)) << "the follower joins the scene at once";

    play_out();
    EXPECT_EQ(actions, (std::vector<std::string>{"begin:", "won:"})) << "begin-leave once, before on_complete";
    EXPECT_FALSE(in_scene(game));
    EXPECT_EQ(scene->skipable_blocks().blocks().count("mini_game_m1"), 0u) << "a solved game's block is closed";
    EXPECT_TRUE(scene->left_mini_games().empty());
}

TEST_F(SceneMiniGamesTest, LeftGameIsStoredAndResumedNotLeavingWithTheFadeInAgain) {
    open(followed);
    const auto game = start("no_such_game", "m1");
    ASSERT_TRUE(game);
    game->set_leave(true);
    play_out();
    EXPECT_EQ(actions, (std::vector<std::string>{"begin:", "gone:"}));
    ASSERT_EQ(scene->left_mini_games().count("m1"), 1u);
    EXPECT_FALSE(in_scene(game));
    EXPECT_FALSE(scene->skipable_blocks().is_entered("mini_game_m1"));
    EXPECT_EQ(scene->skipable_blocks().blocks().count("mini_game_m1"), 1u) << "left, not closed";
    EXPECT_FALSE(scene->next_mini_game()) << "only a solved game has a follower";

    scene->start_mini_game("anything", "m1");
    EXPECT_EQ(scene->active_mini_game(), game) << "the stored host is resumed";
    EXPECT_TRUE(scene->left_mini_games().empty());
    EXPECT_FALSE(game->is_leaving());
    EXPECT_TRUE(game->transition()) << "the fade-in plays again";
}

TEST_F(SceneMiniGamesTest, LoadedHostThatWasShownComesUpWithoutTheFadeIn) {
    open(followed);
    const auto game = start("no_such_game", "m1");
    ASSERT_TRUE(game && game->is_shown());
    const auto loaded = read_reference<BaseMiniGameSceneObject>(saved_reference(game));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->is_shown());
    scene->remove_object(game.get());
    scene->set_active_mini_game(loaded);
    scene->add_object(loaded);
    EXPECT_FALSE(loaded->transition());
    ASSERT_TRUE(loaded->control());
    EXPECT_TRUE(loaded->control()->is_visible());
}

TEST_F(SceneMiniGamesTest, NoSkipBlockWithoutTimeOrWhileNotReady) {
    open(R"(<quick time_to_skip="0"/>)");
    const auto quick = start("no_such_game", "quick");
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(scene->skipable_blocks().is_entered("mini_game_quick"));
    scene->remove_object(quick.get());
    scene->set_active_mini_game(nullptr);

    scene->start_mini_game("no_such_game", "slow");
    const auto slow = scene->active_mini_game();
    slow->set_ready(false);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_FALSE(scene->skipable_blocks().is_entered("mini_game_slow"));
    slow->set_ready(true);
    frame();
    EXPECT_TRUE(scene->skipable_blocks().is_entered("mini_game_slow"));
}

TEST_F(SceneMiniGamesTest, OneAttachedKeyAloneStartsNoFollower) {
    open(R"(<m1 attached_mini_game_type="puzzle_box"/><m3 attached_mini_game_name="m4"/>)");
    for (const char* name : {"m1", "m3"}) {
        const auto game = start("no_such_game", name);
        game->set_complete(true);
        play_out();
        EXPECT_FALSE(scene->active_mini_game()) << name;
        EXPECT_FALSE(scene->next_mini_game()) << name;
    }
}

TEST_F(SceneMiniGamesTest, StartWhileAGameIsCurrentOrWithAnEmptyWordIsIgnored) {
    open("");
    scene->start_mini_game("", "m1");
    scene->start_mini_game("puzzle_box", "");
    EXPECT_FALSE(scene->active_mini_game());
    const auto first = start("puzzle_box", "m1");
    const size_t count = scene->objects_count();
    scene->start_mini_game("puzzle_box", "m2");
    EXPECT_EQ(scene->active_mini_game(), first);
    EXPECT_EQ(scene->objects_count(), count);
}

TEST_F(SceneMiniGamesTest, SkippingTheGamesBlockSolvesIt) {
    open(R"(<m1 time_to_skip="2"/>)");
    const auto game = start("no_such_game", "m1");
    scene->skip_block("mini_game_m1", false);
    EXPECT_FALSE(game->is_complete()) << "not before its time";
    for (int i = 0; i < 20; ++i) frame();
    scene->skip_block("mini_game_other", true);
    EXPECT_FALSE(game->is_complete()) << "another block";
    scene->skip_block("mini_game_m1", false);
    EXPECT_TRUE(game->is_complete());
    play_out();
    EXPECT_FALSE(scene->active_mini_game());
}

}  // namespace

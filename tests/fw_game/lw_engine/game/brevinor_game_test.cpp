#include "fw_game/lw_engine/game/brevinor_game.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

class BrevinorGameTest : public EngineGameTest {
protected:
    // A game that entered the hall, with a mark, a waiting block and a script.
    std::shared_ptr<BrevinorGame> played_game() {
        auto game = sample_game();
        session.attach_game(game, false);
        session.update(0.0f);
        session.update(0.25f);
        NamedProperties mark("set_global_mark");
        mark.parameters["name"] = "gate_open";
        session.action_dispatcher().dispatch(CustomAction(mark));
        auto waiting = std::make_shared<NamedProperties>("show_object");
        waiting->parameters["scene_name"] = "engine_garden";
        game->queue_for_scene(waiting);
        session.detach_game();
        game->scripts().start_script("weather", "Weather");
        return game;
    }

    kolta::fw_game::logic::BaseGameSession session;
};

TEST_F(BrevinorGameTest, SavedGameReadsBackAsTheSameBytes) {
    const auto game = played_game();
    const std::string bytes = saved_reference(game);
    const auto loaded = read_reference<BrevinorGame>(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(saved_reference(loaded), bytes);
    EXPECT_EQ(loaded->scenario_folder(), "root/lw_engine/scenario");
    EXPECT_TRUE(loaded->has_global_mark("gate_open"));
    EXPECT_EQ(loaded->pending_custom_actions().at("engine_garden").size(), 1u);
    EXPECT_EQ(loaded->scripts().running().at("weather"), "Weather");
    EXPECT_FLOAT_EQ(loaded->play_time(), 0.25f);
    EXPECT_FALSE(loaded->game_start_pending());
    ASSERT_TRUE(loaded->current_scene());
    EXPECT_EQ(loaded->current_scene()->name(), "engine_hall");
    // The current scene is also one of the game's objects: one object after the load.
    bool listed = false;
    for (const auto& object : loaded->objects()) listed = listed || object == loaded->current_scene();
    EXPECT_TRUE(listed);
}

TEST_F(BrevinorGameTest, OlderAndNewerVersions) {
    const auto game = played_game();
    std::string bytes = saved_reference(game);
    const std::string key = "BrevinorGame";
    const size_t body = bytes.find(key);
    ASSERT_NE(body, std::string::npos);
    const size_t version = bytes.find(std::string("\x06\0\0\0", 4), body + key.size());
    ASSERT_NE(version, std::string::npos);
    // Version 5 has no game-start byte, the last of the game's body; the body's size in
    // front of its version shrinks by one.
    uint32_t size = 0;
    std::memcpy(&size, &bytes[version - 4], 4);
    std::string older = bytes;
    older.erase(version + size - 1, 1);
    older[version] = 5;
    --size;
    std::memcpy(&older[version - 4], &size, 4);
    const auto loaded = read_reference<BrevinorGame>(older);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->game_start_pending());
    EXPECT_TRUE(loaded->has_global_mark("gate_open"));
    std::string newer = bytes;
    newer[version] = 7;
    EXPECT_FALSE(read_reference<BrevinorGame>(newer));
}

TEST_F(BrevinorGameTest, ScenarioStartAndNextScene) {
    BrevinorGame game;
    EXPECT_FALSE(game.make_next_scene(0));
    EXPECT_FALSE(game.start_scenario("root/missing"));
    EXPECT_TRUE(game.scenario_folder().empty());
    ASSERT_TRUE(game.start_scenario("root/lw_engine/scenario"));
    EXPECT_TRUE(game.make_next_scene(1));
    EXPECT_EQ(game.scene_index(), 1);
    EXPECT_FALSE(game.make_next_scene(7));
    EXPECT_EQ(game.scene_index(), 1);
    EXPECT_EQ(game.next_scene()->name(), "engine_garden");
}

TEST_F(BrevinorGameTest, DetachKeepsTheSceneAndAttachAnnouncesItAgain) {
    auto game = sample_game();
    session.attach_game(game, false);
    session.update(0.0f);
    ActionRecorder recorder(session.action_dispatcher());
    session.detach_game();
    EXPECT_TRUE(game->current_scene());
    session.attach_game(game, false);
    // The scene's attach resets the objects' minimum deep level before the game announces it.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"detach_scene engine_hall",
                                                      "custom_action reset_objects_min_deep_level",
                                                      "attach_scene engine_hall"}));
    session.detach_game();
}

}  // namespace

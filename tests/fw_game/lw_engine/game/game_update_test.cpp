#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/objects/core/ambient_sounds.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/change_scene_renderables.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

class GameUpdateTest : public EngineTransitionsTest {
protected:
    static void change_to(kolta::fw_game::logic::BaseGameSession& session, const std::string& scene) {
        NamedProperties block("change_scene");
        block.parameters["name"] = scene;
        block.parameters["start_new"] = "false";
        session.action_dispatcher().dispatch(CustomAction(block));
    }

    // Updates until the preparers are done: the garden, reached by the hall's exit, is
    // then kept with every resource loaded.
    static void prepare(kolta::fw_game::logic::BaseGameSession& session, const BrevinorGame& game) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!game.scene_preparers().empty() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            session.update(0.0f);
        }
        EXPECT_TRUE(game.visited_scenes().count("engine_garden"));
    }

    // Updates until the switch is over; false when it does not end within two seconds.
    static bool settle(kolta::fw_game::logic::BaseGameSession& session, const BrevinorGame& game) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        do {
            session.update(0.01f);
        } while ((game.is_loading_scene() || game.next_scene()) && std::chrono::steady_clock::now() < until);
        return !game.is_loading_scene() && !game.next_scene();
    }

    // The log of a change from the hall to the garden, threaded or direct.
    std::vector<std::string> change_log(bool threaded) {
        kolta::fw_game::logic::BaseGameSession session;
        auto game = sample_game();
        session.attach_game(game, false);
        session.update(0.0f);
        EXPECT_EQ(game->current_scene()->name(), "engine_hall");
        prepare(session, *game);
        ActionRecorder recorder(session.action_dispatcher());
        change_to(session, "engine_garden");
        auto* next = dynamic_cast<BrevinorScene*>(game->next_scene().get());
        EXPECT_TRUE(next);
        // Resources still to load make the switch run at once on the main thread.
        if (!threaded && next) next->scene_resources()->prepare_load("engine_garden");
        session.update(0.01f);
        EXPECT_EQ(game->is_loading_scene(), threaded);
        EXPECT_TRUE(settle(session, *game));
        EXPECT_EQ(game->current_scene()->name(), "engine_garden");
        EXPECT_TRUE(game->is_running());
        session.detach_game();
        return recorder.log;
    }
};

TEST_F(GameUpdateTest, ThreadedAndDirectSwitchSendTheSameActionsOnTheMainThread) {
    const auto direct = change_log(false);
    const auto threaded = change_log(true);
    for (const auto& entry : threaded) EXPECT_EQ(entry.find("@worker"), std::string::npos) << entry;
    // The threaded switch adds its transition and hides the layers while it loads.
    const std::vector<std::string> layers = {
        "add_renderable",          "show_control_layer(0,0)", "show_control_layer(1,0)",
        "show_control_layer(2,0)", "freeze_control_layer(0,1)", "freeze_control_layer(1,1)",
        "freeze_control_layer(2,1)"};
    ASSERT_GE(threaded.size(), direct.size() + layers.size());
    const auto first_layer = std::find(threaded.begin(), threaded.end(), "add_renderable");
    ASSERT_NE(first_layer, threaded.end());
    EXPECT_TRUE(std::equal(layers.begin(), layers.end(), first_layer));
    const std::vector<std::string> tail = {"show_control_layer(0,1)",   "show_control_layer(1,1)",
                                           "show_control_layer(2,1)",   "freeze_control_layer(0,0)",
                                           "freeze_control_layer(1,0)", "freeze_control_layer(2,0)"};
    const auto shown = std::find(threaded.begin(), threaded.end(), "show_control_layer(0,1)");
    ASSERT_NE(shown, threaded.end());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), shown));
    // Without the transition and the layer blocks, both paths send the same actions.
    std::vector<std::string> without_layers(threaded.begin(), first_layer);
    without_layers.insert(without_layers.end(), first_layer + layers.size(), shown);
    without_layers.insert(without_layers.end(), shown + tail.size(), threaded.end());
    EXPECT_EQ(without_layers, direct);
    EXPECT_NE(std::find(direct.begin(), direct.end(), "detach_scene engine_hall"), direct.end());
    EXPECT_NE(std::find(direct.begin(), direct.end(), "attach_scene engine_garden"), direct.end());
}

// A game that hides nothing while it loads must not show or release the layers either.
class OpenLayersGame : public BrevinorGame {
public:
    bool hides_layers_while_loading() const override { return false; }
};

TEST_F(GameUpdateTest, ThreadedSwitchWithoutHiddenLayersSendsNoLayerActions) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = std::make_shared<OpenLayersGame>();
    ASSERT_TRUE(game->start_scenario("root/lw_engine/scenario"));
    ASSERT_TRUE(game->make_next_scene(0));
    session.attach_game(game, false);
    session.update(0.0f);
    prepare(session, *game);
    ActionRecorder recorder(session.action_dispatcher());
    change_to(session, "engine_garden");
    session.update(0.01f);
    EXPECT_TRUE(game->is_loading_scene());
    ASSERT_TRUE(settle(session, *game));
    for (const auto& entry : recorder.log) EXPECT_EQ(entry.find("control_layer"), std::string::npos) << entry;
    EXPECT_EQ(game->run_level(), 0);
    session.detach_game();
}

TEST_F(GameUpdateTest, DetachingDuringAThreadedSwitchFinishesIt) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = sample_game();
    session.attach_game(game, false);
    session.update(0.0f);
    prepare(session, *game);
    change_to(session, "engine_garden");
    session.update(0.01f);
    ASSERT_TRUE(game->is_loading_scene());
    session.detach_game();
    EXPECT_FALSE(game->is_loading_scene());
    EXPECT_EQ(game->current_scene()->name(), "engine_garden");
    EXPECT_EQ(game->run_level(), 0);
}

TEST_F(GameUpdateTest, FirstSceneSwitchesAtOnceAndQueuesItsStartActions) {
    kolta::fw_game::logic::BaseGameSession session;
    auto game = sample_game();
    session.attach_game(game, false);
    ActionRecorder recorder(session.action_dispatcher());
    session.update(0.0f);
    EXPECT_FALSE(game->is_loading_scene());
    ASSERT_TRUE(game->current_scene());
    auto* hall = dynamic_cast<BrevinorScene*>(game->current_scene().get());
    ASSERT_TRUE(hall);
    // The start and visit blocks run through the scene's queue in its next update.
    ASSERT_EQ(hall->delayed_actions().size(), 2u);
    EXPECT_EQ(hall->delayed_actions().front().action.parameters.at("name"), "on_start");
    session.update(0.01f);
    EXPECT_TRUE(hall->delayed_actions().empty());
    // The hall has no task: its completion object reports "scene_complete" at its first
    // update, and the game queues the third block, "on_complete", in the same update.
    EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "custom_action execute"), 3);
    // The hall is visited once: entering it drops it from the kept scenes.
    EXPECT_TRUE(game->no_auto_load_scenes().count("engine_hall"));
    session.detach_game();
}

// Every sound handle plays until stopped, at the volume last set.
class PlayingOutput : public AmbientSoundOutput {
public:
    int32_t play_sound(int32_t, bool) override {
        volume[++last] = 1.0;
        return last;
    }
    void stop_sound(int32_t handle) override { volume.erase(handle); }
    bool is_sound_playing(int32_t handle) override { return volume.count(handle) != 0; }
    double sound_volume(int32_t handle) override { return volume.count(handle) ? volume[handle] : 0.0; }
    void set_sound_volume(int32_t handle, double v) override { volume[handle] = v; }
    void set_sound_volume_percent(int32_t handle, double percent) override { volume[handle] = percent / 100.0; }
    void play_music(int32_t, int32_t, bool) override {}
    void stop_music(int32_t) override {}
    bool is_music_playing(int32_t) override { return false; }
    void fade_out_music(int32_t, bool, double) override {}
    void set_song_volume_percent(int32_t, double) override {}

    std::map<int32_t, double> volume;
    int32_t last = 0;
};

TEST_F(GameUpdateTest, TheLeftScenesSoundsFadeOutOverTheGamesFadeTimeWhileTheNextScenePlays) {
    PlayingOutput output;
    set_ambient_sound_output(&output);
    {
        kolta::fw_game::logic::BaseGameSession session;
        auto game = sample_game();
        session.attach_game(game, false);
        session.update(0.0f);
        session.update(0.01f);
        ASSERT_TRUE(output.volume.count(1)) << "the hall's wind loops from its first update";
        const int32_t wind = 1;
        prepare(session, *game);
        change_to(session, "engine_garden");
        ASSERT_TRUE(settle(session, *game));
        ASSERT_TRUE(game->ambients_fade());
        EXPECT_TRUE(output.volume.count(wind));
        for (int i = 0; i < 120 && output.volume.count(wind); ++i) session.update(0.01f);
        EXPECT_FALSE(output.volume.count(wind)) << "silent within the game's second";
        session.update(0.01f);
        EXPECT_FALSE(game->ambients_fade());
        session.detach_game();
    }
    set_ambient_sound_output(nullptr);
}

}  // namespace

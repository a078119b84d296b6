#include "fw_game/lw_engine/game/custom_actions.h"

#include <gtest/gtest.h>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;

namespace {

using Blocks = std::vector<std::shared_ptr<NamedProperties>>;

std::shared_ptr<NamedProperties> block(const std::string& kind, std::map<std::string, std::string> parameters) {
    auto made = std::make_shared<NamedProperties>(kind);
    made->parameters = std::move(parameters);
    return made;
}

class CustomActionsTest : public EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        game = sample_game();
        session.attach_game(game, false);
        session.update(0.0f);
        scene = dynamic_cast<BrevinorScene*>(game->current_scene().get());
        ASSERT_TRUE(scene);
        while (!scene->delayed_actions().empty()) session.update(0.0f);
    }
    void TearDown() override {
        session.detach_game();
        game.reset();
        EngineGameTest::TearDown();
    }

    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<BrevinorGame> game;
    BrevinorScene* scene = nullptr;
};

TEST_F(CustomActionsTest, BlocksRunQueueOrStay) {
    struct Case {
        const char* what;
        Blocks blocks;
        bool result;
        size_t dispatched;
        size_t delayed;
    };
    const std::vector<Case> cases = {
        {"active must be exactly true", {block("a", {{"active", "True"}})}, false, 0, 0},
        {"absent active runs", {block("a", {})}, true, 1, 0},
        {"execute once without prop_base never runs", {block("a", {{"execute_once", "true"}})}, false, 0, 0},
        {"execute once runs once",
         {block("a", {{"execute_once", "true"}, {"prop_base", "p/once"}}),
          block("a", {{"execute_once", "true"}, {"prop_base", "p/once"}})},
         true, 1, 0},
        {"any non-zero delay is queued", {block("a", {{"action_delay", "-1"}}), block("b", {{"action_delay", "0.5"}})},
         true, 0, 2},
        {"another scene's block waits for it", {block("a", {{"scene_name", "engine_garden"}})}, false, 0, 0},
        // The second block fails its condition; its else list has a block that does not run.
        {"the else list's result is the result",
         {block("a", {}), block("b", {{"conditions", "c"}, {"conditions_prop_base", "root/x"},
                                        {"property_manager_id", "acts"}, {"prop_base", "root/x/b"}})},
         false, 1, 0},
        {"a failing block without else list keeps the result",
         {block("a", {}), block("b", {{"conditions", "c"}, {"conditions_prop_base", "root/x"},
                                        {"property_manager_id", "acts"}, {"prop_base", "root/x/none"}})},
         true, 1, 0},
    };
    write_file("acts.xml",
               "<root><x><b><else_actions actions=\"e1\"><e1 type=\"noop\" active=\"false\"/></else_actions>"
               "</b></x></root>");
    registry.register_property_manager("acts", "acts.xml");
    for (const auto& c : cases) {
        ActionRecorder recorder(session.action_dispatcher());
        const size_t delayed_before = scene->delayed_actions().size();
        set_condition_checker([](const std::string&, const std::string&, BrevinorScene*) { return false; });
        EXPECT_EQ(dispatch_custom_actions(c.blocks, *scene), c.result) << c.what;
        set_condition_checker(nullptr);
        EXPECT_EQ(recorder.log.size(), c.dispatched) << c.what;
        EXPECT_EQ(scene->delayed_actions().size() - delayed_before, c.delayed) << c.what;
    }
    EXPECT_EQ(game->pending_custom_actions().at("engine_garden").size(), 1u);
}

TEST_F(CustomActionsTest, GameKindsKeepMarksAndVisitedScenes) {
    const auto run = [&](const std::string& kind, std::map<std::string, std::string> parameters) {
        session.action_dispatcher().dispatch(CustomAction(*block(kind, std::move(parameters))));
    };
    run("set_global_mark", {{"name", "a;b"}});
    EXPECT_TRUE(game->has_global_mark("a;b"));
    run("set_global_mark", {{"name", "a"}});
    run("set_global_mark", {{"name", "b"}});
    run("reset_global_mark", {{"name", "a; b"}});
    EXPECT_EQ(game->global_marks(), (std::set<std::string>{"a;b"}));
    run("start_global_script", {{"name", "rain"}});
    EXPECT_EQ(game->scripts().running().count("rain"), 0u) << "no class_name: nothing starts";
    run("start_global_script", {{"name", "rain"}, {"class_name", ""}});
    EXPECT_EQ(game->scripts().running().at("rain"), "rain");
    run("change_scene", {{"name", "engine_garden"}});
    EXPECT_FALSE(game->next_scene());
    run("change_scene", {{"name", "engine_garden"}, {"start_new", "true"}});
    ASSERT_TRUE(game->next_scene());
    while (game->next_scene() || game->is_loading_scene()) session.update(0.01f);
    EXPECT_EQ(game->current_scene()->name(), "engine_garden");
    // "all" forgets every started scene and ignores what follows it; scenes only prepared
    // behind an exit of a started one were never started and stay.
    run("remove_from_visited", {{"name", "all;engine_garden"}, {"next_time_auto_load", "false"}});
    for (const auto& [name, visited] : game->visited_scenes()) EXPECT_FALSE(visited.started) << name;
    EXPECT_FALSE(game->visited_scenes().count("engine_garden"));
    EXPECT_TRUE(game->no_auto_load_scenes().count("engine_garden"));
    run("scenario_complete", {});
    EXPECT_TRUE(game->scenario_complete_pending());
    EXPECT_EQ(game->scene_index(), -1);
}

TEST_F(CustomActionsTest, NestedListsStopAtDepth64) {
    int depth = 0;
    int deepest = 0;
    kolta::fw_game::logic::ActionSubscriptions nested(session.action_dispatcher());
    // An "execute" that runs its own list again, as a stored block naming itself would.
    nested.subscribe(custom_action_action(), [&](const kolta::fw_game::logic::BaseAction&) {
        ++depth;
        deepest = std::max(deepest, depth);
        dispatch_custom_actions(Blocks{block("execute", {{"name", "loop"}})}, *scene);
        --depth;
    });
    EXPECT_TRUE(dispatch_custom_actions(Blocks{block("execute", {{"name", "loop"}})}, *scene));
    EXPECT_EQ(deepest, max_custom_actions_depth);
}

}  // namespace

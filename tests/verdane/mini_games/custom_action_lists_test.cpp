// The action lists the farm's hidden-object mini game runs for its buttons and its tutorial,
// through the scene engine's dispatch_custom_actions, case by case: what runs, what is
// queued, what waits for its scene, what an else list decides, and what stays spent across
// a save.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"

namespace {

using namespace lw_engine_fakes;
using kolta::fw_game::NamedProperties;
using Blocks = std::vector<std::shared_ptr<NamedProperties>>;
using Parameters = std::map<std::string, std::string>;

std::shared_ptr<NamedProperties> block(const std::string& kind, Parameters parameters = {}) {
    auto made = std::make_shared<NamedProperties>(kind);
    made->parameters = std::move(parameters);
    return made;
}

// A block whose condition "name" is asked in the manager "acts" under root/x; with a prop
// base it has an else list there.
Parameters conditioned(const std::string& condition, const std::string& prop_base = "") {
    Parameters made = {{"conditions", condition}, {"conditions_prop_base", "root/x"}, {"property_manager_id", "acts"}};
    if (!prop_base.empty()) made["prop_base"] = prop_base;
    return made;
}

class CustomActionListsTest : public EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        // The else lists (a block's kind is its id): "outer" falls to "inner", whose
        // condition fails too and falls to "deep", which runs; "dead" names only an
        // inactive block.
        write_file("acts.xml",
                   "<root><x>"
                   "<outer><else_actions actions=\"inner\">"
                   "<inner><conditions conditions=\"fail\"/><else_actions actions=\"deep\"/></inner>"
                   "</else_actions></outer>"
                   "<dead><else_actions actions=\"e1\"><e1 active=\"false\"/></else_actions></dead>"
                   "</x></root>");
        registry.register_property_manager("acts", "acts.xml");
        game = sample_game();
        session.attach_game(game, false);
        session.update(0.0f);
        scene = dynamic_cast<BrevinorScene*>(game->current_scene().get());
        ASSERT_TRUE(scene);
        while (!scene->delayed_actions().empty()) session.update(0.0f);
        // A condition holds when its id says "pass".
        set_condition_checker([](const std::string& path, const std::string&, BrevinorScene*) {
            return path.find("pass") != std::string::npos;
        });
    }
    void TearDown() override {
        set_condition_checker(nullptr);
        session.detach_game();
        game.reset();
        EngineGameTest::TearDown();
    }

    kolta::fw_game::logic::BaseGameSession session;
    std::shared_ptr<BrevinorGame> game;
    BrevinorScene* scene = nullptr;
};

TEST_F(CustomActionListsTest, EachListRunsQueuesOrDefersAsItsBlocksSay) {
    struct Case {
        const char* what;
        Blocks blocks;
        bool result;
        std::vector<std::string> dispatched;
        size_t delayed;
    };
    const std::string other_scene = "engine_garden";
    const std::vector<Case> cases = {
        {"an empty list", {}, false, {}, 0},
        {"active True", {block("a", {{"active", "True"}})}, false, {}, 0},
        {"active 1", {block("a", {{"active", "1"}})}, false, {}, 0},
        {"active true", {block("a", {{"active", "true"}})}, true, {"a"}, 0},
        {"no active", {block("a")}, true, {"a"}, 0},
        {"its own scene's name", {block("a", {{"scene_name", scene->name()}})}, true, {"a"}, 0},
        {"another scene's name", {block("a", {{"scene_name", other_scene}})}, false, {}, 0},
        {"a delay of 0.5", {block("a", {{"action_delay", "0.5"}})}, true, {}, 1},
        {"a delay of -1", {block("a", {{"action_delay", "-1"}})}, true, {}, 1},
        {"a delay that is no number", {block("a", {{"action_delay", "soon"}})}, true, {"a"}, 0},
        {"conditions that hold", {block("a", conditioned("pass"))}, true, {"a"}, 0},
        {"conditions that fail, no prop base", {block("a"), block("b", conditioned("fail"))}, true, {"a"}, 0},
        {"an else list with nothing to run decides false",
         {block("a"), block("b", conditioned("fail", "root/x/dead"))},
         false,
         {"a"},
         0},
        {"a later block decides again", {block("b", conditioned("fail", "root/x/dead")), block("a")}, true, {"a"}, 0},
        {"else lists nest", {block("b", conditioned("fail", "root/x/outer"))}, true, {"deep"}, 0},
        {"execute once without prop base", {block("a", {{"execute_once", "true"}})}, false, {}, 0},
        {"execute once twice in one list",
         {block("a", {{"execute_once", "true"}, {"prop_base", "root/x/once"}}),
          block("a", {{"execute_once", "true"}, {"prop_base", "root/x/once"}})},
         true,
         {"a"},
         0},
    };
    for (const auto& c : cases) {
        ActionRecorder recorder(session.action_dispatcher());
        const size_t delayed_before = scene->delayed_actions().size();
        EXPECT_EQ(dispatch_custom_actions(c.blocks, *scene), c.result) << c.what;
        std::vector<std::string> expected;
        for (const auto& name : c.dispatched) expected.push_back("custom_action " + name);
        EXPECT_EQ(recorder.log, expected) << c.what;
        EXPECT_EQ(scene->delayed_actions().size() - delayed_before, c.delayed) << c.what;
    }
    EXPECT_EQ(game->pending_custom_actions().at(other_scene).size(), 1u) << "kept for its scene";
}

TEST_F(CustomActionListsTest, QueuedBlocksRunAtTheirTimeWithoutAskingAgain) {
    ActionRecorder recorder(session.action_dispatcher());
    ASSERT_TRUE(dispatch_custom_actions(Blocks{block("later", {{"action_delay", "0.5"}, {"active", "true"}}),
                                               block("next", {{"action_delay", "-1"}})},
                                        *scene));
    EXPECT_TRUE(recorder.log.empty());
    session.update(0.1f);
    EXPECT_EQ(recorder.log, std::vector<std::string>{"custom_action next"}) << "-1 runs at the next update";
    // The conditions would fail now: a queued block is not asked again.
    set_condition_checker([](const std::string&, const std::string&, BrevinorScene*) { return false; });
    session.update(0.3f);
    EXPECT_EQ(recorder.log.size(), 1u) << "0.4 s of 0.5";
    session.update(0.2f);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"custom_action next", "custom_action later"}));
}

TEST_F(CustomActionListsTest, ARunOnceBlockStaysSpentAcrossASaveAndRunsOnceInAnotherScene) {
    const Blocks once{block("a", {{"execute_once", "true"}, {"prop_base", "root/x/once"}})};
    auto first = std::make_shared<BrevinorScene>("hall");
    EXPECT_TRUE(dispatch_custom_actions(once, *first));
    EXPECT_FALSE(dispatch_custom_actions(once, *first));
    const auto loaded = read_reference<BrevinorScene>(saved_reference(first));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(dispatch_custom_actions(once, *loaded)) << "spent after a save";
    BrevinorScene other("cellar");
    EXPECT_TRUE(dispatch_custom_actions(once, other));
    EXPECT_FALSE(dispatch_custom_actions(once, other));
}

}  // namespace

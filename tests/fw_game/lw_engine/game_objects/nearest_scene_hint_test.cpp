#include "fw_game/lw_engine/game_objects/nearest_scene_hint.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_data.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"

using namespace lw_engine_fakes;

namespace {

class HintHere : public BaseHintData {
public:
    explicit HintHere(std::string text) : text_(std::move(text)) {}
    bool show(BrevinorScene&) override { return true; }
    std::string describe() override { return text_; }

private:
    std::string text_;
};

// Scenes joined by exits; each first-ring exit mark remembers the scene it leads to.
class FakeGraph : public SceneGraph {
public:
    struct Exit {
        std::string target;
        int x;
    };
    void next_scenes(const std::string& scene, NextScenes& out, const std::set<std::string>& excluded,
                     bool with_exit_hints) override {
        ++expanded;
        for (const Exit& exit : exits[scene]) {
            if (excluded.count(exit.target)) continue;
            auto data = std::make_shared<NextSceneData>();
            data->name = exit.target;
            if (with_exit_hints) {
                data->exit_hint = std::make_shared<HintRenderable>();
                data->exit_hint->set_position({exit.x, 0});
            }
            out[exit.target] = data;
        }
    }
    bool is_visited(const std::string& scene) override { return !unvisited.count(scene); }
    std::shared_ptr<BaseHintData> find_hint_in_scene(const std::string& scene) override {
        searched.push_back(scene);
        if (unvisited.count(scene)) return std::make_shared<EmptyHintData>();
        if (hints.count(scene)) return std::make_shared<HintHere>(hints[scene]);
        return nullptr;
    }

    std::map<std::string, std::vector<Exit>> exits;
    std::set<std::string> unvisited;
    std::map<std::string, std::string> hints;
    std::vector<std::string> searched;
    int expanded = 0;
};

TEST(NearestSceneHint, UnvisitedNeighbourIsMarked) {
    FakeGraph graph;
    graph.exits["hall"] = {{"garden", 10}, {"attic", 20}};
    graph.unvisited = {"garden"};
    std::string scene;
    auto hint = find_hint_in_nearest_scene(graph, "hall", scene);
    ASSERT_TRUE(hint);
    EXPECT_EQ(scene, "garden");
    EXPECT_EQ(hint->describe(), "not_visited_scene");
    ASSERT_EQ(hint->renderables().size(), 1u);
    EXPECT_EQ(hint->renderables().front()->position().x, 10) << "the garden's exit, searched after the attic";
    EXPECT_EQ(graph.searched, (std::vector<std::string>{"attic", "garden"}));
}

TEST(NearestSceneHint, HintTwoRingsAwayMarksTheFirstRingExitLeadingThere) {
    FakeGraph graph;
    // "attic" comes first by name but leads nowhere; the cellar behind "yard" has the hint.
    graph.exits["hall"] = {{"attic", 1}, {"yard", 2}};
    graph.exits["attic"] = {{"hall", 0}};
    graph.exits["yard"] = {{"cellar", 0}, {"hall", 0}};
    graph.hints["cellar"] = "item(key)";
    std::string scene;
    auto hint = find_hint_in_nearest_scene(graph, "hall", scene);
    ASSERT_TRUE(hint);
    EXPECT_EQ(scene, "cellar");
    EXPECT_EQ(hint->describe(), "item(key)");
    EXPECT_EQ(hint->renderables().front()->position().x, 2);
    EXPECT_EQ(graph.searched, (std::vector<std::string>{"attic", "yard", "cellar"}));
}

TEST(NearestSceneHint, NothingAnywhereEndsWhenEveryFrontierIsEmpty) {
    FakeGraph graph;
    graph.exits["hall"] = {{"attic", 1}};
    graph.exits["attic"] = {{"hall", 0}, {"loft", 0}};
    graph.exits["loft"] = {{"attic", 0}, {"hall", 0}};
    std::string scene = "unchanged";
    EXPECT_FALSE(find_hint_in_nearest_scene(graph, "hall", scene));
    // hall, attic, loft, then attic again: first-ring scenes are not in the visited set.
    EXPECT_EQ(graph.expanded, 4);
    EXPECT_EQ(graph.searched, (std::vector<std::string>{"attic", "loft", "attic"}));
    FakeGraph alone;
    EXPECT_FALSE(find_hint_in_nearest_scene(alone, "hall", scene));
}

TEST(NearestSceneHint, EdgeWordsOfExitPoints) {
    struct Case {
        int x, y;
        const char* word;
    };
    const Case cases[] = {{100, 100, "left_top"}, {512, 600, "bottom"}, {512, 384, "top"}, {900, 100, "right_top"},
                          {100, 384, "left"},     {900, 384, "right"},  {512, 100, "top"}};
    for (const Case& c : cases) EXPECT_EQ(exit_hint_edge_word({c.x, c.y}, 1024, 768), c.word) << c.x << "," << c.y;
}

class NearestSceneExitsTest : public SceneObjectsTest {};

TEST_F(NearestSceneExitsTest, ExitRectsRegisterTheirTargetsAndTheLastOfOneTargetWins) {
    write_level("",
                "<exit_rects rects=\"a_door; b_door; c_door; d_door\">"
                "<a_door position=\"0; 0\" dimensions=\"100; 100\" exit_to_scene=\"engine_garden\"/>"
                "<b_door position=\"500; 300\" dimensions=\"100; 100\" exit_to_scene=\"engine_garden\" "
                "hint_offset=\"5; 6\"/>"
                "<c_door position=\"0; 0\" dimensions=\"10; 10\" exit_to_scene=\"\"/>"
                "<d_door position=\"0; 0\" dimensions=\"10; 10\" exit_to_scene=\"engine_hall\"/></exit_rects>");
    open_scene();
    NextScenes out;
    get_next_scenes(*scene, out, game.get(), {"engine_hall"}, true);
    ASSERT_EQ(out.size(), 1u) << "an empty target and an excluded one register nothing";
    const auto& garden = out.at("engine_garden");
    ASSERT_TRUE(garden->exit_hint);
    EXPECT_EQ(garden->exit_hint->position(), (kolta::math::Point2<int>{555, 356}));
    NextScenes plain;
    get_next_scenes(*scene, plain, game.get(), {}, false);
    EXPECT_EQ(plain.size(), 2u);
    EXPECT_FALSE(plain.at("engine_garden")->exit_hint);
}

}  // namespace

// The nearest-scene hint search over 40 visited scenes with three exits each and nothing to
// do anywhere (the whole graph is walked), beside a plain breadth-first walk of the same
// graph; the counter x_anchor is the search's time over the walk's.
#include <benchmark/benchmark.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "anchor.h"
#include "fw_game/lw_engine/game_objects/hint_data.h"
#include "fw_game/lw_engine/game_objects/nearest_scene_hint.h"

namespace {

using namespace kolta::fw_game::lw_engine;

constexpr int kScenes = 40;

// Scene i leads to i + 1, i + 7 and i + 13 (modulo the count).
class RingGraph : public SceneGraph {
public:
    RingGraph() {
        for (int i = 0; i < kScenes; ++i)
            for (int step : {1, 7, 13}) exits[name(i)].push_back(name((i + step) % kScenes));
    }
    static std::string name(int i) { return "scene_" + std::to_string(i); }
    void next_scenes(const std::string& scene, NextScenes& out, const std::set<std::string>& excluded,
                     bool with_exit_hints) override {
        for (const std::string& target : exits[scene]) {
            if (excluded.count(target)) continue;
            auto data = std::make_shared<NextSceneData>();
            data->name = target;
            out[target] = std::move(data);
        }
        (void)with_exit_hints;
    }
    bool is_visited(const std::string&) override { return true; }
    std::shared_ptr<BaseHintData> find_hint_in_scene(const std::string&) override { return nullptr; }

    std::map<std::string, std::vector<std::string>> exits;
};

void BM_NearestSceneSearch(benchmark::State& state) {
    RingGraph graph;
    size_t reached = 0;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            std::string scene;
            benchmark::DoNotOptimize(find_hint_in_nearest_scene(graph, RingGraph::name(0), scene));
        },
        [&] {
            std::set<std::string> seen{RingGraph::name(0)};
            std::deque<std::string> queue{RingGraph::name(0)};
            while (!queue.empty()) {
                const std::string at = queue.front();
                queue.pop_front();
                for (const std::string& next : graph.exits[at])
                    if (seen.insert(next).second) queue.push_back(next);
            }
            reached += seen.size();
            benchmark::DoNotOptimize(reached);
        });
}
BENCHMARK(BM_NearestSceneSearch)->UseManualTime();

}  // namespace

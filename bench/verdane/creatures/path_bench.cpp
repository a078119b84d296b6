// The walkers' way search across the screen's walk grid (43 x 52 cells) with a row of beds
// in the way, beside a plain breadth-first search over the same free cells (8 ways, a
// flat queue and a visited array), printed as x_anchor.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <vector>

#include "anchor.h"
#include "verdane/creatures/way_map.h"
#include "verdane/farm/obstacle.h"

namespace {

using kolta::verdane::Obstacle;
using kolta::verdane::PointI;
using kolta::verdane::SizeI;
using kolta::verdane::WayMap;
using Cell = WayMap::NodeIndex;

struct Field {
    Field() {
        grid.init(1024, 768, 24, 15);
        // Three rows of beds with gaps between them, as a planted farm has.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 6; ++i) {
                beds.push_back(std::make_shared<Obstacle>(PointI{60 + i * 160, 150 + row * 200}, SizeI{120, 90}));
                grid.add_obstacle(beds.back());
            }
    }

    // Reachability of goal from start through free cells, breadth first.
    bool plain_search(const Cell& start, const Cell& goal, std::vector<int>& seen, std::vector<Cell>& queue) const {
        const int columns = grid.columns(), rows = grid.rows();
        std::fill(seen.begin(), seen.end(), 0);
        queue.clear();
        queue.push_back(start);
        seen[start.x * rows + start.y] = 1;
        static const int dx[] = {-1, 0, 1, 0, 1, -1, 1, -1};
        static const int dy[] = {0, -1, 0, 1, 1, -1, -1, 1};
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Cell c = queue[head];
            if (c == goal) return true;
            for (int k = 0; k < 8; ++k) {
                const int x = c.x + dx[k], y = c.y + dy[k];
                if (x < 0 || y < 0 || x >= columns || y >= rows || seen[x * rows + y]) continue;
                if (!grid.is_free(x, y)) continue;
                seen[x * rows + y] = 1;
                queue.push_back({x, y});
            }
        }
        return false;
    }

    WayMap grid;
    std::vector<std::shared_ptr<Obstacle>> beds;
};

// Corner to corner, across the beds, and along the field's bottom.
const Cell ways[][2] = {{{0, 0}, {42, 51}}, {{20, 2}, {21, 50}}, {{0, 48}, {42, 48}}, {{42, 0}, {0, 51}}};

void BM_FindPath(benchmark::State& state) {
    Field field;
    std::list<Cell> path;
    std::vector<int> seen(static_cast<std::size_t>(field.grid.columns() * field.grid.rows()));
    std::vector<Cell> queue;
    int found = 0;
    bench::run_against_anchor(
        state,
        [&] {
            for (const auto& way : ways) found += kolta::verdane::find_path(path, field.grid, way[0], way[1]);
        },
        [&] {
            for (const auto& way : ways) found += field.plain_search(way[0], way[1], seen, queue);
        });
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_FindPath)->UseManualTime();

}  // namespace

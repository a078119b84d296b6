// Thirty bugs choosing their targets in one frame on the screen's walk grid (43 x 52
// cells) among six planted beds, beside the same number of way searches alone from each
// bug to the cell below a bed, printed as x_anchor.
#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <vector>

#include "anchor.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/fakes.h"

namespace {

using namespace farm_fakes;
using Cell = WayMap::NodeIndex;

struct Field {
    Field() : farm(&game) {
        game.farm = &farm;
        farm.way_map().init(1024, 768, 24, 15);
        for (int i = 0; i < 6; ++i) {
            auto ridge = std::make_shared<Ridge>(PointI{100 + i * 150, 300}, SizeI{100, 60}, nullptr, "", &farm);
            ridge->set_vegetation(std::make_shared<FakePlant>());
            farm.add_ridge(ridge);
        }
        for (int i = 0; i < 30; ++i) {
            auto bug = std::make_shared<Bug>("", PointF{float(40 + (i % 10) * 95), float(i < 10 ? 60 : i < 20 ? 600 : 700)},
                                             &farm);
            bug->init_kind("beetle");  // without the bugs database: the default kind
            bugs.push_back(bug);
        }
    }
    FakeGame game;
    Farm farm;
    std::vector<std::shared_ptr<Bug>> bugs;
};

void BM_BugsChooseTargets(benchmark::State& state) {
    Field field;
    std::list<Cell> path;
    const WayMap& grid = field.farm.way_map();
    int found = 0;
    bench::run_against_anchor(
        state,
        [&] {
            for (const auto& bug : field.bugs) {
                bug->mover().choose_target();
                found += bug->mover().target_ridge() != nullptr;
            }
        },
        [&] {
            int i = 0;
            for (const auto& bug : field.bugs) {
                const PointF p = bug->position();
                const Cell start = grid.cell_of(static_cast<int>(p.x), static_cast<int>(p.y));
                const Cell goal = grid.cell_of(150 + (i++ % 6) * 150, 370);
                found += kolta::verdane::find_path(path, grid, start, goal);
            }
        });
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_BugsChooseTargets)->UseManualTime();

}  // namespace

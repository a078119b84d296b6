// One quarter turn and the solved test on a 20 x 20 board of T pieces with two chains
// (every cell joined to its neighbours whichever way the pieces point), beside the same
// turn and a plain breadth-first search of the same joins written out here; the counter
// x_anchor is the board's time over the plain search's.
#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <vector>

#include "anchor.h"
#include "fw_game/lw_engine/mini_games/pipes_board.h"

namespace {

using namespace kolta::fw_game::pipes;

constexpr uint32_t side = 20;

// Whether end is joined to a cell reachable from start, over the kinds as a flat array.
bool plain_search(const PipesBoard& board, const PipeNodePosition& start, const PipeNodePosition& end) {
    std::array<bool, side * side> seen{};
    std::deque<PipeNodePosition> queue{start};
    seen[start.x * side + start.y] = true;
    const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    while (!queue.empty()) {
        const PipeNodePosition p = queue.front();
        queue.pop_front();
        const PipeNode& node = board.node(p.x, p.y);
        for (int d = 0; d < 4; ++d) {
            const int nx = int(p.x) + dx[d], ny = int(p.y) + dy[d];
            if (nx < 0 || ny < 0 || nx >= int(side) || ny >= int(side)) continue;
            const int32_t kind = node.kinds()[size_t(d)];
            if (kind == 0 || kind != board.node(uint32_t(nx), uint32_t(ny)).kinds()[size_t((d + 2) % 4)]) continue;
            const PipeNodePosition next{uint32_t(nx), uint32_t(ny)};
            if (next == end) return true;
            if (!seen[next.x * side + next.y]) {
                seen[next.x * side + next.y] = true;
                queue.push_back(next);
            }
        }
    }
    return false;
}

void BM_SolvedTestAfterTurn(benchmark::State& state) {
    PipesBoard board;
    board.resize(side, side);
    for (uint32_t x = 0; x < side; ++x)
        for (uint32_t y = 0; y < side; ++y) board.node(x, y) = PipeNode(0, 1, 1, 1);
    // Two chains whose ends lie in a corner no T piece reaches: each search walks the
    // whole joined area before it fails.
    board.node(side - 1, side - 1) = PipeNode();
    board.add_chain({0, {0, 0}, {side - 1, side - 1}});
    board.add_chain({0, {side - 1, 0}, {side - 1, side - 1}});
    uint32_t turn = 0;
    bool solved = false, plain = false;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            PipesBoard::rotate(board.node(turn % (side - 1), (turn / 7) % (side - 1)), 1);
            ++turn;
            solved = board.is_solved();
            benchmark::DoNotOptimize(solved);
        },
        [&] {
            PipesBoard::rotate(board.node(turn % (side - 1), (turn / 7) % (side - 1)), 1);
            ++turn;
            plain = true;
            for (const auto& chain : board.chains()) plain = plain && plain_search(board, chain.start, chain.end);
            benchmark::DoNotOptimize(plain);
        });
    if (solved || plain) state.SkipWithError("a chain ended in the walled corner");
}
BENCHMARK(BM_SolvedTestAfterTurn)->UseManualTime();

}  // namespace

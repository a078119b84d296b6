#pragma once
// Times an operation and its anchor in turn on every iteration. The benchmark's time is
// the operation's (register it with UseManualTime); the counter x_anchor is the
// operation's total time over the anchor's.
#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

template <class Op, class Anchor>
void run_against_anchor(benchmark::State& state, Op&& op, Anchor&& anchor) {
    using Clock = std::chrono::steady_clock;
    double op_seconds = 0, anchor_seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        op();
        const auto t1 = Clock::now();
        anchor();
        const auto t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        op_seconds += seconds;
        anchor_seconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["x_anchor"] = anchor_seconds > 0 ? op_seconds / anchor_seconds : 0;
}

}  // namespace bench

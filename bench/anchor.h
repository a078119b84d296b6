#pragma once
// Times an operation and its anchor in turn on every iteration. The benchmark's time is
// the operation's (register it with UseManualTime); the counter x_anchor is the
// operation's total time over the anchor's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace bench {

// now() gives seconds on the clock that both sides are timed with.
template <class Now, class Op, class Anchor>
void run_against_anchor_on(benchmark::State& state, Now now, Op&& op, Anchor&& anchor) {
    double op_seconds = 0, anchor_seconds = 0;
    for (auto _ : state) {
        const double t0 = now();
        op();
        const double t1 = now();
        anchor();
        const double t2 = now();
        state.SetIterationTime(t1 - t0);
        op_seconds += t1 - t0;
        anchor_seconds += t2 - t1;
    }
    state.counters["x_anchor"] = anchor_seconds > 0 ? op_seconds / anchor_seconds : 0;
}

// On the wall clock.
template <class Op, class Anchor>
void run_against_anchor(benchmark::State& state, Op&& op, Anchor&& anchor) {
    run_against_anchor_on(
        state,
        [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
        op, anchor);
}

// On the thread's processor time, for operations that run on the calling thread alone:
// other processes on a busy machine then skew neither side of the ratio.
template <class Op, class Anchor>
void run_against_anchor_cpu(benchmark::State& state, Op&& op, Anchor&& anchor) {
    run_against_anchor_on(
        state,
        [] {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
        },
        op, anchor);
}

}  // namespace bench

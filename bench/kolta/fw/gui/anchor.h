#pragma once
// Each benchmark times its anchor over as many iterations as it ran itself and reports
// the ratio as the counter "x_anchor" (2 means twice the anchor's time). Both are timed
// in processor time, so a busy machine does not skew the ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>

namespace gui_bench {

inline double processor_seconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

template <class F>
double seconds_for(std::int64_t iterations, F&& step) {
    const double start = processor_seconds();
    for (std::int64_t i = 0; i < iterations; ++i) step();
    return processor_seconds() - start;
}

// Runs step under the benchmark's loop, then the anchor as often, and reports the ratio.
template <class Step, class Anchor>
void run_against_anchor(benchmark::State& state, Step&& step, Anchor&& anchor) {
    std::int64_t iterations = 0;
    const double start = processor_seconds();
    for (auto _ : state) {
        step();
        ++iterations;
    }
    const double own = processor_seconds() - start;
    const double reference = seconds_for(iterations, anchor);
    state.counters["x_anchor"] = reference > 0 ? own / reference : 0.0;
}

}  // namespace gui_bench

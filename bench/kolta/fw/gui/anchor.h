#pragma once
// Each benchmark times its anchor over as many iterations as it ran itself and reports
// the ratio as the counter "x_anchor" (2 means twice the anchor's time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace gui_bench {

template <class F>
double seconds_for(std::int64_t iterations, F&& step) {
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs step under the benchmark's loop, then the anchor as often, and reports the ratio.
template <class Step, class Anchor>
void run_against_anchor(benchmark::State& state, Step&& step, Anchor&& anchor) {
    std::int64_t iterations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        ++iterations;
    }
    const double own = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double reference = seconds_for(iterations, anchor);
    state.counters["x_anchor"] = reference > 0 ? own / reference : 0.0;
}

}  // namespace gui_bench

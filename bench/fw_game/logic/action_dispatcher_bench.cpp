// Dispatch beside its anchor, a vector of std::function called in a loop; the counter
// x_anchor is the time of the dispatch divided by the time of the anchor.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "anchor.h"
#include "fw_game/logic/action_dispatcher.h"

namespace {

using namespace kolta::fw_game::logic;

void BM_DispatchTo10Handlers(benchmark::State& state) {
    constexpr int kHandlers = 10;
    ActionDispatcher dispatcher;
    const ActionType type("bench_dispatch"), other("bench_other");
    int calls = 0;
    std::vector<std::function<void(const BaseAction&)>> plain;
    for (int i = 0; i < kHandlers; ++i) {
        dispatcher.subscribe(type, [&calls](const BaseAction&) { ++calls; });
        dispatcher.subscribe(other, [&calls](const BaseAction&) { --calls; });
        plain.emplace_back([&calls](const BaseAction&) { ++calls; });
    }
    const BaseAction action(type);
    bench::run_against_anchor(
        state, [&] { dispatcher.dispatch(action); },
        [&] {
            for (const auto& handler : plain) handler(action);
            benchmark::ClobberMemory();
        });
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kHandlers);
}
BENCHMARK(BM_DispatchTo10Handlers)->UseManualTime();

}  // namespace

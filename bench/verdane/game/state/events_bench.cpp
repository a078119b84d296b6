// One game event raised to 20 listeners through the feedback hub, beside the same call
// made through a vector of 20 std::function objects (printed as x_anchor).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "anchor.h"
#include "verdane/game/state/game_events_listener.h"

namespace {

using kolta::verdane::GameEventsListener;
using kolta::verdane::GameFeedback;

class Counting : public GameEventsListener {
public:
    explicit Counting(long long& sink) : sink_(sink) {}
    void on_sell(int money) override { sink_ += money; }

private:
    long long& sink_;
};

void BM_EventToTwentyListeners(benchmark::State& state) {
    long long sink = 0;
    GameFeedback hub([](const std::string&) {});
    std::vector<std::unique_ptr<Counting>> listeners;
    std::vector<std::function<void(int)>> plain;
    for (int i = 0; i < 20; ++i) {
        listeners.push_back(std::make_unique<Counting>(sink));
        hub.add_listener(listeners.back().get());
        plain.emplace_back([&sink](int money) { sink += money; });
    }
    bench::run_against_anchor_cpu(
        state,
        [&] {
            for (int n = 0; n < 100; ++n) hub.on_sell(n);
        },
        [&] {
            for (int n = 0; n < 100; ++n)
                for (auto& call : plain) call(n);
        });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_EventToTwentyListeners)->UseManualTime();

}  // namespace

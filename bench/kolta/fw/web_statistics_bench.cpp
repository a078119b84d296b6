// Posting event texts from four threads at once, beside the same lines appended to a
// mutex-guarded list: the statistics' cost over the plain append is composing the
// stamped line and the queue's limit.
#include <benchmark/benchmark.h>

#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "anchor.h"
#include "kolta/fw/web_statistics.h"

namespace {

constexpr int kThreads = 4;
constexpr int kPostsPerThread = 2000;

template <class Post>
void in_four_threads(Post post) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&post, t] {
            for (int i = 0; i < kPostsPerThread; ++i) post(t, i);
        });
    for (std::thread& thread : threads) thread.join();
}

void BM_PostFromFourThreads(benchmark::State& state) {
    kolta::fw::WebStatistics statistics;
    const std::string text = "main_menu&to=options";
    std::mutex lock;
    std::list<std::string> anchor_list;
    bench::run_against_anchor(
        state, [&] { in_four_threads([&](int, int) { statistics.post(text); }); },
        [&] {
            in_four_threads([&](int, int) {
                std::string line = "session=0&game=0&stime=0&gtime=0&value=" + text;
                std::lock_guard guard(lock);
                anchor_list.push_back(std::move(line));
            });
            anchor_list.clear();
        });
    state.SetItemsProcessed(state.iterations() * kThreads * kPostsPerThread);
}
BENCHMARK(BM_PostFromFourThreads)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

// Building one request body of event lines (the identity, "&postN=" keys and each line in
// URL encoding) for a batch of about 10,000 bytes, beside a plain copy of the same bytes:
// the sender's cost per batch over moving the bytes at all.
#include <benchmark/benchmark.h>

#include <cstring>
#include <list>
#include <string>

#include "anchor.h"
#include "kolta/fw/web_statistics_sender.h"

namespace {

void BM_BuildBatchBody(benchmark::State& state) {
    std::list<std::string> lines;
    std::size_t bytes = 0;
    for (int i = 0; bytes < kolta::fw::statistics_batch_bytes; ++i) {
        lines.push_back("session=3&game=1&stime=125&gtime=98&value=day_sell_flower&cur_money=" + std::to_string(i * 37) +
                        "&space_left=" + std::to_string(i));
        bytes += lines.back().size();
    }
    const std::string prefix = "user=0123456789abcdef&publisher=koltrane93&title=Verdane 2&language=en&version=2.036";
    std::string flat;
    for (const std::string& line : lines) flat += line;
    std::string copy(flat.size(), '\0');
    std::string body;
    bench::run_against_anchor_cpu(
        state,
        [&] {
            body = prefix;
            benchmark::DoNotOptimize(kolta::fw::append_batch(body, lines));
            benchmark::DoNotOptimize(body.data());
        },
        [&] {
            std::memcpy(copy.data(), flat.data(), flat.size());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(flat.size()));
}
BENCHMARK(BM_BuildBatchBody)->UseManualTime();

}  // namespace

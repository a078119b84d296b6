#include <benchmark/benchmark.h>

#include <climits>

#include "kolta/log.h"
#include "kolta/profiler.h"

// Opening and closing a block whose node exists: a look-up, two clock reads, additions.
static void BM_ProfileBlockOpenClose(benchmark::State& state) {
    kolta::ProfileBlock outer("bench outer");
    for (auto _ : state) {
        kolta::ProfileBlock block("bench block");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProfileBlockOpenClose);

// A switched-off channel costs its table checks only.
static void BM_SwitchedOffLogEntry(benchmark::State& state) {
    kolta::LogFileBuf buffer;
    kolta::LogStream stream(buffer);
    kolta::LogChannel channel(&stream, std::string("bench.off"), 4);
    {
        std::lock_guard<std::recursive_mutex> guard(kolta::log_lock());
        kolta::log_tables().named("bench.off").limits[2] = -1;
    }
    for (auto _ : state) {
        kolta::LogEntry entry = channel.stream();
        entry << "dropped " << 42;
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_SwitchedOffLogEntry);

#include <benchmark/benchmark.h>

#include "kolta/crt_rand.h"

static void BM_CrtRand(benchmark::State& state) {
    kolta::crt_srand(1);
    for (auto _ : state) benchmark::DoNotOptimize(kolta::crt_rand());
}
BENCHMARK(BM_CrtRand);

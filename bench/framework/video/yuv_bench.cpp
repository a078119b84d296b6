// BT.601 conversion of a 640 x 480 picture into 32-bit pixels, against memcpy of the
// pixels' bytes (counter "x_anchor").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "framework/video/yuv_tables.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_Bt601_640x480(benchmark::State& state) {
    const int w = 640, h = 480;
    std::vector<unsigned char> y(std::size_t(w * h)), u(std::size_t(w * h / 4)), v(std::size_t(w * h / 4));
    for (std::size_t k = 0; k < y.size(); ++k) y[k] = static_cast<unsigned char>(16 + k % 220);
    for (std::size_t k = 0; k < u.size(); ++k) u[k] = static_cast<unsigned char>(k * 7), v[k] = static_cast<unsigned char>(k * 3);
    std::vector<unsigned char> pixels(std::size_t(w * h * 4));
    const Fw::YuvPlanes planes{y.data(), w, u.data(), w / 2, v.data(), w / 2, w, h};
    double convert_seconds = 0;
    std::int64_t iterations = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Fw::ConvertYuvToPixels(planes, pixels.data(), w * 4, false);
        benchmark::DoNotOptimize(pixels.data());
        convert_seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++iterations;
    }
    std::vector<unsigned char> from(pixels.size(), 1);
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) {
        std::memcpy(pixels.data(), from.data(), pixels.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    const double copy_seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["x_anchor"] = copy_seconds > 0 ? convert_seconds / copy_seconds : 0;
}
BENCHMARK(BM_Bt601_640x480);

}  // namespace

// Converting, alpha-drawing and resampling a 1024 x 768 image in the common formats.
// Each benchmark also times memcpy of the source's bytes for as many iterations and
// reports the ratio as the counter "x_memcpy".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "g/image.h"
#include "g/op.h"
#include "kolta/crt_rand.h"

namespace {

using namespace kolta::g;
using Clock = std::chrono::steady_clock;

constexpr int32_t width = 1024, height = 768;

std::unique_ptr<ImageRow> noise_image(int32_t type) {
    auto image = std::make_unique<ImageRow>();
    image->reset(width, height, PelFmt(type));
    kolta::crt_srand(uint32_t(type));
    uint8_t* p = image->pixels();
    const size_t bytes = size_t(image->pitch()) * height;
    for (size_t i = 0; i < bytes; ++i) p[i] = uint8_t(kolta::crt_rand());
    return image;
}

// Times op per iteration by hand, then memcpy of `bytes` as often, and reports the ratio.
template <class Op>
void run_against_memcpy(benchmark::State& state, size_t bytes, Op op) {
    double op_seconds = 0;
    int64_t iterations = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        op();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        op_seconds += seconds;
        ++iterations;
    }
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    const auto start = Clock::now();
    for (int64_t i = 0; i < iterations; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const double copy_seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["x_memcpy"] = copy_seconds > 0 ? op_seconds / copy_seconds : 0;
    state.SetBytesProcessed(int64_t(bytes) * iterations);
}

void BM_Convert(benchmark::State& state) {
    auto src = noise_image(int32_t(state.range(0)));
    ImageRow dst;
    dst.reset(width, height, PelFmt(int32_t(state.range(1))));
    run_against_memcpy(state, size_t(src->pitch()) * height, [&] { dst.assign(0, 0, src.get()); });
}

void BM_ConvertKeyed(benchmark::State& state) {
    auto src = noise_image(int32_t(state.range(0)));
    src->set_color_key(src->pixel(0, 0));
    ImageRow dst;
    dst.reset(width, height, PelFmt(int32_t(state.range(1))));
    run_against_memcpy(state, size_t(src->pitch()) * height, [&] { dst.assign(0, 0, src.get()); });
}

void BM_AlphaDraw(benchmark::State& state) {
    auto src = noise_image(int32_t(state.range(0)));
    auto dst = noise_image(int32_t(state.range(1)));
    auto op = dst->context().make_draw();
    run_against_memcpy(state, size_t(src->pitch()) * height,
                       [&] { dst->apply_binary(nullptr, src.get(), nullptr, *op); });
}

void BM_ConstantBlend(benchmark::State& state) {
    auto src = noise_image(int32_t(state.range(0)));
    auto dst = noise_image(int32_t(state.range(1)));
    auto op = dst->context().make_alpha_k(128);
    run_against_memcpy(state, size_t(src->pitch()) * height,
                       [&] { dst->apply_binary(nullptr, src.get(), nullptr, *op); });
}

// range(1), range(2): destination size; range(3): mode.
void BM_Resample(benchmark::State& state) {
    auto src = noise_image(int32_t(state.range(0)));
    ImageRow dst;
    run_against_memcpy(state, size_t(src->pitch()) * height, [&] {
        dst.resample(*src, int32_t(state.range(1)), int32_t(state.range(2)), uint32_t(state.range(3)));
    });
}

}  // namespace

BENCHMARK(BM_Convert)
    ->ArgNames({"src", "dst"})
    ->Args({type_rgba8888, type_rgba8888})
    ->Args({type_rgba8888, type_rgbx8888})
    ->Args({type_rgba8888, type_rgb565})
    ->Args({type_rgba8888, type_rgba4444})
    ->Args({type_rgb888, type_rgba8888})
    ->Args({type_rgb565, type_rgbx8888})
    ->Args({type_rgba4444, type_rgba8888})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertKeyed)
    ->ArgNames({"src", "dst"})
    ->Args({type_rgb565, type_rgb565})
    ->Args({type_rgbx8888, type_rgb565})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaDraw)
    ->ArgNames({"src", "dst"})
    ->Args({type_rgba8888, type_rgbx8888})
    ->Args({type_rgba8888, type_rgb565})
    ->Args({type_rgba4444, type_rgb565})
    ->Args({type_rgba4444, type_rgba4444})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstantBlend)
    ->ArgNames({"src", "dst"})
    ->Args({type_rgbx8888, type_rgbx8888})
    ->Args({type_rgb565, type_rgb565})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample)
    ->ArgNames({"fmt", "w", "h", "mode"})
    ->Args({type_rgba8888, 512, 384, wrap})
    ->Args({type_rgb565, 512, 384, wrap})
    ->Args({type_rgba4444, 512, 384, clamp})
    ->Args({type_rgba8888, 800, 600, clamp})
    ->Args({type_rgb565, 800, 600, wrap})
    ->Args({type_rgba8888, 512, 384, point})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Converting, alpha-drawing and resampling a 1024 x 768 image in the common formats.
// Each benchmark also times memcpy of the source's bytes for as many iterations and
// reports the ratio as the counter "x_memcpy".
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstring>
#include <memory>
#include <vector>

#include "anchor.h"
#include "g/image.h"
#include "g/op.h"
#include "kolta/crt_rand.h"

#ifdef KOLTA_BENCH_PIXMAN
#include <pixman.h>
#endif

namespace {

using namespace kolta::g;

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

// Times op and a memcpy of `bytes` in turn on the thread's processor time and reports
// the ratio as "x_memcpy"; "ns_per_pixel" is op's time per destination pixel.
#ifdef KOLTA_BENCH_PIXMAN
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

pixman_format_code_t pixman_format(int32_t type) {
    switch (type) {
        case type_rgba8888: return PIXMAN_a8r8g8b8;
        case type_rgbx8888: return PIXMAN_x8r8g8b8;
        case type_rgb565: return PIXMAN_r5g6b5;
        default: return pixman_format_code_t(0);
    }
}
#endif

// "x_pixman": the seconds of op so far over those of pixman compositing the same images
// as often (OVER for a draw, SRC for a copy), where pixman has both formats.
void compare_with_pixman(benchmark::State& state, ImageRow& src, ImageRow& dst, bool over) {
#ifdef KOLTA_BENCH_PIXMAN
    const pixman_format_code_t sf = pixman_format(src.format().type()), df = pixman_format(dst.format().type());
    if (!sf || !df || state.iterations() == 0) return;
    std::vector<uint8_t> dst_copy(size_t(dst.pitch()) * height);
    pixman_image_t* s = pixman_image_create_bits(sf, width, height, reinterpret_cast<uint32_t*>(src.pixels()),
                                                 src.pitch());
    pixman_image_t* d = pixman_image_create_bits(df, width, height, reinterpret_cast<uint32_t*>(dst_copy.data()),
                                                 dst.pitch());
    const double start = thread_seconds();
    for (int64_t i = 0; i < int64_t(state.iterations()); ++i) {
        pixman_image_composite32(over ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, width,
                                 height);
        benchmark::ClobberMemory();
    }
    const double pixman_seconds = thread_seconds() - start;
    pixman_image_unref(s);
    pixman_image_unref(d);
    const double op_seconds = state.counters["ns_per_pixel"] * 1e-9 * double(width) * height * double(state.iterations());
    state.counters["x_pixman"] = pixman_seconds > 0 ? op_seconds / pixman_seconds : 0;
#else
    (void)state, (void)src, (void)dst, (void)over;
#endif
}

template <class Op>
void run_against_memcpy(benchmark::State& state, size_t bytes, Op op, int64_t pixels = int64_t(width) * height) {
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    double op_seconds = 0;
    const auto timed = [&] {
        timespec t0{}, t1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        op();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
        op_seconds += double(t1.tv_sec - t0.tv_sec) + double(t1.tv_nsec - t0.tv_nsec) * 1e-9;
    };
    bench::run_against_anchor_cpu(state, timed, [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    state.counters["x_memcpy"] = state.counters["x_anchor"];
    state.counters["ns_per_pixel"] =
        state.iterations() > 0 ? op_seconds * 1e9 / double(state.iterations()) / double(pixels) : 0;
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}

void BM_Convert(benchmark::State& state) {
    auto src = noise_image(int32_t(state.range(0)));
    ImageRow dst;
    dst.reset(width, height, PelFmt(int32_t(state.range(1))));
    run_against_memcpy(state, size_t(src->pitch()) * height, [&] { dst.assign(0, 0, src.get()); });
    compare_with_pixman(state, *src, dst, false);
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
    compare_with_pixman(state, *src, *dst, true);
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
    run_against_memcpy(
        state, size_t(src->pitch()) * height,
        [&] { dst.resample(*src, int32_t(state.range(1)), int32_t(state.range(2)), uint32_t(state.range(3))); },
        state.range(1) * state.range(2));
}

// The same resampling timed alternately with one to half the source's size in the same
// mode as its anchor: "x_half_size" is the ratio of their times per destination pixel.
void BM_ResampleAgainstHalf(benchmark::State& state) {
    auto src = noise_image(int32_t(state.range(0)));
    const int32_t w = int32_t(state.range(1)), h = int32_t(state.range(2));
    const uint32_t mode = uint32_t(state.range(3));
    ImageRow dst, half;
    bench::run_against_anchor_cpu(
        state, [&] { dst.resample(*src, w, h, mode); }, [&] { half.resample(*src, width / 2, height / 2, mode); });
    const double pixels = double(w) * h, half_pixels = double(width / 2) * (height / 2);
    state.counters["x_half_size"] = state.counters["x_anchor"] * half_pixels / pixels;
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
    ->Args({type_rgba8888, 512, 384, clamp})
    ->Args({type_rgba8888, 800, 600, clamp})
    ->Args({type_rgb565, 800, 600, wrap})
    ->Args({type_rgba8888, 512, 384, point})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleAgainstHalf)
    ->ArgNames({"fmt", "w", "h", "mode"})
    ->Args({type_rgba8888, 800, 600, clamp})
    ->Args({type_rgb565, 800, 600, wrap})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

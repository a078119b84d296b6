// 10,000 textured, blended triangles of mixed sizes, and of the smallest sizes alone, into a
// 1024x768 image, in pixels per second, beside a plain memset and memcpy of the same area.
// x_memcpy: the time a drawn pixel takes over the time memcpy takes to copy one (CPU time of the
// thread, so that a shared machine skews it less).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <vector>

#include "framework/triangles/rasterize.h"
#include "framework/triangles/span_walk.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kTriangles = 10000;

struct Scene {
    explicit Scene(std::initializer_list<float> size_list) {
        Fw::InitTriangleFillers();
        texels.resize(64 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texels[size_t(y * 64 + x)] = uint32_t((x * 4) & 0xFF) << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x40;
        texture = Fw::ImageView{64, 64, 64 * 4, Fw::kFormatArgb8888, texels.data()};
        // As the game's images hand their pixels over: with a serial, under which the rasterizer
        // may keep what it makes of them.
        texture.pixels_serial = Fw::NewPixelsSerial();
        dest.assign(size_t(kWidth) * kHeight, 0xFF203040);
        const std::vector<float> sizes(size_list);
        uint32_t state = 1;
        auto next = [&] {
            state = state * 214013u + 2531011u;
            return (state >> 16) & 0x7FFF;
        };
        for (int i = 0; i < kTriangles; ++i) {
            const float size = sizes[next() % sizes.size()];
            const float x = float(next() % kWidth);
            const float y = float(next() % kHeight);
            Triangle triangle;
            triangle.v[0] = {x, y, 0, 0, 0xFFFFFFFF};
            triangle.v[1] = {x + size, y + float(next() % 8), 1, 0, 0xFFFFFFFF};
            triangle.v[2] = {x + float(next() % 8), y + size, 0, 1, 0xFFFFFFFF};
            triangles.push_back(triangle);
        }
    }

    struct Triangle {
        Fw::TriangleVertex v[3];
    };
    std::vector<uint32_t> texels;
    Fw::ImageView texture;
    std::vector<uint32_t> dest;
    std::vector<Triangle> triangles;
};

// Sizes from a few pixels to a few hundred, as a frame of sprites and effects has them.
Scene& TheScene() {
    static Scene scene({4, 8, 16, 32, 64, 96});
    return scene;
}

// The smallest of them alone, where the set-up of each triangle and row outweighs its pixels.
Scene& TheSmallScene() {
    static Scene scene({4, 8, 16});
    return scene;
}

uint64_t counted_pixels = 0;

void CountingFiller(Fw::FillerVertex* vertices, void* dest_bits, int32_t dest_pitch, const Fw::FillerTexture*,
                    const Fw::FillerColor*) {
    using namespace Fw::triangles;
    WalkTriangle<uint32_t, WalkKind<false, true, false>>(vertices, dest_bits, dest_pitch,
                                                         [](uint32_t*, const uint32_t*) { ++counted_pixels; });
}

void DrawAll(Scene& scene, int32_t format, int32_t filter) {
    const Fw::TriangleClipRect clip{0, 0, kWidth, kHeight};
    for (const auto& t : scene.triangles) {
        Fw::RasterizeTriangles(t.v, 3, &scene.texture, Fw::DrawColor{}, 0, &clip, scene.dest.data(), kWidth * 4,
                               format, filter, 0);
    }
}

// The pixels one pass visits, counted by a filler that only walks.
uint64_t PixelsPerPass(Scene& scene, int32_t format, int32_t filter) {
    const int slot = (format == Fw::kFormatRgb888 ? 0x20 : 0) + Fw::kFeatureTextured + Fw::kFeatureBlended +
                     (filter ? Fw::kFeatureFiltered : 0);
    Fw::TriangleFillerTable[slot] = &CountingFiller;
    counted_pixels = 0;
    DrawAll(scene, format, filter);
    Fw::InitTriangleFillers();
    return counted_pixels;
}

double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Median CPU seconds memcpy takes per pixel of the image.
double MemcpySecondsPerPixel() {
    static const double seconds = [] {
        std::vector<uint32_t> source(size_t(kWidth) * kHeight, 0x12345678), target(source.size());
        std::vector<double> t;
        for (int i = 0; i < 31; ++i) {
            const double start = ThreadCpuSeconds();
            std::memcpy(target.data(), source.data(), source.size() * 4);
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
            t.push_back(ThreadCpuSeconds() - start);
        }
        std::sort(t.begin(), t.end());
        return t[t.size() / 2] / double(source.size());
    }();
    return seconds;
}

// pixels_at_a_time: the widest kernels drawn with, as on a processor that has no wider ones.
void Triangles(benchmark::State& state, int32_t format, int32_t filter, int pixels_at_a_time = 16,
               Scene& scene = TheScene()) {
    Fw::LimitBlendedRowPixels(pixels_at_a_time);
    const uint64_t pixels = PixelsPerPass(scene, format, filter);
    if (Fw::BlendedRowPixelsAtATime() > pixels_at_a_time) state.SkipWithError("kernels not limited");
    std::vector<double> t;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        DrawAll(scene, format, filter);
        benchmark::DoNotOptimize(scene.dest.data());
        benchmark::ClobberMemory();
        t.push_back(ThreadCpuSeconds() - start);
    }
    std::sort(t.begin(), t.end());
    if (!t.empty() && pixels > 0)
        state.counters["x_memcpy"] = t[t.size() / 2] / double(pixels) / MemcpySecondsPerPixel();
    state.counters["pixels/s"] = benchmark::Counter(double(pixels) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixels"] = double(pixels);
    state.counters["at_a_time"] = Fw::BlendedRowPixelsAtATime();
    Fw::LimitBlendedRowPixels(16);
    Fw::InitTriangleFillers();
}

void BM_TrianglesBlendedArgb(benchmark::State& state) { Triangles(state, Fw::kFormatArgb8888, 0); }
void BM_TrianglesBlendedFilteredArgb(benchmark::State& state) { Triangles(state, Fw::kFormatArgb8888, 1); }
void BM_TrianglesBlendedRgb888(benchmark::State& state) { Triangles(state, Fw::kFormatRgb888, 0); }
// The same through the eight-pixel kernels most processors take.
void BM_TrianglesBlendedArgbEight(benchmark::State& state) { Triangles(state, Fw::kFormatArgb8888, 0, 8); }
void BM_TrianglesBlendedRgb888Eight(benchmark::State& state) { Triangles(state, Fw::kFormatRgb888, 0, 8); }
void BM_TrianglesBlendedArgbSmall(benchmark::State& state) { Triangles(state, Fw::kFormatArgb8888, 0, 16, TheSmallScene()); }

void BM_MemsetImage(benchmark::State& state) {
    std::vector<uint32_t> image(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        std::memset(image.data(), 0x5A, image.size() * 4);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(image.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MemcpyImage(benchmark::State& state) {
    std::vector<uint32_t> source(size_t(kWidth) * kHeight, 0x12345678);
    std::vector<uint32_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(source.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TrianglesBlendedArgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrianglesBlendedFilteredArgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrianglesBlendedRgb888)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrianglesBlendedArgbEight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrianglesBlendedRgb888Eight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrianglesBlendedArgbSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyImage)->Unit(benchmark::kMillisecond);

// Mixing 32 voices of 16-bit stereo with volume, pan and pitch into 1024 output frames,
// against a plain loop that sums the same voices' samples without resampling or gains
// (counter "x_anchor": mixer time over the plain loop's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/sound/sound_mixer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kVoices = 32;
constexpr std::uint32_t kFrames = 1024, kSource = 44100;

std::vector<std::vector<std::int16_t>> voices() {
    std::vector<std::vector<std::int16_t>> out(kVoices, std::vector<std::int16_t>(kSource * 2));
    std::uint32_t seed = 1;
    for (auto& v : out) {
        for (auto& s : v) {
            seed = seed * 214013 + 2531011;
            s = std::int16_t(seed >> 16);
        }
    }
    return out;
}

void BM_Mix32Voices(benchmark::State& state) {
    const auto data = voices();
    std::vector<std::int32_t> acc(kFrames * 2);
    std::vector<platform::MixSpan> spans(kVoices);
    for (int k = 0; k < kVoices; ++k) {
        platform::MixSpan& s = spans[std::size_t(k)];
        s.data = reinterpret_cast<const std::uint8_t*>(data[std::size_t(k)].data());
        s.frames = kSource;
        s.wraps = true;
        // Pitches around the output rate, as shifted sounds play.
        s.step = std::uint64_t((0.75 + 0.5 * k / kVoices) * 4294967296.0);
        platform::voice_gains(-300 * (k % 7), (k % 5 - 2) * 2000, s.gain_left, s.gain_right);
    }
    double mix_seconds = 0;
    std::int64_t iterations = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::fill(acc.begin(), acc.end(), 0);
        for (auto& s : spans) {
            if ((s.position >> 32) + 2 * kFrames >= kSource) s.position = 0;
            platform::mix_voice(s, kSource, acc.data(), kFrames);
        }
        benchmark::DoNotOptimize(acc.data());
        mix_seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++iterations;
    }
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) {
        std::fill(acc.begin(), acc.end(), 0);
        for (const auto& v : data) {
            for (std::uint32_t n = 0; n < kFrames * 2; ++n) acc[n] += v[n];
        }
        benchmark::DoNotOptimize(acc.data());
        benchmark::ClobberMemory();
    }
    const double plain_seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["x_anchor"] = plain_seconds > 0 ? mix_seconds / plain_seconds : 0;
    state.counters["frames/s"] = benchmark::Counter(double(kFrames) * double(iterations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32Voices);

}  // namespace

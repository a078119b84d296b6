// Loading a sound from the sound cache against decoding its Ogg Vorbis source (counter
// "x_anchor": cache load time over the decode's). The source is a tone made here.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "framework/sound/dsound_manager.h"
#include "framework/sound/sound_readers.h"
#include "platform/clock.h"

namespace {

using Clock = std::chrono::steady_clock;

class Target : public Fw::SoundBufferTarget {
public:
    platform::SoundBuffer* CreateBuffer(const platform::WaveFormat& format, std::uint32_t bytes) override {
        platform::SoundBufferDesc desc{platform::DSBCAPS_STATIC, bytes, format};
        buffer.reset();
        device->create_sound_buffer(desc, buffer);
        return buffer.get();
    }
    std::unique_ptr<platform::SoundDevice> device = platform::create_silent_sound_device(platform::system_clock());
    std::unique_ptr<platform::SoundBuffer> buffer;
};

void BM_CacheLoadAgainstOggDecode(benchmark::State& state) {
    namespace fs = std::filesystem;
    // A fresh folder of its own in the working folder: nothing else can own or clear it.
    char pattern[] = "vd_cache_bench_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no folder for the sound files");
        return;
    }
    const fs::path folder = fs::absolute(pattern);
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup{folder};
    const std::string source = (folder / "tone").string();
    // Two seconds of stereo: written as WAVE, encoded by oggenc when it is there.
    {
        Target wave;
        wave.CreateBuffer(platform::pcm_format(2, 44100, 16), 44100 * 2 * 4);
        std::string wav = source + ".wav";
        Fw::WriteSoundCacheFile(*wave.buffer, 44100 * 2 * 4, source + ".cache.wav", wav);
    }
    const bool have_ogg = std::system(("oggenc -Q -o " + source + ".ogg " + source + ".cache.wav >/dev/null 2>&1").c_str()) == 0;
    if (!have_ogg) {
        state.SkipWithError("oggenc is not installed");
        return;
    }
    Target target;
    Fw::ReadOggFile(source + ".ogg", target);
    Fw::WriteSoundCacheFile(*target.buffer, target.buffer->size(), source + ".cached.wav", source + ".ogg");
    double cache_seconds = 0;
    std::int64_t iterations = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Fw::ReadWaveFile(source + ".cached.wav", target));
        cache_seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++iterations;
    }
    const auto start = Clock::now();
    for (std::int64_t i = 0; i < iterations; ++i) benchmark::DoNotOptimize(Fw::ReadOggFile(source + ".ogg", target));
    const double decode_seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["x_anchor"] = decode_seconds > 0 ? cache_seconds / decode_seconds : 0;
}
BENCHMARK(BM_CacheLoadAgainstOggDecode);

}  // namespace

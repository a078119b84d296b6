// A scene's background sounds beside their anchor; the counter x_anchor is the time of the
// measured operation divided by the time of its anchor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "anchor.h"
#include "fw_game/lw_engine/objects/core/ambient_sounds.h"

namespace {

using namespace kolta::fw_game::lw_engine;

// A sound layer whose every handle plays on at a steady volume.
class SteadyOutput : public AmbientSoundOutput {
public:
    int32_t play_sound(int32_t, bool) override { return ++next_; }
    void stop_sound(int32_t) override {}
    bool is_sound_playing(int32_t handle) override { return handle != 0; }
    double sound_volume(int32_t) override { return 1.0; }
    void set_sound_volume(int32_t, double) override {}
    void set_sound_volume_percent(int32_t, double) override {}
    void play_music(int32_t, int32_t, bool) override {}
    void stop_music(int32_t) override {}
    bool is_music_playing(int32_t) override { return true; }
    void fade_out_music(int32_t, bool, double) override {}
    void set_song_volume_percent(int32_t, double) override {}

private:
    int32_t next_ = 0;
};

// 32 playing ambients updated once per frame, beside 32 plain countdown timers; each side
// runs 1,000 frames per timing, so that reading the clock costs nothing that shows.
void BM_Ambients32UpdatePerFrame(benchmark::State& state) {
    SteadyOutput output;
    set_ambient_sound_output(&output);
    {
        AmbientSoundsManager ambients;
        for (int i = 0; i < 32; ++i) {
            auto sound = std::make_shared<AmbientSoundsManager::SoundAmbient>(i);
            sound->play(true);
            ambients.add(sound);
        }
        std::vector<float> timers(32, 5.0f);
        constexpr int frames = 1000;
        bench::run_against_anchor_cpu(
            state,
            [&] {
                for (int frame = 0; frame < frames; ++frame) ambients.update(0.01f);
            },
            [&] {
                for (int frame = 0; frame < frames; ++frame) {
                    for (float& timer : timers) {
                        timer -= 0.01f;
                        if (timer <= 0) timer += 5.0f;
                    }
                    benchmark::DoNotOptimize(timers.data());
                }
            });
    }
    set_ambient_sound_output(nullptr);
}
BENCHMARK(BM_Ambients32UpdatePerFrame)->UseManualTime();

}  // namespace

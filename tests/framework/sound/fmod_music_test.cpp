#include "framework/sound/fmod_music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/sound/audio_library.h"
#include "framework/sound/fakes.h"
#include "framework/sound/fmod_library.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "platform/paths.h"

namespace {


// The compiled-in FMOD over a silent device, in a folder of its own (the music WAV cache
// is written below the working folder's "cached").
class FModTest : public ::testing::Test {
protected:
    FModTest() : device_(platform::create_silent_sound_device(clock)) {
        std::shared_ptr<platform::SoundDevice> device = device_;
        Fw::SetAudioLibraryDeviceOpener([device] { return device; });
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    ~FModTest() override {
        std::filesystem::current_path(previous_);
        Fw::SetAudioLibraryDeviceOpener({});
    }

    platform_test::FakeClock clock;
    std::shared_ptr<platform::SoundDevice> device_;
    sound_fakes::TempFolder folder;
    std::filesystem::path previous_;
};

TEST_F(FModTest, ALameMp3DecodesThroughFModKeepingItsLengthAndPitch) {
    sound_fakes::write_sine_wave("sine.wav", 1.0, 440);
    if (!sound_fakes::run_quietly("lame --quiet -b 128 sine.wav tone.mp3")) GTEST_SKIP() << "lame is not installed";
    auto device = device_;
    Fw::DSoundManager manager(1, true, [device] { return device; }, &clock);
    manager.SetCacheFolder(folder.path("cache"));
    ASSERT_TRUE(manager.LoadSoundFile(9, "tone"));
    const platform::WaveFormat f = manager.GetSoundBuffer(9)->format();
    EXPECT_EQ(f.samples_per_sec, 44100u);
    EXPECT_EQ(f.channels, 1);
    // lame pads the start and the end by up to a few frames of 1152 samples.
    EXPECT_NEAR(manager.GetSoundSeconds(9), 1.0, 0.1);
    platform::LockedRegion region;
    manager.GetSoundBuffer(9)->lock(0, 0, region, platform::DSBLOCK_ENTIREBUFFER);
    int crossings = 0;
    std::int16_t previous = 0;
    const std::uint32_t frames = region.first_bytes / 2;
    for (std::uint32_t k = 0; k < frames; ++k) {
        std::int16_t s;
        std::memcpy(&s, region.first + 2 * k, 2);
        if (previous < 0 && s >= 0) ++crossings;
        previous = s;
    }
    manager.GetSoundBuffer(9)->unlock(region);
    EXPECT_NEAR(crossings * 44100.0 / frames, 440.0, 25.0);
    EXPECT_TRUE(std::filesystem::exists(folder.path("cache/tone.wav")));
}

TEST_F(FModTest, FadingOutAllTracksFadesEveryTrack) {
    sound_fakes::write_sine_wave("a.wav", 0.5, 300);
    sound_fakes::write_sine_wave("b.wav", 0.5, 500);
    if (!sound_fakes::run_quietly("oggenc -Q -o a.ogg a.wav") || !sound_fakes::run_quietly("oggenc -Q -o b.ogg b.wav")) GTEST_SKIP() << "oggenc is not installed";
    ASSERT_TRUE(Fw::FModSoundInit(1));
    {
        Fw::FModMusicInterface music(1);
        ASSERT_TRUE(music.IsBound());
        ASSERT_TRUE(music.LoadSampleTrack(1, "a", true));
        ASSERT_TRUE(music.LoadSampleTrack(2, "b", true));
        EXPECT_TRUE(std::filesystem::exists(platform::to_slashes(Fw::GetAppDataFolder() + "cached/a.wav")));
        music.PlayTrack(1, 0, false);
        music.PlayTrack(2, 0, false);
        music.FadeOutAllTracks(true, 0.5);
        music.StepFades();
        music.StepFades();
        EXPECT_EQ(music.GetTrackVolume(1), 0.0);
        EXPECT_EQ(music.GetTrackVolume(2), 0.0);
        ASSERT_TRUE(music.LoadIntroLoopTrack(3, "a", "b", true));
        music.PlayTrack(3, 0, false);
        clock.now += 2000;
        // The loop part repeats after the intro: the track still plays.
        EXPECT_NE(Fw::FModCurrent()->FSOUND_IsPlaying(3), false);
    }
    Fw::FModSoundClose();
}

}  // namespace

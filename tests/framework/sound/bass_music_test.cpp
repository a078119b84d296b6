#include "framework/sound/bass_music.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/sound/fakes.h"
#include "framework/sound/music_fakes.h"

namespace {

using music_fakes::recorder;

class BassMusicTest : public ::testing::Test {
protected:
    std::string track(const std::string& name) {
        std::string path = folder.path(name);
        sound_fakes::write_file(path, std::vector<unsigned char>(64, 1));
        return path;
    }
    bool called(const std::string& call) const {
        const auto& calls = recorder().calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    sound_fakes::TempFolder folder;
};

TEST_F(BassMusicTest, AMissingLibraryOrEntryPointLeavesTheInterfaceSilent) {
    for (const char* missing : {"", "BASS_ChannelGetData", "BASS_Init"}) {
        music_fakes::RecordingBassScope scope;
        if (*missing) {
            recorder().missing.insert(missing);
        } else {
            recorder().library_missing = true;
        }
        Fw::BassMusicInterface music(7);
        EXPECT_FALSE(music.IsBound()) << missing;
        EXPECT_FALSE(music.LoadTrack(1, track("a.ogg")));
        music.PlayTrack(1, 0, false);
        music.StepFades();
        EXPECT_TRUE(recorder().calls.empty());
    }
}

TEST_F(BassMusicTest, InitialisesVersionTwoAndLoadsStreamsAndModulesByExtension) {
    music_fakes::RecordingBassScope scope;
    {
        Fw::BassMusicInterface music(7);
        ASSERT_TRUE(music.IsBound());
        EXPECT_EQ(recorder().calls[0], "BASS_Init(1,44100,0,7)");
        EXPECT_EQ(recorder().calls[1], "BASS_SetConfig(0,2000)");
        EXPECT_EQ(recorder().calls[2], "BASS_Start()");
        ASSERT_TRUE(music.LoadTrack(1, track("theme.OGG")));
        EXPECT_TRUE(called("BASS_StreamCreateFile(1,0,64,0)"));
        ASSERT_TRUE(music.LoadTrack(2, track("song.xm")));
        EXPECT_TRUE(called("BASS_MusicLoad(1,0,516,0)"));
        EXPECT_FALSE(music.LoadTrack(3, folder.path("none.ogg")));
        // A taken id keeps its first track; the new stream is freed.
        ASSERT_TRUE(music.LoadTrack(1, track("other.wav")));
        EXPECT_TRUE(called("BASS_StreamFree(102)"));
        music.PlayTrack(1, 0, false);
        EXPECT_TRUE(called("BASS_ChannelSetAttributes(100,-1,100,-101)"));
        EXPECT_TRUE(called("BASS_ChannelPlay(100,1)"));
    }
    EXPECT_EQ(recorder().calls.back(), "BASS_Free()");
}

TEST_F(BassMusicTest, AFadeInAfterPlayKeepsTheVolumeAndFadesStepOncePerFrame) {
    music_fakes::RecordingBassScope scope;
    Fw::BassMusicInterface music(1);
    ASSERT_TRUE(music.LoadTrack(4, track("m.ogg")));
    music.PlayTrack(4, -1, true);
    recorder().calls.clear();
    music.FadeInTrack(4, -1, 0.1, true);
    EXPECT_EQ(recorder().calls[1], "BASS_ChannelSetAttributes(100,-1,100,-101)");
    EXPECT_DOUBLE_EQ(music.GetTrackVolume(4), 1.0);

    music.FadeOutTrack(4, false, 0.002);
    int frames = 0;
    while (music.GetTrackVolume(4) > 0.0 && frames < 1000) {
        music.StepFades();
        ++frames;
    }
    EXPECT_NEAR(frames, 500, 1);
    recorder().calls.clear();
    music.StepFades();
    EXPECT_FALSE(called("BASS_ChannelStop(100)"));
}

TEST_F(BassMusicTest, TheMaximumVolumeLowersTheTrackAndCapsAFadeIn) {
    music_fakes::RecordingBassScope scope;
    Fw::BassMusicInterface music(1);
    ASSERT_TRUE(music.LoadTrack(2, track("m.ogg")));
    music.SetTrackVolume(2, 0.8);
    music.SetTrackMaxVolume(2, 0.5);
    EXPECT_DOUBLE_EQ(music.GetTrackVolume(2), 0.5);
    music.SetTrackVolume(2, 0.0);
    music.FadeInTrack(2, -1, 0.2, false);
    for (int k = 0; k < 5; ++k) music.StepFades();
    EXPECT_DOUBLE_EQ(music.GetTrackVolume(2), 0.5);
}

TEST_F(BassMusicTest, VersionOneSetsTheGlobalVolumesOnItsScaleOfForty) {
    music_fakes::RecordingBassScope scope(false);
    Fw::BassMusicInterface music(1);
    EXPECT_EQ(recorder().calls[0], "BASS_Init(-1,44100,0,1)");
    music.SetTracksVolume(0.5);
    EXPECT_TRUE(called("BASS_SetGlobalVolumes(20,20,20)"));
    ASSERT_TRUE(music.LoadTrack(1, track("song.it")));
    EXPECT_TRUE(called("BASS_MusicLoad(1,0,4)"));
}

TEST_F(BassMusicTest, ModulesStartAtAnOrderPosition) {
    music_fakes::RecordingBassScope scope;
    Fw::BassMusicInterface music(1);
    ASSERT_TRUE(music.LoadTrack(1, track("song.mod")));
    music.PlayTrack(1, 3, false);
    EXPECT_TRUE(called("BASS_ChannelSetPosition(100," + std::to_string(0xFFFFFFFF80000003ull) + ")"));
    EXPECT_TRUE(called("BASS_ChannelSetFlags(100,33284)"));
    EXPECT_TRUE(called("BASS_ChannelPlay(100,0)"));
}

}  // namespace

namespace {

TEST(BuiltinBass, PlaysAWaveStreamOnTheSoundDeviceUntilItsEnd) {
    platform_test::FakeClock clock;
    std::shared_ptr<platform::SoundDevice> device = platform::create_silent_sound_device(clock);
    Fw::SetAudioLibraryDeviceOpener([device] { return device; });
    sound_fakes::TempFolder folder;
    sound_fakes::write_file(folder.path("tune.wav"), sound_fakes::wave_file(std::vector<unsigned char>(22050, 0), 1, 22050));
    {
        Fw::BassMusicInterface music(1);
        ASSERT_TRUE(music.IsBound());
        ASSERT_TRUE(music.LoadTrack(1, folder.path("tune.wav")));
        EXPECT_FALSE(music.LoadTrack(2, folder.path("missing.ogg")));
        music.PlayTrack(1, -1, true);
        EXPECT_TRUE(music.IsTrackPlaying(1));
        music.PauseAllTracks();
        EXPECT_FALSE(music.IsTrackPlaying(1));
        music.ResumeAllTracks();
        EXPECT_TRUE(music.IsTrackPlaying(1));
        clock.now += 400;
        EXPECT_TRUE(music.IsTrackPlaying(1));
        clock.now += 200;
        EXPECT_FALSE(music.IsTrackPlaying(1));
    }
    Fw::SetAudioLibraryDeviceOpener({});
}

}  // namespace

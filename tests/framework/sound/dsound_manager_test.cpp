#include "framework/sound/dsound_manager.h"

#include <gtest/gtest.h>

#include "framework/sound/fakes.h"

namespace {

using sound_fakes::ManagerFixture;
using sound_fakes::TempFolder;

TEST(SoundVolume, FollowsTheLogarithmicFormulaAndSilencesBelowMinus2000) {
    const struct {
        double volume;
        std::int32_t hundredths;
    } cases[] = {{1.0, 0}, {0.5, -605}, {0.05, -1956}, {0.0125, -10000}, {0.0, -10000}, {-0.5, -10000}};
    for (const auto& c : cases) EXPECT_EQ(Fw::SoundVolumeToHundredthsDb(c.volume), c.hundredths) << c.volume;
}

class DSoundManagerTest : public ::testing::Test, public ManagerFixture {
protected:
    // A sound of the given length in frames loaded into an id from a WAVE file.
    int load(const std::string& name, std::uint32_t frames = 100, int rate = 22050) {
        sound_fakes::write_file(folder.path(name + ".wav"),
                                sound_fakes::wave_file(std::vector<unsigned char>(frames * 2, 0), 1, rate));
        return manager->FindOrLoadSound(folder.path(name));
    }
    TempFolder folder;
};

TEST_F(DSoundManagerTest, FindOrLoadSoundHandsOutTheHighestIdsAndFindsNamesAgain) {
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(load("a"), 511);
    EXPECT_EQ(load("b"), 510);
    EXPECT_EQ(manager->FindOrLoadSound(folder.path("a")), 511);
    EXPECT_EQ(manager->CountSounds(), 2);
    EXPECT_EQ(manager->FirstFreeSoundId(), 0);
    EXPECT_EQ(manager->GetSoundFileName(511), folder.path("a"));
    EXPECT_EQ(manager->GetSoundFileName(512), "");
    manager->FreeSound(511);
    EXPECT_EQ(manager->GetSoundFileName(511), "");
    EXPECT_EQ(manager->CountSounds(), 1);
}

TEST_F(DSoundManagerTest, AFailedLoadForgetsItsNameAndAnEmptyNameFindsNothing) {
    EXPECT_EQ(manager->FindOrLoadSound(folder.path("missing")), -1);
    EXPECT_EQ(manager->GetSoundFileName(511), "");
    EXPECT_EQ(manager->FindOrLoadSound(""), -1);
    EXPECT_EQ(load("c"), 511);
    EXPECT_FALSE(manager->LoadSoundFile(512, folder.path("c")));
}

TEST_F(DSoundManagerTest, SecondsComeFromTheLengthAndTheByteRate) {
    int id = load("half", 11025);
    EXPECT_FLOAT_EQ(manager->GetSoundSeconds(id), 0.5f);
    EXPECT_FLOAT_EQ(manager->GetSoundSeconds(3), 0.0f);
    Fw::SoundInstance* instance = manager->CreateInstance(id);
    ASSERT_NE(instance, nullptr);
    EXPECT_FLOAT_EQ(instance->GetSeconds(), 0.5f);
}

TEST_F(DSoundManagerTest, InstancesTakeTheBaseVolumeAndPanAndTheVolumeFormula) {
    int id = load("v");
    ASSERT_TRUE(manager->SetSoundBaseVolume(id, 0.5));
    ASSERT_TRUE(manager->SetSoundBasePan(id, -300));
    EXPECT_FALSE(manager->SetSoundBaseVolume(512, 0.5));
    auto* instance = static_cast<Fw::DSoundInstance*>(manager->CreateInstance(id));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetBuffer()->volume(), -605);
    EXPECT_EQ(instance->GetBuffer()->pan(), -300);
    instance->SetInstancePan(100);
    EXPECT_EQ(instance->GetBuffer()->pan(), -200);
    instance->SetInstanceVolume(0.1);
    EXPECT_EQ(instance->GetBuffer()->volume(), -1956);
    manager->SetSoundsVolume(0.25);
    EXPECT_EQ(instance->GetBuffer()->volume(), -10000);
}

TEST_F(DSoundManagerTest, PitchIsASemitoneRatioLimitedTo100Hz) {
    auto* instance = static_cast<Fw::DSoundInstance*>(manager->CreateInstance(load("p")));
    ASSERT_NE(instance, nullptr);
    instance->ShiftPitch(12);
    EXPECT_EQ(instance->GetBuffer()->frequency(), 44100u);
    instance->ShiftPitch(-100);
    EXPECT_EQ(instance->GetBuffer()->frequency(), 100u);
    instance->ShiftPitch(0);
    EXPECT_EQ(instance->GetBuffer()->frequency(), 22050u);
}

TEST_F(DSoundManagerTest, FadesStopAtSilenceOrAtTheBaseVolume) {
    int id = load("f", 22050 * 10);
    manager->SetSoundBaseVolume(id, 0.8);
    Fw::SoundInstance* out = manager->CreateInstance(id);
    Fw::SoundInstance* in = manager->CreateInstance(id);
    ASSERT_TRUE(out->Start(true, false));
    ASSERT_TRUE(in->Start(true, false));
    out->StartFadeOut(true, 0.3, false);
    in->StartFadeIn(0.3);
    EXPECT_EQ(in->GetInstanceVolume(), 0.0);
    for (int k = 0; k < 3; ++k) manager->UpdateChannels();
    EXPECT_TRUE(out->IsSounding());
    EXPECT_DOUBLE_EQ(in->GetInstanceVolume(), 0.8);
    manager->UpdateChannels();
    EXPECT_EQ(out->GetInstanceVolume(), 0.0);
    EXPECT_FALSE(out->IsSounding());
    EXPECT_TRUE(in->IsSounding());
}

TEST_F(DSoundManagerTest, ThirtyTwoChannelsAndAFinishedAutoDiscardInstanceFreesItsSlot) {
    int shorter = load("short", 2205);
    int longer = load("long", 22050 * 60);
    Fw::SoundInstance* first = manager->CreateInstance(shorter);
    ASSERT_TRUE(first->Start(false, true));
    for (int k = 1; k < 32; ++k) ASSERT_TRUE(manager->CreateInstance(longer)->Start(true, false)) << k;
    EXPECT_EQ(manager->CreateInstance(longer), nullptr);
    int total, free, playing;
    manager->GetChannelStats(total, free, playing);
    EXPECT_EQ(total, 32);
    EXPECT_EQ(free, 0);
    EXPECT_EQ(playing, 32);
    clock.now += 200;
    EXPECT_NE(manager->CreateInstance(longer), nullptr);
    EXPECT_EQ(manager->GetChannel(0)->GetAutoDiscard(), false);
}

TEST_F(DSoundManagerTest, TheOneSecondSweepReclaimsFinishedChannels) {
    int id = load("s", 220);
    ASSERT_TRUE(manager->CreateInstance(id)->Start(false, true));
    clock.now += 1001;
    ASSERT_NE(manager->CreateInstance(id), nullptr);
    // The sweep emptied slot 0, so the new instance took it.
    EXPECT_FALSE(manager->GetChannel(0)->IsSounding());
    EXPECT_EQ(manager->GetChannel(1), nullptr);
}

TEST_F(DSoundManagerTest, StopAllKeepsEachAutoDiscardFlag) {
    int id = load("k", 22050);
    Fw::SoundInstance* a = manager->CreateInstance(id);
    Fw::SoundInstance* b = manager->CreateInstance(id);
    a->Start(true, true);
    b->Start(true, false);
    manager->StopAll();
    EXPECT_FALSE(a->IsSounding());
    EXPECT_TRUE(static_cast<Fw::DSoundInstance*>(a)->GetAutoDiscard());
    EXPECT_FALSE(static_cast<Fw::DSoundInstance*>(b)->GetAutoDiscard());
    EXPECT_TRUE(a->IsDiscarded());
}

TEST_F(DSoundManagerTest, AFailedDuplicationLeavesASilentInstanceAndTheProcessRunning) {
    int id = load("d");
    flaky->duplicate_result = platform::DSERR_OUTOFMEMORY;
    auto* instance = static_cast<Fw::DSoundInstance*>(manager->CreateInstance(id));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetBuffer(), nullptr);
    EXPECT_FALSE(instance->Start(false, false));
    EXPECT_FALSE(instance->IsSounding());
}

TEST_F(DSoundManagerTest, FadeRequestsAreRecordedWithTheSpeedNegated) {
    EXPECT_FALSE(manager->RecordSoundFade(512, true, 0.1));
    EXPECT_TRUE(manager->RecordSoundFade(4, true, 0.1));
    ASSERT_EQ(manager->GetFadeRequests().size(), 1u);
    EXPECT_EQ(manager->GetFadeRequests()[0].speed, -0.1);
}

TEST(SilentSoundManager, LoadsNothingAndHandsOutSilentInstances) {
    Fw::SilentSoundManager manager;
    EXPECT_FALSE(manager.IsReady());
    EXPECT_TRUE(manager.LoadSoundFile(7, "anything"));
    EXPECT_EQ(manager.GetSoundFileName(7), "");
    EXPECT_EQ(manager.FindOrLoadSound("x"), 511);
    Fw::SoundInstance* instance = manager.CreateInstance(7);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Start(false, true));
    EXPECT_EQ(instance->GetSeconds(), 0.0f);
    EXPECT_EQ(manager.CountSounds(), 0);
}

TEST(SystemVolume, IsTheInProcessWaveOutVolume) {
    Fw::SilentSoundManager manager;
    manager.SetSystemVolume(0.5);
    EXPECT_NEAR(manager.GetSystemVolume(), 0.5, 1e-4);
    manager.SetSystemVolume(1.0);
    EXPECT_EQ(manager.GetSystemVolume(), 1.0);
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "framework/sound/dsound_manager.h"
#include "framework/sound/fakes.h"
#include "framework/paks/pak_interface.h"
#include "framework/paks/pak_writer.h"
#include "framework/sound/sound_readers.h"

namespace {

using sound_fakes::read_file;
using sound_fakes::TempFolder;
using sound_fakes::write_file;

std::vector<unsigned char> au_file(const std::vector<unsigned char>& samples, std::uint32_t encoding = 1,
                                   std::uint32_t size = 0xFFFFFFFF) {
    std::vector<unsigned char> out{'.', 's', 'n', 'd'};
    for (std::uint32_t v : {24u, size == 0xFFFFFFFF ? std::uint32_t(samples.size()) : size, encoding, 8000u, 1u}) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
    }
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

class SoundLoadingTest : public ::testing::Test, public sound_fakes::ManagerFixture {
protected:
    SoundLoadingTest() {
        manager->SetCacheFolder(folder.path("cache"));
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    ~SoundLoadingTest() override { std::filesystem::current_path(previous_); }

    std::vector<unsigned char> samples(int id) {
        platform::SoundBuffer* buffer = manager->GetSoundBuffer(id);
        if (!buffer) return {};
        platform::LockedRegion region;
        buffer->lock(0, 0, region, platform::DSBLOCK_ENTIREBUFFER);
        std::vector<unsigned char> out(region.first, region.first + region.first_bytes);
        buffer->unlock(region);
        return out;
    }

    TempFolder folder;
    std::filesystem::path previous_;
};

TEST(MuLaw, ExpandsByTheSegmentTable) {
    EXPECT_EQ(Fw::MuLawToLinear(0xFF), 0);
    EXPECT_EQ(Fw::MuLawToLinear(0x80), 1020);
    EXPECT_EQ(Fw::MuLawToLinear(0x00), -1020);
    EXPECT_EQ(Fw::MuLawToLinear(0x8F), 16256);
}

TEST_F(SoundLoadingTest, AnAuSourceIsDecodedOnceAndCachedByteExact) {
    write_file("sounds/beep.au", au_file({0xFF, 0x80, 0x00, 0x8F}));
    ASSERT_TRUE(manager->LoadSoundFile(3, "sounds/beep"));
    const std::vector<unsigned char> decoded{0, 0, 0xFC, 0x03, 0x04, 0xFC, 0x80, 0x3F};
    EXPECT_EQ(samples(3), decoded);

    std::vector<unsigned char> expected;
    auto tag = [&expected](const char* t) { expected.insert(expected.end(), t, t + 4); };
    const std::string source = "sounds/beep.au";
    const std::uint64_t time = Fw::SoundSourceTime(source);
    ASSERT_NE(time, 0u);
    tag("RIFF");
    sound_fakes::put_le(expected, 8 + 36, 4);
    tag("WAVE");
    tag("fmt ");
    for (auto [v, n] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {8000u, 4}, {16000u, 4}, {2u, 2}, {16u, 2}}) sound_fakes::put_le(expected, v, n);
    tag("dep ");
    sound_fakes::put_le(expected, source.size() + 10, 4);
    sound_fakes::put_le(expected, source.size(), 2);
    expected.insert(expected.end(), source.begin(), source.end());
    sound_fakes::put_le(expected, time, 8);
    tag("xor ");
    sound_fakes::put_le(expected, 1, 4);
    expected.push_back(Fw::kSoundCacheScramble);
    tag("data");
    sound_fakes::put_le(expected, 8, 4);
    for (unsigned char b : decoded) expected.push_back(b ^ Fw::kSoundCacheScramble);
    EXPECT_EQ(read_file(folder.path("cache/sounds/beep.wav")), expected);

    // The second load reads the cache: a changed cache shows through.
    auto cached = expected;
    cached[cached.size() - 8] ^= 0x11;
    write_file(folder.path("cache/sounds/beep.wav"), cached);
    ASSERT_TRUE(manager->LoadSoundFile(3, "sounds/beep"));
    EXPECT_EQ(samples(3)[0], 0x11);

    // A new source time makes the cache stale: decoded again and rewritten.
    std::filesystem::last_write_time("sounds/beep.au", std::filesystem::last_write_time("sounds/beep.au") + std::chrono::hours(1));
    ASSERT_TRUE(manager->LoadSoundFile(3, "sounds/beep"));
    EXPECT_EQ(samples(3), decoded);
    EXPECT_NE(read_file(folder.path("cache/sounds/beep.wav")), expected);
}

TEST_F(SoundLoadingTest, ANonPcmWaveFallsThroughToTheNextSource) {
    write_file("fx/odd.wav", sound_fakes::wave_file({1, 2, 3, 4}, 1, 22050, 16, 3));
    write_file("fx/odd.au", au_file({0xFF, 0xFF}));
    ASSERT_TRUE(manager->LoadSoundFile(1, "fx/odd"));
    EXPECT_EQ(manager->GetSoundBuffer(1)->format().samples_per_sec, 8000u);
}

TEST_F(SoundLoadingTest, AWaveWithoutFormatIsSixteenBitMonoAt22050AndIsNotCached) {
    write_file("fx/bare.wav", sound_fakes::wave_file({1, 2, 3, 4}, 1, 22050, 16, 0));
    ASSERT_TRUE(manager->LoadSoundFile(2, "fx/bare"));
    const platform::WaveFormat f = manager->GetSoundBuffer(2)->format();
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.bits_per_sample, 16);
    EXPECT_EQ(f.samples_per_sec, 22050u);
    EXPECT_FALSE(std::filesystem::exists(folder.path("cache/fx/bare.wav")));
}

TEST_F(SoundLoadingTest, AbsoluteNamesAndNamesClimbingOutAreNeverCached) {
    write_file(folder.path("abs.au"), au_file({0x80}));
    ASSERT_TRUE(manager->LoadSoundFile(4, folder.path("abs")));
    std::filesystem::create_directories("inner");
    write_file("up.au", au_file({0x80}));
    ASSERT_TRUE(manager->LoadSoundFile(5, "inner/../up"));
    EXPECT_FALSE(std::filesystem::exists(folder.path("up.wav")));
    EXPECT_FALSE(std::filesystem::exists(folder.path("cache")) && !std::filesystem::is_empty(folder.path("cache")));
}

TEST_F(SoundLoadingTest, SizesPastTheEndAreCutAndOddFormatsRefused) {
    write_file("cut.au", au_file({0x80, 0x80}, 1, 1000));
    ASSERT_TRUE(manager->LoadSoundFile(6, "cut"));
    EXPECT_EQ(samples(6).size(), 4u);
    write_file("wide.wav", sound_fakes::wave_file({0, 0, 0, 0, 0, 0}, 3, 22050, 16));
    write_file("deep.wav", sound_fakes::wave_file({0, 0, 0, 0, 0, 0}, 1, 22050, 24));
    write_file("alaw.au", au_file({1, 2}, 27));
    for (const char* name : {"wide", "deep", "alaw", "missing"}) EXPECT_FALSE(manager->LoadSoundFile(7, name)) << name;
    EXPECT_EQ(manager->GetSoundFileName(7), "");
}

TEST_F(SoundLoadingTest, APatchedPakEntryMakesItsCachedCopyStale) {
    std::string error;
    const auto first = au_file({0x80}), second = au_file({0x00});
    ASSERT_TRUE(Fw::WritePak(folder.path("base.pak"), {{"pk\\hum.au", "", std::string(first.begin(), first.end()), 1111}}, error));
    ASSERT_TRUE(Fw::WritePak(folder.path("patch.pak"), {{"pk\\hum.au", "", std::string(second.begin(), second.end()), 2222}}, error));
    PakInterface& paks = GlobalPakInterface();
    ASSERT_EQ(GetPakInterface(), &paks);
    ASSERT_TRUE(paks.MountPak(folder.path("base.pak")));
    ASSERT_TRUE(manager->LoadSoundFile(1, "pk/hum"));
    EXPECT_EQ(samples(1), (std::vector<unsigned char>{0xFC, 0x03}));
    EXPECT_EQ(Fw::SoundSourceTime("pk/hum.au"), 1111u);
    ASSERT_TRUE(paks.MountPak(folder.path("patch.pak")));
    ASSERT_TRUE(manager->LoadSoundFile(1, "pk/hum"));
    EXPECT_EQ(samples(1), (std::vector<unsigned char>{0x04, 0xFC}));
}


// The dominant frequency by counting rising zero crossings.
double frequency_of(const std::vector<unsigned char>& bytes, int channels, int rate) {
    int crossings = 0;
    std::int16_t previous = 0;
    const std::size_t frames = bytes.size() / (2 * std::size_t(channels));
    for (std::size_t k = 0; k < frames; ++k) {
        std::int16_t s;
        std::memcpy(&s, &bytes[k * 2 * std::size_t(channels)], 2);
        if (previous < 0 && s >= 0) ++crossings;
        previous = s;
    }
    return crossings * double(rate) / double(frames);
}

TEST_F(SoundLoadingTest, AnOggEncodedByOggencKeepsRateChannelsLengthAndPitch) {
    sound_fakes::write_sine_wave("sine.wav", 1.0, 440);
    if (!sound_fakes::run_quietly("oggenc -Q -o tone.ogg sine.wav")) GTEST_SKIP() << "oggenc is not installed";
    std::filesystem::remove("sine.wav");
    ASSERT_TRUE(manager->LoadSoundFile(8, "tone"));
    const platform::WaveFormat f = manager->GetSoundBuffer(8)->format();
    EXPECT_EQ(f.samples_per_sec, 44100u);
    EXPECT_EQ(f.channels, 1);
    EXPECT_NEAR(manager->GetSoundSeconds(8), 1.0, 0.01);
    EXPECT_NEAR(frequency_of(samples(8), 1, 44100), 440.0, 3.0);
    EXPECT_TRUE(std::filesystem::exists(folder.path("cache/tone.wav")));
}

}  // namespace

#include "framework/video/vp8_video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/sound/fakes.h"
#include "kolta/exception.h"

namespace {

using sound_fakes::TempFolder;

TEST(IvfTiming, RateAndScaleGiveTheFrameDuration) {
    const struct {
        std::uint32_t rate, scale;
        float seconds;
    } cases[] = {{60, 1, 1.0f / 30}, {25, 1, 2.0f / 25}, {1000, 1, 1.0f / 30}, {50, 2, 2.0f / 25}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Fw::IvfFrameDuration(c.rate, c.scale), c.seconds) << c.rate;
}

TEST(IvfHeader, NeedsTheSignatureAndARateAndScale) {
    unsigned char bytes[32] = {'D', 'K', 'I', 'F'};
    bytes[12] = 64;
    bytes[14] = 48;
    bytes[16] = 50;
    bytes[20] = 1;
    bytes[24] = 7;
    Fw::IvfHeader header;
    ASSERT_TRUE(Fw::ParseIvfHeader(bytes, 32, header));
    EXPECT_EQ(header.width, 64);
    EXPECT_EQ(header.height, 48);
    EXPECT_EQ(header.frame_count, 7u);
    EXPECT_FALSE(Fw::ParseIvfHeader(bytes, 31, header));
    bytes[20] = 0;
    EXPECT_FALSE(Fw::ParseIvfHeader(bytes, 32, header));
    bytes[20] = 1;
    bytes[13] = 0xB6;
    bytes[15] = 0x26;
    EXPECT_FALSE(Fw::ParseIvfHeader(bytes, 32, header));
    bytes[13] = bytes[15] = 0;
    bytes[20] = 1;
    bytes[0] = 'X';
    EXPECT_FALSE(Fw::ParseIvfHeader(bytes, 32, header));
}

TEST(Bt601, VideoRangeLumaSpansBlackToWhite) {
    EXPECT_EQ(Fw::Bt601ToRgb(16, 128, 128), 0xFF000000u);
    EXPECT_EQ(Fw::Bt601ToRgb(235, 128, 128), 0xFFFFFFFFu);
    EXPECT_EQ(Fw::Bt601ToRgb(126, 128, 128), 0xFF808080u);
}

// A flat clip of frames frames of luma y encoded by vpxenc; false when vpxenc is missing.
bool flat_clip(const std::string& path, int frames, unsigned char y) {
    sound_fakes::write_flat_y4m(path + ".y4m", frames, [y](int) { return y; });
    return sound_fakes::run_quietly("vpxenc --codec=vp8 --ivf --good --end-usage=q --cq-level=4 -o " + path + " " + path + ".y4m");
}

class Vp8VideoTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(Vp8VideoTest, AVpxencClipDecodesItsFramesAndPixels) {
    const std::string clip = folder.path("grey.ivf");
    if (!flat_clip(clip, 10, 126)) GTEST_SKIP() << "vpxenc is not installed";
    Fw::VP8VideoImage video;
    video.OpenVideo(clip);
    EXPECT_FALSE(video.HasAlphaStream());
    ASSERT_EQ(video.GetWidth(), 64);
    EXPECT_NEAR(video.GetDuration(), 10 * 2.0f / 25, 1e-5);
    EXPECT_EQ(video.GetBits()[0], 0xFFFFFFFFu);
    const float frame = 2.0f / 25;
    video.SetTime(3.5f * frame);
    EXPECT_EQ(video.GetFramesRead(), 4);
    EXPECT_EQ(video.GetLastCopiedFrame(), 4);
    for (int k : {0, 64 * 24 + 31, 64 * 48 - 1}) {
        const std::uint32_t p = video.GetBits()[k];
        for (int shift : {0, 8, 16}) EXPECT_NEAR(int((p >> shift) & 255), 128, 2) << k;
        EXPECT_EQ(p >> 24, 255u);
    }
    video.SetTime(100.0f);
    EXPECT_EQ(video.GetFramesRead(), 10);
    EXPECT_EQ(video.GetPlayMode(), 0);
}

TEST_F(Vp8VideoTest, TheUnderscoreFileGivesAlphaFromItsBlue) {
    const std::string clip = folder.path("fx.ivf");
    if (!flat_clip(clip, 3, 235) || !flat_clip(folder.path("_fx.ivf"), 3, 16)) GTEST_SKIP() << "vpxenc is not installed";
    Fw::VP8VideoImage video;
    video.OpenVideo(clip);
    ASSERT_TRUE(video.HasAlphaStream());
    video.SetTime(0.01f);
    const std::uint32_t p = video.GetBits()[100];
    EXPECT_NEAR(int(p >> 24), 0, 2);
    EXPECT_NEAR(int(p & 255), 255, 2);
}

TEST_F(Vp8VideoTest, ALoopingClipWithoutFramesStops) {
    std::vector<unsigned char> header{'D', 'K', 'I', 'F', 0, 0, 32, 0, 'V', 'P', '8', '0', 16, 0, 16, 0, 50, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    sound_fakes::write_file(folder.path("empty.ivf"), header);
    Fw::VP8VideoImage video;
    video.SetPlayMode(3);
    video.OpenVideo(folder.path("empty.ivf"));
    video.SetTime(1.0f);
    EXPECT_EQ(video.GetPlayMode(), 0);
    EXPECT_EQ(video.GetFramesRead(), 0);
}

TEST_F(Vp8VideoTest, AMissingOrForeignFileIsNoIvfFile) {
    sound_fakes::write_file(folder.path("text.ivf"), std::vector<unsigned char>(40, 'x'));
    for (const char* name : {"none.ivf", "text.ivf"}) {
        Fw::VP8VideoImage video;
        try {
            video.OpenVideo(folder.path(name));
            ADD_FAILURE() << name;
        } catch (const kolta::Exception& e) {
            EXPECT_EQ(std::string(e.what()), folder.path(name) + " is not an IVF file.");
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/images/memory_image.h"

namespace {

using Fw::Color;
using Fw::MemoryImage;
using Fw::Rect;

class FakeList : public Fw::MemoryImageList {
public:
    void AddMemoryImage(MemoryImage* image) override { images.insert(image); }
    void RemoveMemoryImage(MemoryImage* image) override { images.erase(image); }
    void RemoveImageData(MemoryImage* image) override { ++dropped; }
    Color ReadTexturePixel(MemoryImage*, int32_t, int32_t) override { return Color(1, 2, 3, 4); }
    std::set<MemoryImage*> images;
    int dropped = 0;
};

void set_pixels(MemoryImage& image, int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
    image.SetBits(pixels.data(), w, h, true);
}

TEST(MemoryImage, NewImageHasZeroPixelsAndGuardWord) {
    MemoryImage image(nullptr);
    image.Create(3, 2);
    const uint32_t* bits = image.GetBits();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bits[i], 0u);
    EXPECT_EQ(bits[6], Fw::kMemoryImageGuard);
    EXPECT_FALSE(image.mPurgeRequested);
    EXPECT_TRUE(image.mHasTrans);
}

TEST(MemoryImage, PurgeAndUnpackAreBitIdentical) {
    MemoryImage image(nullptr);
    set_pixels(image, 64, 64, std::vector<uint32_t>(64 * 64, 0xFF336699u));
    image.PurgeBits();
    EXPECT_FALSE(image.HasBits());
    ASSERT_TRUE(image.HasPackedBits());
    EXPECT_LT(image.mPackedSize, 64 * 64 * 4);
    const uint32_t* bits = image.GetBits();
    for (int i = 0; i < 64 * 64; ++i) ASSERT_EQ(bits[i], 0xFF336699u);
    EXPECT_EQ(bits[64 * 64], Fw::kMemoryImageGuard);
    // The packed copy stays until the next change.
    EXPECT_TRUE(image.HasPackedBits());
    image.OnBitsChanged();
    EXPECT_FALSE(image.HasPackedBits());
}

TEST(MemoryImage, PixelsThatDoNotShrinkStayUnpacked) {
    MemoryImage tiny(nullptr);
    set_pixels(tiny, 2, 2, {1, 2, 3, 4});
    tiny.PurgeBits();
    EXPECT_TRUE(tiny.HasBits());
    EXPECT_FALSE(tiny.HasPackedBits());
    EXPECT_FALSE(tiny.mPurgeRequested);

    // Noise does not pack smaller either.
    std::vector<uint32_t> noise(32 * 32);
    uint32_t state = 12345;
    for (auto& word : noise) word = state = state * 1664525u + 1013904223u;
    MemoryImage noisy(nullptr);
    set_pixels(noisy, 32, 32, noise);
    noisy.PurgeBits();
    EXPECT_TRUE(noisy.HasBits());
    EXPECT_FALSE(noisy.mPurgeRequested);
}

TEST(MemoryImage, CreateAfterPurgeDropsThePackedPixels) {
    MemoryImage image(nullptr);
    set_pixels(image, 16, 16, std::vector<uint32_t>(256, 0xFFFFFFFFu));
    image.PurgeBits();
    ASSERT_TRUE(image.HasPackedBits());
    image.Create(64, 64);
    const uint32_t* bits = image.GetBits();
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[64 * 64], Fw::kMemoryImageGuard);
}

TEST(MemoryImage, PaletteHoldsAtMost256Colours) {
    std::vector<uint32_t> pixels(16 * 17);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i % 256) * 7;
    MemoryImage image(nullptr);
    set_pixels(image, 16, 16, std::vector<uint32_t>(pixels.begin(), pixels.begin() + 256));
    ASSERT_TRUE(image.ConvertToPalette());
    EXPECT_FALSE(image.HasBits());
    EXPECT_TRUE(image.mConvertedToPalette);
    // Palette in order of first appearance.
    EXPECT_EQ(image.GetPalette()[0], pixels[0]);
    EXPECT_EQ(image.GetPalette()[255], pixels[255]);
    EXPECT_EQ(image.GetColorIndices()[17], 17);

    std::vector<uint32_t> many(257);
    for (size_t i = 0; i < many.size(); ++i) many[i] = 0xFF000000u | uint32_t(i);
    MemoryImage too_many(nullptr);
    set_pixels(too_many, 257, 1, many);
    EXPECT_FALSE(too_many.ConvertToPalette());
    EXPECT_TRUE(too_many.HasBits());
    EXPECT_FALSE(too_many.IsPalettized());
    EXPECT_FALSE(too_many.mConvertedToPalette);
}

TEST(MemoryImage, AlphaFlagsAndForcedFlags) {
    MemoryImage image(nullptr);
    set_pixels(image, 3, 1, {0xFF000000u, 0x00000000u, 0x80000000u});
    EXPECT_TRUE(image.mHasTrans);
    EXPECT_TRUE(image.mHasAlpha);

    image.SetAlphaFlags(false, false);
    set_pixels(image, 3, 1, {0x00000000u, 0x10000000u, 0x80000000u});
    EXPECT_FALSE(image.mHasTrans);
    EXPECT_FALSE(image.mHasAlpha);

    MemoryImage opaque(nullptr);
    set_pixels(opaque, 2, 1, {0xFF000000u, 0xFF123456u});
    EXPECT_FALSE(opaque.mHasTrans);
    EXPECT_FALSE(opaque.mHasAlpha);
}

TEST(MemoryImage, AlphaRunsPerRow) {
    MemoryImage image(nullptr);
    set_pixels(image, 5, 2,
               {0x00000000u, 0x00FFFFFFu, 0xFF000000u, 0x80000000u, 0x81000000u,
                0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u});
    const uint8_t* runs = image.GetAlphaRuns();
    const std::vector<uint8_t> got(runs, runs + 10);
    EXPECT_EQ(got, (std::vector<uint8_t>{2, 1, 1, 2, 1, 5, 4, 3, 2, 1}));

    MemoryImage wide(nullptr);
    set_pixels(wide, 300, 1, std::vector<uint32_t>(300, 0xFF000000u));
    const uint8_t* long_run = wide.GetAlphaRuns();
    EXPECT_EQ(long_run[0], 255);
    EXPECT_EQ(long_run[45], 255);
    EXPECT_EQ(long_run[46], 254);
    EXPECT_EQ(long_run[299], 1);
}

TEST(MemoryImage, PremultipliedDataAndAdditiveRuns) {
    MemoryImage image(nullptr);
    set_pixels(image, 3, 1, {0x80FF8040u, 0xFF000000u, 0x00FFFFFFu});
    Fw::PixelFormat argb;
    const uint32_t* data = image.GetPremultipliedData(argb);
    // p = c * (a + 1) >> 8
    EXPECT_EQ(data[0], 0x80000000u | (0x80u << 16) | (0x40u << 8) | 0x20u);
    EXPECT_EQ(data[1], 0xFF000000u);
    EXPECT_EQ(data[2], 0u);  // 255 * (0 + 1) >> 8 is 0

    Fw::PixelFormat rgb565;
    rgb565.mRedMask = 0xF800; rgb565.mGreenMask = 0x07E0; rgb565.mBlueMask = 0x001F;
    rgb565.mRedBits = 5; rgb565.mGreenBits = 6; rgb565.mBlueBits = 5;
    rgb565.mRedShift = 11; rgb565.mGreenShift = 5; rgb565.mBlueShift = 0;
    MemoryImage opaque(nullptr);
    set_pixels(opaque, 1, 1, {0xFFFFFFFFu});
    EXPECT_EQ(opaque.GetPremultipliedData(rgb565)[0], 0xFF00FFFFu);

    const uint8_t* runs = image.GetAdditiveRuns(argb);
    EXPECT_EQ(std::vector<uint8_t>(runs, runs + 3), (std::vector<uint8_t>{1, 2, 1}));
}

TEST(MemoryImage, ReadLocksKeepDerivedDataWriteLocksDropIt) {
    MemoryImage image(nullptr);
    set_pixels(image, 4, 4, std::vector<uint32_t>(16, 0xFF000000u));
    const int changes = image.mChangeCount;
    image.GetAlphaRuns();
    { Fw::Image::Lock lock(&image, Rect{0, 0, 4, 4}, 1); }
    EXPECT_TRUE(image.mRLAlphaData);
    EXPECT_EQ(image.mChangeCount, changes);
    {
        Fw::Image::Lock lock(&image, Rect{1, 1, 2, 2}, 2);
        lock.mBits[0] = 0x00000000u;
    }
    EXPECT_FALSE(image.mRLAlphaData);
    EXPECT_EQ(image.mChangeCount, changes + 1);
    EXPECT_TRUE(image.mHasTrans);
    EXPECT_EQ(image.get_pixel(1, 1), Color(0, 0, 0, 0));
}

TEST(MemoryImage, ClearRectIsClippedToTheImage) {
    MemoryImage image(nullptr);
    set_pixels(image, 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    image.ClearRect(Rect{2, 2, 10, 10});
    EXPECT_EQ(image.get_pixel(3, 3), Color(0, 0, 0, 0));
    EXPECT_EQ(image.get_pixel(1, 3), Color(0xFFFFFFFFu));
    EXPECT_EQ(image.GetBits()[16], Fw::kMemoryImageGuard);
}

TEST(MemoryImage, CopiesAreDeepAndRepackTheirSource) {
    FakeList list;
    MemoryImage source(&list);
    set_pixels(source, 32, 32, std::vector<uint32_t>(1024, 0xFF00FF00u));
    source.PurgeBits();
    {
        MemoryImage copy(source);
        EXPECT_EQ(list.images.size(), 2u);
        EXPECT_TRUE(copy.HasBits());
        EXPECT_EQ(copy.GetBits()[0], 0xFF00FF00u);
        EXPECT_NE(copy.GetBits(), source.GetBits());
    }
    EXPECT_EQ(list.images.size(), 1u);
    source.DeleteAllBuffers();
    EXPECT_EQ(list.dropped, 1);
}

TEST(MemoryImage, MemorySizeCountsPixelsPackedDataAndTexture) {
    FakeList list;
    MemoryImage image(&list);
    set_pixels(image, 10, 10, std::vector<uint32_t>(100, 0));
    const int64_t base = int64_t(sizeof(MemoryImage));
    EXPECT_EQ(image.GetMemorySize(), base + 400);
    image.PurgeBits();
    EXPECT_EQ(image.GetMemorySize(), base + image.mPackedSize);
    image.SetTextureBytes(1000);
    EXPECT_EQ(image.GetMemorySize(), base + image.mPackedSize + 1000);
    image.GetBits();
    EXPECT_EQ(image.GetMemorySize(), base + image.mPackedSize + 400 + 1000);
    image.SetTextureBytes(0);
    image.Create(2, 3);
    EXPECT_EQ(image.GetMemorySize(), base);
}

}  // namespace

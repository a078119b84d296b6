#include <gtest/gtest.h>

#include "framework/images/image.h"
#include "framework/images/memory_image.h"

namespace {

using Fw::Color;
using Fw::Rect;

TEST(Color, PacksAndUnpacksArgb) {
    EXPECT_EQ(Color(0x00FF0000u), Color(255, 0, 0, 0));  // red with alpha 0, not opaque red
    EXPECT_EQ(Color(0x80102030u), Color(0x10, 0x20, 0x30, 0x80));
    EXPECT_EQ(Color(1, 2, 3).ToARGB(), 0xFF010203u);
    EXPECT_EQ(Color(), Color(0, 0, 0, 255));
    const int32_t rgb[3] = {7, 8, 9};
    EXPECT_EQ(Color(rgb), Color(7, 8, 9, 255));
    EXPECT_NE(Color(1, 2, 3, 4), Color(1, 2, 3, 5));
}

// Records the FillRect calls the base operations route through.
class RecordingImage : public Fw::Image {
public:
    void FillRect(const Rect& rect, const Color&, int32_t) override { rects.push_back(rect); }
    std::vector<Rect> rects;
};

TEST(Image, DrawRectIsFourStrips) {
    RecordingImage image;
    image.DrawRect(Rect{10, 20, 5, 3}, Color(), 0);
    const std::vector<Rect> expected = {{10, 20, 6, 1}, {10, 23, 6, 1}, {10, 21, 1, 2}, {15, 21, 1, 2}};
    EXPECT_EQ(image.rects, expected);

    image.rects.clear();
    image.DrawRect(Rect{0, 0, 0, 0}, Color(), 0);
    const std::vector<Rect> degenerate = {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 1, 1, -1}, {0, 1, 1, -1}};
    EXPECT_EQ(image.rects, degenerate);
}

TEST(Image, FillSpansBecomeOneRowRects) {
    RecordingImage image;
    const Fw::Span spans[] = {{4, 1, 3}, {5, 2, 7}};
    image.FillSpans(spans, 2, Color(), 0);
    const std::vector<Rect> expected = {{1, 4, 3, 1}, {2, 5, 7, 1}};
    EXPECT_EQ(image.rects, expected);
}

std::shared_ptr<Fw::MemoryImage> make_gradient(int32_t w, int32_t h) {
    auto image = std::make_shared<Fw::MemoryImage>(nullptr);
    std::vector<uint32_t> pixels(size_t(w * h));
    for (int32_t i = 0; i < w * h; ++i) pixels[size_t(i)] = 0xFF000000u | uint32_t(i);
    image->SetBits(pixels.data(), w, h, true);
    return image;
}

TEST(Image, SubImagesReadThroughTheirParents) {
    auto atlas = make_gradient(16, 16);
    auto sub = std::make_shared<Fw::Image>();
    sub->SetAtlasParent(atlas, Rect{4, 5, 8, 8});
    Fw::Image subsub;
    subsub.SetAtlasParent(sub, Rect{1, 2, 4, 4});

    EXPECT_EQ(sub->get_pixel(0, 0), Color(0xFF000000u | (5 * 16 + 4)));
    EXPECT_EQ(subsub.get_pixel(0, 0), Color(0xFF000000u | (7 * 16 + 5)));
    EXPECT_EQ(sub->GetWidth(), 8);

    // A copy keeps the parent but starts at its top-left corner.
    Fw::Image copy(*sub);
    EXPECT_EQ(copy.GetAtlasParent(), atlas);
    EXPECT_EQ(copy.get_pixel(1, 0), Color(0xFF000001u));

    // Outside the image there is nothing to read.
    EXPECT_EQ(sub->get_pixel(8, 0), Color(0, 0, 0, 0));
    EXPECT_EQ(sub->get_pixel(-1, 3), Color(0, 0, 0, 0));
}

TEST(Image, LockOfSubImageLocksTheParentAtTheOffset) {
    auto atlas = make_gradient(8, 8);
    Fw::Image sub;
    sub.SetAtlasParent(atlas, Rect{2, 3, 4, 4});
    {
        Fw::Image::Lock lock(&sub, Rect{1, 1, 2, 2}, 1);
        ASSERT_NE(lock.mBits, nullptr);
        EXPECT_EQ(lock.mRect, (Rect{3, 4, 2, 2}));
        EXPECT_EQ(lock.mPitch, 32);
        EXPECT_EQ(*lock.mBits, 0xFF000000u | (4 * 8 + 3));
    }
    // A base image without pixels gives transparent black.
    Fw::Image empty;
    empty.mWidth = empty.mHeight = 4;
    EXPECT_EQ(empty.get_pixel(1, 1), Color(0, 0, 0, 0));
}

TEST(AnimationInfo, ComputeTable) {
    struct Case {
        int32_t type, delay, cels, first, last;
        std::vector<int32_t> delays;
        int32_t expected_cels, expected_total;
        std::vector<int32_t> expected_map, expected_delays;
    };
    const Case cases[] = {
        {2, 0, 4, 0, 0, {}, 6, 6, {0, 1, 2, 3, 2, 1}, {}},
        {0, 10, 3, 0, 0, {}, 3, 30, {}, {}},
        {0, 10, 0, 0, 0, {}, 1, 10, {}, {}},
        {0, 10, 3, 50, 70, {}, 3, 130, {}, {50, 10, 70}},
        {0, 5, 3, 0, 0, {0, 7}, 3, 17, {}, {5, 7, 5}},
    };
    for (const Case& c : cases) {
        Fw::AnimationInfo info;
        info.mAnimType = c.type;
        info.mFrameDelay = c.delay;
        info.mPerFrameDelay = c.delays;
        info.Compute(c.cels, c.first, c.last);
        EXPECT_EQ(info.mNumCels, c.expected_cels);
        EXPECT_EQ(info.mTotalAnimTime, c.expected_total);
        EXPECT_EQ(info.mFrameMap, c.expected_map);
        EXPECT_EQ(info.mPerFrameDelay, c.expected_delays);
    }
}

TEST(Image, CopyDeepCopiesAnimationInfo) {
    Fw::Image image;
    image.mAnimInfo = std::make_unique<Fw::AnimationInfo>();
    image.mAnimInfo->mFrameMap = {1, 2};
    Fw::Image copy(image);
    ASSERT_TRUE(copy.mAnimInfo);
    EXPECT_NE(copy.mAnimInfo.get(), image.mAnimInfo.get());
    EXPECT_EQ(copy.mAnimInfo->mFrameMap, image.mAnimInfo->mFrameMap);
}

}  // namespace

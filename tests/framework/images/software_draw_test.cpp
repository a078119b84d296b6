#include <gtest/gtest.h>

#include <vector>

#include "framework/images/memory_image.h"

namespace {

using Fw::Color;
using Fw::MemoryImage;
using Fw::Rect;

struct Canvas {
    explicit Canvas(int32_t w, int32_t h, uint32_t fill = 0) : image(nullptr) {
        std::vector<uint32_t> pixels(size_t(w * h), fill);
        image.SetBits(pixels.data(), w, h, true);
    }
    uint32_t at(int32_t x, int32_t y) { return image.GetBits()[y * image.GetWidth() + x]; }
    std::vector<std::pair<int, int>> touched() {
        std::vector<std::pair<int, int>> result;
        for (int32_t y = 0; y < image.GetHeight(); ++y)
            for (int32_t x = 0; x < image.GetWidth(); ++x)
                if (at(x, y) != 0) result.emplace_back(x, y);
        return result;
    }
    MemoryImage image;
};

TEST(SoftwareFill, CompositesWithDestinationAlpha) {
    struct Case {
        uint32_t before;
        Color color;
        uint32_t after;
    };
    const Case cases[] = {
        {0x00000000u, Color(255, 0, 0, 128), 0x80FE0000u},   // w = 255
        {0xFF0000FFu, Color(255, 0, 0, 128), 0xFF7F007Fu},   // about half red, half blue
        {0x12345678u, Color(1, 2, 3, 255), 0xFF010203u},     // opaque: the packed word
        {0x00345678u, Color(1, 2, 3, 0), 0x00000000u},       // alpha 0 clears transparent pixels
        {0x01345678u, Color(1, 2, 3, 0), 0x01345678u},       // and leaves the others
    };
    for (const Case& c : cases) {
        Canvas canvas(2, 2, c.before);
        const int changes = canvas.image.mChangeCount;
        canvas.image.FillRect(Rect{0, 0, 1, 1}, c.color, 0);
        EXPECT_EQ(canvas.at(0, 0), c.after) << std::hex << c.before;
        EXPECT_EQ(canvas.at(1, 1), c.before);
        EXPECT_EQ(canvas.image.mChangeCount, changes + 1);
    }
}

TEST(SoftwareFill, RectanglesReachingOutsideAreClipped) {
    Canvas canvas(4, 4);
    canvas.image.FillRect(Rect{2, 2, 10, 10}, Color(9, 9, 9), 0);
    EXPECT_EQ(canvas.touched().size(), 4u);
    EXPECT_EQ(canvas.image.GetBits()[16], Fw::kMemoryImageGuard);
}

TEST(SoftwareFill, CoveredSpansSkipZeroCoverage) {
    Canvas canvas(4, 1);
    const Fw::Span span{0, 0, 4};
    const uint8_t coverage[] = {255, 0, 127, 255};
    canvas.image.FillSpansCovered(&span, 1, Color(255, 255, 255, 255), 0, coverage, 0, 0, 4, 1);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFEFEFEu);
    EXPECT_EQ(canvas.at(1, 0), 0u);
    EXPECT_EQ(canvas.at(2, 0) >> 24, 127u);  // s = 255 * 128 / 256
    EXPECT_EQ(canvas.at(3, 0), 0xFFFEFEFEu);
}

TEST(SoftwareLine, AxisParallelLinesAreFillsInNormalMode) {
    Canvas canvas(5, 5);
    canvas.image.DrawLine(0, 0, 3, 0, Color(255, 255, 255, 255), 1);
    EXPECT_EQ(canvas.touched(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFFFu);
    canvas.image.DrawLine(4, 4, 4, 2, Color(255, 255, 255, 255), 7);
    EXPECT_EQ(canvas.at(4, 2), 0xFFFFFFFFu);
}

TEST(SoftwareLine, BresenhamPixels) {
    struct Case {
        double x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {1, 0, 0, 2, {{1, 0}, {1, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 6);
        canvas.image.DrawLine(c.x1, c.y1, c.x2, c.y2, Color(255, 255, 255, 255), 0);
        std::vector<std::pair<int, int>> got = canvas.touched();
        std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        auto expected = c.pixels;
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(got, expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        // An opaque white line writes 254, not 255.
        EXPECT_EQ(canvas.at(expected[0].first, expected[0].second), 0xFFFEFEFEu);
    }
}

TEST(SoftwareLine, TranslucentAndAdditiveColours) {
    Canvas canvas(4, 4, 0xFF404040u);
    canvas.image.DrawLine(0, 0, 2, 1, Color(255, 0, 0, 128), 0);
    // p = ((((128 * 255 + 128) >> 8) * 255 + 127) >> 8) = 127; d = (64 * 128 + 127) >> 8 = 32
    EXPECT_EQ(canvas.at(0, 0), 0xFF9F2020u);
    canvas.image.DrawLine(0, 3, 2, 2, Color(255, 0, 0, 255), 1);
    EXPECT_EQ(canvas.at(0, 3), 0xFFFF4040u);
    canvas.image.DrawLine(0, 3, 3, 0, Color(255, 0, 0, 255), 2);  // other modes draw nothing
    EXPECT_EQ(canvas.at(3, 0), 0xFF404040u);
}

TEST(SoftwareLine, SmoothLineCoverage) {
    Canvas canvas(6, 6);
    canvas.image.DrawSmoothLine(0, 0, 4, 2, Color(255, 255, 255, 255), 0);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFEFEFEu);
    EXPECT_EQ(canvas.at(1, 0) >> 24, 127u);
    EXPECT_EQ(canvas.at(1, 1) >> 24, 128u);
    EXPECT_EQ(canvas.at(2, 1), 0xFFFEFEFEu);
    EXPECT_EQ(canvas.at(2, 2), 0u);
    EXPECT_EQ(canvas.at(4, 2) >> 24, 127u);

    Canvas additive(6, 6);
    additive.image.DrawSmoothLine(0, 0, 4, 2, Color(255, 255, 255, 255), 1);
    EXPECT_TRUE(additive.touched().empty());
}

}  // namespace

#include "fw_game/lw_engine/picture_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/images/memory_image.h"

using namespace kolta::fw_game::lw_engine;
using Point = kolta::math::Point2<int>;

namespace {

TEST(PictureHelpersTest, CutAlphaRoundsAsTheFormulaForEveryPair) {
    std::vector<uint32_t> image(256 * 256);
    std::vector<uint32_t> mask(256 * 256);
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t m = 0; m < 256; ++m) {
            image[a * 256 + m] = (a << 24) | 0x123456u;
            mask[a * 256 + m] = (m << 24) | 0xABCDEFu;
        }
    }
    cut_alpha_by_mask_bits(image.data(), 256, 256, {0, 0}, mask.data(), 256, 256);
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t m = 0; m < 256; ++m) {
            const uint32_t expected = static_cast<uint32_t>(std::floor(a * (255.0 - m) / 255.0 + 0.5));
            ASSERT_EQ(image[a * 256 + m] >> 24, expected) << a << " " << m;
            ASSERT_EQ(image[a * 256 + m] & 0xFFFFFFu, 0x123456u);
        }
    }
}

TEST(PictureHelpersTest, CutAlphaChangesOnlyPixelsInsideTheImage) {
    Fw::MemoryImage image;
    image.Create(4, 4);
    uint32_t* bits = image.GetBits();
    for (int i = 0; i < 16; ++i) bits[i] = 0xFF000000u | i;
    Fw::MemoryImage mask;
    mask.Create(3, 3);
    for (int i = 0; i < 9; ++i) mask.GetBits()[i] = 0xFF000000u;
    cut_alpha_by_mask(image, {-1, 2}, mask);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool cut = x <= 1 && y >= 2;
            EXPECT_EQ(bits[y * 4 + x] >> 24, cut ? 0u : 255u) << x << "," << y;
            EXPECT_EQ(bits[y * 4 + x] & 0xFFu, uint32_t(y * 4 + x));
        }
    }
}

TEST(PictureHelpersTest, PointsBounds) {
    Point low{5, 6}, high{7, 8};
    EXPECT_FALSE(points_bounds({}, low, high));
    EXPECT_EQ(low, (Point{5, 6}));
    EXPECT_EQ(high, (Point{7, 8}));
    EXPECT_TRUE(points_bounds({{3, -4}}, low, high));
    EXPECT_EQ(low, (Point{3, -4}));
    EXPECT_EQ(high, (Point{3, -4}));
    const int min = std::numeric_limits<int>::min(), max = std::numeric_limits<int>::max();
    std::vector<Point> points{{0, max}, {min, 2}, {max, min}};
    EXPECT_TRUE(points_bounds(points, low, high));
    EXPECT_EQ(low, (Point{min, min}));
    EXPECT_EQ(high, (Point{max, max}));
    std::vector<Point> clicks{{10, 20}, {14, 21}, {12, 25}};
    ASSERT_TRUE(points_bounds(clicks, low, high));
    subtract_from_points(clicks, low);
    EXPECT_EQ(clicks, (std::vector<Point>{{0, 0}, {4, 1}, {2, 5}}));
}

}  // namespace

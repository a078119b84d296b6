#include "fw_game/image_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/images/memory_image.h"

using namespace kolta::fw_game;
using Point = kolta::math::Point2<int32_t>;

namespace {

std::shared_ptr<Fw::MemoryImage> image_of(int32_t width, int32_t height, uint32_t pixel) {
    auto image = std::make_shared<Fw::MemoryImage>();
    std::vector<uint32_t> bits(size_t(width) * size_t(height), pixel);
    image->SetBits(bits.data(), width, height, true);
    return image;
}

// Alphas row by row.
std::vector<std::vector<int>> alphas(Fw::MemoryImage& image) {
    std::vector<std::vector<int>> rows;
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        rows.emplace_back();
        for (int32_t x = 0; x < image.GetWidth(); ++x) rows.back().push_back(image.get_pixel(x, y).mAlpha);
    }
    return rows;
}

using Rows = std::vector<std::vector<int>>;

TEST(ImageEffects, DesaturateByFactor) {
    auto red = image_of(1, 1, 0xC8FF0000u);
    EXPECT_EQ(desaturate_image(*red, 1.0f)->get_pixel(0, 0), Fw::Color(85, 85, 85, 200));
    EXPECT_EQ(desaturate_image(*red, 0.0f)->get_pixel(0, 0), Fw::Color(255, 0, 0, 200));
    EXPECT_EQ(desaturate_image(*red, 0.5f)->get_pixel(0, 0), Fw::Color(170, 43, 43, 200));
    // Factors beyond 0..1 keep every channel in its byte.
    EXPECT_EQ(desaturate_image(*red, 3.0f)->get_pixel(0, 0), Fw::Color(0, 255, 255, 200));
    EXPECT_EQ(desaturate_image(*red, -2.0f)->get_pixel(0, 0), Fw::Color(255, 0, 0, 200));
}

TEST(ImageEffects, RadialSpots) {
    auto one = make_radial_spot(Fw::Color(10, 20, 30, 7), 1);
    EXPECT_EQ(alphas(*one), (Rows{{0, 0}, {0, 255}}));
    EXPECT_EQ(one->get_pixel(1, 1), Fw::Color(10, 20, 30, 255));
    EXPECT_EQ(one->get_pixel(0, 0), Fw::Color(0, 0, 0, 0));
    auto two = make_radial_spot(Fw::Color(10, 20, 30), 2);
    EXPECT_EQ(alphas(*two), (Rows{{0, 0, 0, 0}, {0, 75, 128, 75}, {0, 128, 255, 128}, {0, 75, 128, 75}}));
    EXPECT_EQ(make_radial_spot(Fw::Color(), 0)->GetWidth(), 0);
}

TEST(ImageEffects, Contours) {
    auto dot = image_of(1, 1, 0xFFFFFFFFu);
    Point offset{9, 9};
    auto outside = make_contour(*dot, Fw::Color(0, 200, 0), contour_outside, 1, 2, false, &offset);
    EXPECT_EQ(offset, (Point{-2, -2}));
    EXPECT_EQ(alphas(*outside),
              (Rows{{0, 0, 0, 0, 0}, {0, 75, 128, 75, 0}, {0, 128, 0, 128, 0}, {0, 75, 128, 75, 0}, {0, 0, 0, 0, 0}}));
    EXPECT_EQ(outside->get_pixel(2, 1), Fw::Color(0, 200, 0, 128));

    // A transparent black colour still draws its discs: the edges are marked apart from the colour.
    auto clear = make_contour(*dot, Fw::Color(0, 0, 0, 0), contour_both, 1, 2, false, nullptr);
    EXPECT_EQ(alphas(*clear)[2], (std::vector<int>{0, 128, 255, 128, 0}));

    auto filled = make_contour(*image_of(2, 1, 0u), Fw::Color(1, 2, 3), contour_outside, 0, 1, false, nullptr);
    EXPECT_EQ(filled->GetWidth(), 4);
    EXPECT_EQ(filled->get_pixel(3, 2), Fw::Color(1, 2, 3));

    offset = {9, 9};
    auto flat = make_contour(*image_of(3, 2, 0xFFFFFFFFu), Fw::Color(1, 2, 3), contour_both, 1, 0, false, &offset);
    EXPECT_EQ(offset, (Point{0, 0}));
    EXPECT_EQ(alphas(*flat), (Rows{{0, 0, 0}, {0, 0, 0}}));

    // Inside: never beyond the source, which has the result's size; the fringe takes the colour.
    auto block = image_of(6, 6, 0xFFFFFFFFu);
    block->GetBits()[0] = 0x40FFFFFFu;
    offset = {9, 9};
    auto inside = make_contour(*block, Fw::Color(5, 6, 7), contour_inside, 128, 2, true, &offset);
    EXPECT_EQ(offset, (Point{9, 9}));
    ASSERT_EQ(inside->GetWidth(), 6);
    EXPECT_EQ(inside->get_pixel(0, 0), Fw::Color(5, 6, 7, 0x40));
    EXPECT_GT(inside->get_pixel(1, 0).mAlpha, 0);
    EXPECT_EQ(inside->get_pixel(3, 3).mAlpha, 0);
}

TEST(ImageEffects, AlphaMasks) {
    struct Case {
        int mode;
        int alpha;
    };
    const Case cases[] = {{alpha_mask_mul, 100}, {alpha_mask_add, 255}, {alpha_mask_sub, 72}, {alpha_mask_rep, 128}, {7, 200}};
    for (const Case& c : cases) {
        auto image = image_of(2, 1, 0xC8102030u);
        auto mask = image_of(1, 1, 0x80FFFFFFu);
        apply_alpha_mask(*image, *mask, {1, 0}, c.mode);
        EXPECT_EQ(image->get_pixel(1, 0), Fw::Color(0x10, 0x20, 0x30, c.alpha)) << c.mode;
        EXPECT_EQ(image->get_pixel(0, 0).mAlpha, 200) << c.mode;
        if (c.mode == alpha_mask_sub) {
            apply_alpha_mask(*image, *mask, {1, 0}, c.mode);
            EXPECT_EQ(image->get_pixel(1, 0).mAlpha, 0);
        }
        apply_alpha_mask(*image, *mask, {2, 0}, alpha_mask_rep);
        apply_alpha_mask(*image, *mask, {-1, 0}, alpha_mask_rep);
        EXPECT_EQ(image->get_pixel(0, 0).mAlpha, 200) << c.mode;
    }
}

TEST(ImageEffects, OverlapAndCover) {
    // A 16 x 16 image solid only in its right half.
    auto half = image_of(16, 16, 0u);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 8; x < 16; ++x) half->GetBits()[y * 16 + x] = 0xFF000000u;
    auto full = image_of(16, 16, 0xFF000000u);
    EXPECT_TRUE(images_overlap(*half, {0, 0}, *full, {8, 0}, 1, 8));
    EXPECT_FALSE(images_overlap(*half, {8, 0}, *full, {0, 0}, 1, 8));
    EXPECT_FALSE(images_overlap(*half, {0, 0}, *full, {16, 0}, 1, 1));
    EXPECT_TRUE(images_overlap(*half, {0, 0}, *full, {-4, 0}, 1, 0));

    auto small = image_of(4, 4, 0xFF000000u);
    EXPECT_TRUE(image_covers_image(*full, {0, 0}, *small, {8, 8}, 1, false));
    EXPECT_FALSE(image_covers_image(*half, {0, 0}, *small, {0, 0}, 1, false));
    // Sticking out is never covered, even where the pixels are clear.
    auto clear = image_of(4, 4, 0u);
    EXPECT_FALSE(image_covers_image(*full, {0, 0}, *clear, {14, 0}, 1, false));
}

class FakeAnimation : public AnimationHitTarget {
public:
    bool has_animation() const override { return present; }
    Box out_box() const override { return box; }
    bool hit_test(float x, float y) const override {
        asked.emplace_back(x, y);
        return x >= hit_from;
    }

    bool present = true;
    Box box{9.6f, -0.4f, 20.0f, 20.0f};
    float hit_from = 1e9f;
    mutable std::vector<std::pair<float, float>> asked;
};

TEST(ImageEffects, HitsOnAnimationsSampleTheRoundedBox) {
    auto full = image_of(32, 16, 0xFF000000u);
    FakeAnimation animation;
    EXPECT_FALSE(image_hits_animation(*full, {0, 0}, animation, 1));
    // The box rounds to (10, 0) 20 x 20; samples every 8 pixels from its corner.
    EXPECT_EQ(animation.asked, (std::vector<std::pair<float, float>>{{10, 0}, {18, 0}, {26, 0}, {10, 8}, {18, 8}, {26, 8}}));
    animation.hit_from = 18;
    EXPECT_TRUE(image_hits_animation(*full, {0, 0}, animation, 1));
    animation.present = false;
    EXPECT_FALSE(image_hits_animation(*full, {0, 0}, animation, 1));
}

}  // namespace

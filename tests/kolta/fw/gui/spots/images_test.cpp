#include "kolta/fw/gui/spots/images.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"

namespace {

Fw::MemoryImage* created(Fw::MemoryImage* image, int width, int height) {
    image->Create(width, height);
    return image;
}

using kolta::fw::ImageSpot;
using kolta::fw::StaticImage;

std::shared_ptr<Fw::MemoryImage> filled(int width, int height) {
    auto image = std::make_shared<Fw::MemoryImage>(nullptr);
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = 0xFF00FF00u;
    image->OnBitsChanged();
    return image;
}

struct ImageSpotDraw : ::testing::Test {
    bool drawn(int x, int y) { return target.get_pixel(x, y).mAlpha != 0; }
    Fw::MemoryImage target{nullptr};
    Fw::Graphics g{created(&target, 100, 100)};
    ImageSpot spot;
};

TEST_F(ImageSpotDraw, AHalfScaleStaysCentredWhereTheWholeImageWouldBe) {
    spot.set_image(filled(64, 64));
    spot.set_rect(0, 0, 64, 64);
    spot.set_scale(0.5f);
    spot.draw(&g);
    EXPECT_FALSE(drawn(15, 15));
    EXPECT_TRUE(drawn(16, 16));
    EXPECT_TRUE(drawn(47, 47));
    EXPECT_FALSE(drawn(48, 48));
}

TEST_F(ImageSpotDraw, ACentredLargerImageIsCutAtTheSpotFromItsOwnCorner) {
    spot.set_image(filled(40, 40));
    spot.set_rect(50, 50, 70, 70);
    spot.set_centered(true);
    spot.draw(&g);
    // Placed at (40, 40), cut to 20 by 20.
    EXPECT_TRUE(drawn(40, 40));
    EXPECT_TRUE(drawn(59, 59));
    EXPECT_FALSE(drawn(60, 60));
    EXPECT_FALSE(drawn(39, 40));
}

TEST(StaticImageTest, AnImageSizesTheControlAndAnEmptyOneLeavesIt) {
    StaticImage image;
    image.set_image(filled(30, 20));
    EXPECT_EQ(image.get_dimensions(), (kolta::math::Dimensions2<int>{30, 20}));
    EXPECT_EQ(image.spot().get_dimensions(), std::make_pair(30, 20));
    image.set_image(nullptr);
    EXPECT_FALSE(image.get_image());
    EXPECT_EQ(image.get_dimensions(), (kolta::math::Dimensions2<int>{30, 20}));
    image.set_dimensions({50, 10});
    EXPECT_EQ(image.spot().get_dimensions(), std::make_pair(50, 10)) << "the spot always covers the control";
}

}  // namespace

#include "fw_game/game_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"

using namespace kolta::fw_game;

namespace {

TEST(GameHelpers, NumberSuffixes) {
    struct Case {
        std::string name;
        bool numbered;
        int32_t number;
        std::string split;
        std::string separator;
    };
    const Case cases[] = {
        {"item_12", true, 12, "item", "_"},
        {"item12", true, 12, "item", ""},
        {"a_b_3", true, 3, "a_b", "_"},
        {"tree2", true, 2, "tree", ""},
        {"item", false, -1, "item", "keep"},
        {"12", false, -1, "12", "keep"},
        {"", false, -1, "", "keep"},
        {"big_99999999999", true, 2147483647, "big", "_"},
    };
    for (const Case& c : cases) {
        int32_t number = -1;
        EXPECT_EQ(parse_number_suffix(c.name, &number), c.numbered) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        std::string name = c.name, separator = "keep";
        split_number_suffix(name, separator);
        EXPECT_EQ(name, c.split) << c.name;
        EXPECT_EQ(separator, c.separator) << c.name;
        name = c.name;
        remove_number_suffix(name);
        EXPECT_EQ(name, c.split) << c.name;
    }
    EXPECT_TRUE(parse_number_suffix("x7"));
}

TEST(GameHelpers, PixelTestsTreatOutsideAsTransparent) {
    Fw::MemoryImage image;
    const uint32_t bits[] = {0xFF000000u, 0x80000000u, 0x00FFFFFFu, 0xFFFFFFFFu};
    image.SetBits(bits, 2, 2, true);
    struct Case {
        int x, y;
        bool visible, not_opaque;
    };
    const Case cases[] = {{0, 0, true, false}, {1, 0, true, true}, {0, 1, false, true}, {1, 1, true, false},
                          {-1, 0, false, true}, {2, 0, false, true}, {0, -1, false, true}, {0, 2, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(image_pixel_visible(image, {c.x, c.y}), c.visible) << c.x << "," << c.y;
        EXPECT_EQ(image_pixel_not_opaque(image, {c.x, c.y}), c.not_opaque) << c.x << "," << c.y;
    }
}

TEST(GameHelpers, AngleFromUp) {
    const float pi = std::numbers::pi_v<float>;
    EXPECT_FLOAT_EQ(angle_from_up({10, 10}, {10, 0}), 0.0f);
    EXPECT_FLOAT_EQ(angle_from_up({10, 10}, {20, 10}), -pi / 2);
    EXPECT_FLOAT_EQ(angle_from_up({10, 10}, {0, 10}), pi / 2);
    EXPECT_FLOAT_EQ(std::fabs(angle_from_up({10, 10}, {10, 20})), pi);
}

TEST(GameHelpers, SavedImageFileReadsBack) {
    Fw::MemoryImage image;
    const uint32_t bits[] = {0xFF102030u, 0x80405060u};
    image.SetBits(bits, 2, 1, true);
    const std::string path = "saved_images/deeper/pic.png";
    ASSERT_TRUE(save_image_file(path, image));
    auto loaded = ImageLib::LoadPng(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->bits[0], 0xFF102030u);
    EXPECT_EQ(loaded->bits[1], 0x80405060u);
    std::remove(path.c_str());
}

}  // namespace

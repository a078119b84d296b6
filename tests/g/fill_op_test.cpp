#include <gtest/gtest.h>

#include "g/image_helpers.h"
#include "g/op.h"
#include "kolta/exception.h"

namespace kolta::g {
namespace {

using testing::all_pixels;
using testing::make_image;
using testing::raw;

TEST(Fill, RectangleOfRgb565) {
    auto image = make_image(type_rgb565, 5, 4);
    const Rect r{2, 1, 4, 3};
    image->fill(0xF800, &r);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(raw(*image, x, y), inside ? 0xF800u : 0u) << x << "," << y;
        }
}

struct FillCase {
    int32_t type;
    uint32_t colour;
    uint32_t stored;
};

TEST(Fill, StoresThePixelSizeOfEachFormat) {
    const FillCase cases[] = {
        {type_rgb888, 0xAA112233, 0x112233},   {type_rgbx8888, 0xAB112233, 0xAB112233},
        {type_rgba8888, 0x01020304, 0x01020304}, {type_rgb565, 0x1234F800, 0xF800},
        {type_rgbx5551, 0xFFFF, 0xFFFF},       {type_rgba5551, 0x8001, 0x8001},
        {type_rgbx4444, 0xF123, 0xF123},       {type_rgba4444, 0x10FFFF, 0xFFFF},
    };
    for (const auto& c : cases) {
        auto image = make_image(c.type, 3, 2);
        image->fill(c.colour);
        for (uint32_t v : all_pixels(*image)) EXPECT_EQ(v, c.stored) << "type " << c.type;
    }
    auto bytes = make_image(type_rgb888, 1, 1);
    bytes->fill(0x112233);
    EXPECT_EQ(bytes->pixels()[0], 0x33);
    EXPECT_EQ(bytes->pixels()[1], 0x22);
    EXPECT_EQ(bytes->pixels()[2], 0x11);
}

TEST(Fill, EmptyRectangleWritesNothing) {
    auto image = make_image(type_rgb565, 3, 3);
    const Rect empty{1, 0, 1, 3};
    image->fill(0xFFFF, &empty);
    const Rect inverted{2, 2, 1, 1};
    image->fill(0xFFFF, &inverted);
    for (uint32_t v : all_pixels(*image)) EXPECT_EQ(v, 0u);
}

TEST(Fill, RectangleIsClippedToTheImage) {
    auto image = make_image(type_rgba8888, 3, 2);
    const Rect big{-5, 1, 100, 100};
    image->fill(0xFFFFFFFF, &big);
    EXPECT_EQ(all_pixels(*image), (std::vector<uint32_t>{0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
    const Rect outside{10, 10, 20, 20};
    image->fill(0x12345678, &outside);
    EXPECT_EQ(raw(*image, 0, 0), 0u);
}

TEST(Fill, PaletteAndIndexDestinationsAreRefused) {
    auto index = make_image(type_index8, 2, 2, {1, 2, 3, 4});
    try {
        index->fill(9);
        FAIL() << "no exception";
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
    EXPECT_EQ(all_pixels(*index), (std::vector<uint32_t>{1, 2, 3, 4}));
    Palette p(type_rgb565, 4);
    ImageRow with_palette;
    with_palette.reset(2, 1, PelFmt(type_rgb565, &p));
    EXPECT_THROW(with_palette.fill(1), kolta::Exception);
    for (int32_t code : {10, 11, 12}) {
        auto reserved = make_image(code, 1, 1);
        EXPECT_THROW(reserved->fill(1), kolta::Exception) << code;
    }
    auto none = make_image(type_none, 1, 1);
    EXPECT_NO_THROW(none->fill(1));
    EXPECT_EQ(raw(*none, 0, 0), 0u);
}

TEST(Fill, ApplyWithNullRectangleFillsAll) {
    auto image = make_image(type_rgb565, 2, 2);
    auto op = image->context().make_fill(0x1234);
    op->dst_image = image.get();
    image->apply(*op);
    EXPECT_EQ(op->dst_rect, nullptr);
    for (uint32_t v : all_pixels(*image)) EXPECT_EQ(v, 0x1234u);
}

}  // namespace
}  // namespace kolta::g

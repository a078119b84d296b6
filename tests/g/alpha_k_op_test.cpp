#include <gtest/gtest.h>

#include <cstring>

#include "g/op_helpers.h"
#include "kolta/exception.h"

namespace kolta::g {
namespace {

using testing::all_pixels;
using testing::apply_one;
using testing::make_image;
using testing::put;
using testing::raw;

struct BlendCase {
    int32_t dst_type;
    uint32_t before;
    int32_t src_type;
    uint32_t value;
    uint32_t k;
    uint32_t expected;
};

TEST(AlphaK, BlendTable) {
    const BlendCase cases[] = {
        {type_rgb888, 0x000000, type_rgb888, 0xFFFFFF, 128, 0x7F7F7F},
        {type_rgb888, 0xFFFFFF, type_rgb888, 0x000000, 128, 0x7F7F7F},
        {type_rgb888, 0xFFFFFF, type_rgb888, 0xFFFFFF, 128, 0xFEFEFE},
        {type_rgb888, 0x000000, type_rgb888, 0xFFFFFF, 1, 0x000000},
        {type_rgb888, 0x000000, type_rgb888, 0xFFFFFF, 2, 0x010101},
        {type_rgbx8888, 0x12000000, type_rgbx8888, 0x00FFFFFF, 255, 0x12FEFEFE},
        {type_rgbx8888, 0x12000000, type_rgbx8888, 0x00FFFFFF, 256, 0x12FFFFFF},
        {type_rgbx8888, 0x12000000, type_rgb888, 0x336699, 255, 0x12336699},
        {type_rgba8888, 0xFF000000, type_rgba8888, 0x00336699, 255, 0x00336699},
        {type_rgba8888, 0xFF000000, type_rgba8888, 0x00FFFFFF, 128, 0xFF7F7F7F},
        {type_rgba8888, 0x12000000, type_rgb888, 0xFFFFFF, 128, 0x127F7F7F},
        {type_rgba8888, 0x12000000, type_rgb888, 0xFFFFFF, 255, 0xFFFFFFFF},
        {type_rgb565, 0x0000, type_rgba8888, 0xFFFFFFFF, 128, 0x7BEF},
        {type_rgb565, 0x0000, type_rgb565, 0xFFFF, 128, 0x7BEF},
        {type_rgb565, 0x0000, type_rgb565, 0xFFFF, 255, 0xF7DE},
        {type_rgb565, 0x0000, type_rgb565, 0xFFFF, 256, 0xFFFF},
        {type_rgb565, 0xFFFF, type_rgb565, 0x0000, 128, 0x7BEF},
        {type_rgb565, 0xFFFF, type_rgb565, 0x0000, 255, 0x0000},
        {type_rgbx5551, 0x8000, type_rgba5551, 0x7FFF, 255, 0xFFFF},
        {type_rgbx5551, 0x8000, type_rgbx5551, 0x7FFF, 255, 0x7FFF},
        {type_rgbx4444, 0x5000, type_rgba4444, 0x8ABC, 255, 0x5ABC},
        {type_rgba4444, 0x5000, type_rgba4444, 0x8ABC, 255, 0x8ABC},
        {type_rgba4444, 0x5000, type_rgba4444, 0x0FFF, 128, 0x5777},
        {type_rgbx8888, 0x00000000, type_rgb565, 0x0841, 255, 0x00080808},
        {type_rgba5551, 0x8000, type_rgbx8888, 0x00FFFFFF, 128, 0xBDEF},
        {type_rgba5551, 0x0000, type_rgbx8888, 0x00FFFFFF, 128, 0x3DEF},
        {type_rgba5551, 0x0000, type_rgbx8888, 0x00FFFFFF, 255, 0xFFFF},
        {type_rgba5551, 0x0000, type_rgbx8888, 0x00FFFFFF, 256, 0x7FFF},
        {type_rgbx8888, 0x12000000, type_rgba8888, 0x80336699, 255, 0x80336699},
    };
    for (const auto& c : cases) {
        BOpAlphaK op(c.k);
        EXPECT_EQ(apply_one(op, c.dst_type, c.before, c.src_type, c.value), c.expected)
            << c.src_type << " -> " << c.dst_type << " k " << c.k;
    }
}

TEST(AlphaK, ZeroLeavesEveryPairUnchanged) {
    for (int32_t d = 1; d <= 8; ++d)
        for (int32_t s = 1; s <= 8; ++s) {
            BOpAlphaK op(0);
            const uint32_t before = pixel_size(d) == 3 ? 0x123456 : pixel_size(d) == 2 ? 0x9ABC : 0x87654321;
            EXPECT_EQ(apply_one(op, d, before, s, 0xFFFFFFFF & ((pixel_size(s) == 4) ? 0xFFFFFFFF : 0xFFFFFF)),
                      before)
                << s << " -> " << d;
        }
}

TEST(AlphaK, KeyedLoop) {
    BOpAlphaK op(255);
    EXPECT_EQ(apply_one(op, type_rgb565, 0x1234, type_rgb565, 0xF800, 0xF800u), 0x1234u);
    EXPECT_EQ(apply_one(op, type_rgb888, 0x111111, type_rgbx8888, 0x77FF0000, 0x00FF0000u), 0x111111u);
    EXPECT_EQ(apply_one(op, type_rgba8888, 0x11111111, type_rgba8888, 0x77FF0000, 0x00FF0000u), 0x77FF0000u);
}

class PaletteBlend : public ::testing::Test {
protected:
    void SetUp() override {
        palette = Palette(type_rgb565, 2);
        const uint16_t entries[2] = {0xFFFF, 0xF800};
        std::memcpy(palette.entries(), entries, sizeof entries);
    }
    uint32_t blend(int32_t dst_type, uint32_t before, uint32_t index, uint32_t k,
                   std::optional<uint32_t> key = std::nullopt) {
        ImageRow src;
        src.reset(1, 1, PelFmt(type_index8, &palette));
        put(src, 0, 0, index);
        if (key) src.set_color_key(*key);
        auto dst = make_image(dst_type, 1, 1, {before});
        BOpAlphaK op(k);
        dst->apply_binary(nullptr, &src, nullptr, op);
        return raw(*dst, 0, 0);
    }
    Palette palette;
};

TEST_F(PaletteBlend, ConvertedEntries) {
    EXPECT_EQ(blend(type_rgbx8888, 0x12000000, 0, 255), 0x12FEFEFEu);
    EXPECT_EQ(blend(type_rgbx5551, 0x8000, 0, 255), 0x7FFFu);  // the entry whole, x bit 0
    EXPECT_EQ(blend(type_rgb565, 0x0000, 1, 255), 0xF000u);
    EXPECT_EQ(blend(type_rgba8888, 0x00000000, 1, 255), 0xFFFF0000u);
    EXPECT_EQ(blend(type_rgb888, 0x000000, 0, 128), 0x7F7F7Fu);
    EXPECT_EQ(blend(type_rgb565, 0x0000, 1, 255, 1u), 0x0000u);
    EXPECT_EQ(blend(type_rgb565, 0x0000, 1, 255, 257u), 0xF000u);  // no index matches 257
}

TEST(AlphaK, Failures) {
    Palette p(type_rgb565, 1);
    ImageRow with_palette;
    with_palette.reset(1, 1, PelFmt(type_rgb565, &p));
    auto src = make_image(type_rgb565, 1, 1, {0xFFFF});
    BOpAlphaK op(128);
    try {
        with_palette.apply_binary(nullptr, src.get(), nullptr, op);
        FAIL() << "no exception";
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
    for (int32_t code : {9, 10, 11, 12}) {
        auto dst = make_image(code, 1, 1);
        EXPECT_THROW(dst->apply_binary(nullptr, src.get(), nullptr, op), kolta::Exception) << code;
        auto reserved_src = make_image(code, 1, 1);
        auto ok_dst = make_image(type_rgb565, 1, 1, {5});
        EXPECT_THROW(ok_dst->apply_binary(nullptr, reserved_src.get(), nullptr, op), kolta::Exception) << code;
        EXPECT_EQ(raw(*ok_dst, 0, 0), 5u);
    }
    auto none = make_image(type_none, 1, 1);
    auto dst = make_image(type_rgb565, 1, 1, {5});
    EXPECT_NO_THROW(dst->apply_binary(nullptr, none.get(), nullptr, op));
    EXPECT_NO_THROW(none->apply_binary(nullptr, src.get(), nullptr, op));
    const Rect empty{0, 0, 1, 0};
    dst->apply_binary(nullptr, src.get(), &empty, op);
    EXPECT_EQ(raw(*dst, 0, 0), 5u);
}

TEST(AlphaK, RectanglesAreClipped) {
    auto src = make_image(type_rgb888, 3, 1, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    auto dst = make_image(type_rgb888, 2, 1);
    BOpAlphaK op(256);
    const Rect at{-1, 0, 2, 1};
    dst->apply_binary(&at, src.get(), nullptr, op);
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF}));
}

}  // namespace
}  // namespace kolta::g

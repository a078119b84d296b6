#include "g/pel_fmt.h"

#include <gtest/gtest.h>

#include <cstring>

#include "g/pixel.h"

namespace kolta::g {
namespace {

struct DepthCase {
    int from, to;
    uint32_t in, out;
};

uint32_t depth_any(int from, int to, uint32_t v) {
    if (from == 5 && to == 8) return depth<5, 8>(v);
    if (from == 6 && to == 8) return depth<6, 8>(v);
    if (from == 5 && to == 6) return depth<5, 6>(v);
    if (from == 4 && to == 5) return depth<4, 5>(v);
    if (from == 8 && to == 5) return depth<8, 5>(v);
    if (from == 8 && to == 4) return depth<8, 4>(v);
    if (from == 8 && to == 1) return depth<8, 1>(v);
    if (from == 4 && to == 1) return depth<4, 1>(v);
    if (from == 1 && to == 4) return depth<1, 4>(v);
    if (from == 4 && to == 8) return depth<4, 8>(v);
    if (from == 6 && to == 5) return depth<6, 5>(v);
    return 9999;
}

TEST(DepthTables, RoundToNearest) {
    const DepthCase cases[] = {
        {5, 8, 3, 25}, {5, 8, 30, 247}, {6, 8, 11, 45}, {5, 6, 16, 33}, {4, 5, 8, 17},
        {8, 5, 4, 0},  {8, 5, 5, 1},    {8, 4, 8, 0},   {8, 4, 9, 1},   {8, 1, 127, 0},
        {8, 1, 128, 1}, {4, 1, 7, 0},   {4, 1, 8, 1},   {1, 4, 1, 15},  {5, 8, 1, 8},
        {6, 8, 2, 8},  {6, 8, 63, 255}, {8, 4, 0x80, 8}, {6, 5, 63, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(depth_any(c.from, c.to, c.in), c.out) << c.from << "->" << c.to << " of " << c.in;
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ((depth<4, 8>(i)), i * 17);
}

struct ConvertCase {
    int32_t from;
    uint32_t value;
    int32_t to;
    uint32_t expected;
};

TEST(PelFmt, ConvertTable) {
    const ConvertCase cases[] = {
        {type_rgb565, 0xFFFF, type_rgba8888, 0xFFFFFFFF},
        {type_rgb565, 0x0841, type_rgbx8888, 0x00080808},
        {type_rgba8888, 0x7F000000, type_rgba5551, 0x0000},
        {type_rgba8888, 0x80000000, type_rgba5551, 0x8000},
        {type_rgbx5551, 0x8000, type_rgba5551, 0x8000},
        {type_rgbx5551, 0x8000, type_rgbx8888, 0x00000000},
        {type_rgbx5551, 0x8001, type_rgbx5551, 0x8001},
        {type_rgbx8888, 0xAB123456, type_rgbx8888, 0x00123456},
        {type_rgb565, 0xF81F, type_rgbx4444, 0x0F0F},
        {type_rgba5551, 0x8000, type_rgba4444, 0xF000},
        {type_rgb888, 0x123456, type_rgb888, 0x123456},
        {type_rgba8888, 0x80123456, type_rgb888, 0x123456},
        {type_rgba8888, 0x80123456, type_rgbx8888, 0x00123456},
        {type_rgbx8888, 0xAB123456, type_rgba8888, 0xFF123456},
        {type_rgb888, 0x123456, type_rgba8888, 0xFF123456},
        {type_rgba8888, 0x80123456, type_rgba8888, 0x80123456},
        {type_rgb565, 0xFFFF, 0, 0},
        {type_rgb565, 0xFFFF, type_index8, 0},
        {type_index8, 0x12, type_rgb565, 0},
        {10, 0x1234, type_rgb565, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PelFmt(c.from).convert(c.value, c.to), c.expected)
            << c.from << " " << std::hex << c.value << " -> " << c.to;
}

TEST(PelFmt, EncodeTable) {
    EXPECT_EQ(PelFmt(type_rgba8888).encode(0x80FF00FF), 0x80FF00FFu);
    EXPECT_EQ(PelFmt(type_rgb565).encode(0xFFFFFFFF), 0xFFFFu);
    EXPECT_EQ(PelFmt(type_rgb565).encode(0x00FFFFFF), 0xFFFFu);
    EXPECT_EQ(PelFmt(type_none).encode(0xFFFFFFFF), 0u);
    EXPECT_EQ(PelFmt(type_index8).encode(0xFFFFFFFF), 0u);
    EXPECT_EQ(PelFmt(type_rgba4444).encode(0x80FF8040), 0x8F84u);
}

TEST(PelFmt, BytesPerPixel) {
    const int32_t expected[13] = {4, 3, 4, 4, 2, 2, 2, 2, 2, 1, 2, 4, 2};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(PelFmt::bytes_per_pixel[i], expected[i]);
    EXPECT_EQ(pixel_size(13), 0);
    EXPECT_EQ(pixel_size(-1), 0);
}

Palette make_palette_888(std::initializer_list<uint32_t> colours) {
    Palette p(type_rgbx8888, uint32_t(colours.size()));
    uint32_t i = 0;
    for (uint32_t c : colours) std::memcpy(p.entries() + 4 * i++, &c, 4);
    return p;
}

TEST(Palette, NearestOnlyBelowTenThousand) {
    // Every entry at least 101 away in one channel: none is chosen, even though entry 0 is
    // the farthest.
    EXPECT_EQ(make_palette_888({0xFFFFFF, 0x650000, 0x006500}).nearest(0x000000), 0u);
    // 100 * 100 is not below 10000; 99 * 99 is.
    EXPECT_EQ(make_palette_888({0xFFFFFF, 0x640000}).nearest(0x000000), 0u);
    EXPECT_EQ(make_palette_888({0xFFFFFF, 0x630000}).nearest(0x000000), 1u);
}

TEST(Palette, NearestTiesAndExact) {
    Palette p = make_palette_888({0x101010, 0x000010, 0x001000, 0x050505});
    EXPECT_EQ(p.nearest(0x000000), 3u);    // 75 beats 256
    EXPECT_EQ(p.nearest(0x001000), 2u);    // exact
    Palette ties = make_palette_888({0x000010, 0x001000, 0x100000});
    EXPECT_EQ(ties.nearest(0x000000), 0u);
    Palette empty;
    EXPECT_EQ(empty.nearest(0x123456), 0u);
}

TEST(Palette, ConvertedIsCachedPerTarget) {
    Palette p = make_palette_888({0xFF0000, 0x00FF00});
    const uint8_t* a = p.converted(type_rgb565);
    EXPECT_EQ(p.cache_type(), type_rgb565);
    EXPECT_EQ(p.converted(type_rgb565), a);
    uint16_t v;
    std::memcpy(&v, a, 2);
    EXPECT_EQ(v, 0xF800);
    std::memcpy(&v, a + 2, 2);
    EXPECT_EQ(v, 0x07E0);
    const uint8_t* b = p.converted(type_rgba8888);
    EXPECT_EQ(p.cache_type(), type_rgba8888);
    uint32_t w;
    std::memcpy(&w, b + 4, 4);
    EXPECT_EQ(w, 0xFF00FF00u);
    Palette copy;
    copy = p;
    EXPECT_EQ(copy.cache_type(), 0);
    EXPECT_EQ(copy.count(), 2u);
}

TEST(Palette, DeviceEntry) {
    Palette x = make_palette_888({0x77112233});
    uint8_t out[4] = {9, 9, 9, 9};
    x.device_entry(out, 0);
    EXPECT_EQ(out[0], 0x11);
    EXPECT_EQ(out[1], 0x22);
    EXPECT_EQ(out[2], 0x33);
    EXPECT_EQ(out[3], 9);
    Palette a(type_rgba8888, 1);
    const uint32_t c = 0x77112233;
    std::memcpy(a.entries(), &c, 4);
    a.device_entry(out, 0);
    EXPECT_EQ(out[3], 0x77);
    Palette s(type_rgb565, 1);
    s.device_entry(out, 0);
    EXPECT_EQ(out[0] | out[1] | out[2] | out[3], 0);
}

TEST(PelFmt, PaletteConvertAndEncode) {
    Palette p = make_palette_888({0x000000, 0xFF0000});
    PelFmt borrowed(type_index8, &p);
    EXPECT_FALSE(borrowed.owns_palette());
    EXPECT_EQ(borrowed.convert(1, type_rgb565), 0xF800u);
    EXPECT_EQ(borrowed.convert(7, type_rgb565), 0u);  // past the palette
    EXPECT_EQ(borrowed.encode(0xF00000), 1u);
    PelFmt owned;
    owned = borrowed;
    EXPECT_TRUE(owned.owns_palette());
    EXPECT_NE(owned.palette(), &p);
    EXPECT_EQ(owned.convert(1, type_rgb565), 0xF800u);
    owned = PelFmt(type_rgb565);
    EXPECT_EQ(owned.palette(), nullptr);
}

}  // namespace
}  // namespace kolta::g

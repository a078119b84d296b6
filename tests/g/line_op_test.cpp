#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "g/image_helpers.h"
#include "g/op.h"
#include "kolta/exception.h"

namespace kolta::g {
namespace {

using testing::make_image;
using testing::raw;
using Pixels = std::set<std::pair<int32_t, int32_t>>;

// Counts the locks taken.
class CountingImage : public ImageRow {
public:
    void lock(Lock& l, const Rect* rect, int32_t mode) override {
        ImageRow::lock(l, rect, mode);
        ++locks;
    }
    int locks = 0;
};

Pixels set_pixels(Image& image) {
    Pixels out;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (raw(image, x, y) != 0) out.insert({x, y});
    return out;
}

Pixels row_pixels(int32_t y, std::initializer_list<int32_t> xs) {
    Pixels out;
    for (int32_t x : xs) out.insert({x, y});
    return out;
}

struct StraightCase {
    const char* name;
    bool vertical;
    int32_t x, y, length;
    uint32_t pattern;
    Rect clip;  // right 0: the whole image
    Pixels expected;
};

TEST(Lines, HorizontalAndVertical) {
    const StraightCase cases[] = {
        {"solid", false, 2, 3, 4, 0xFFFFFFFF, {}, row_pixels(3, {2, 3, 4, 5, 6})},
        {"dashed", false, 2, 3, 4, 0x55555555, {}, row_pixels(3, {2, 4, 6})},
        {"dash phase kept when clipped", false, 2, 3, 4, 0x55555555, {3, 0, 10, 8},
         row_pixels(3, {4, 6})},
        {"negative length", false, 5, 0, -3, 0xFFFFFFFF, {}, row_pixels(0, {2, 3, 4, 5})},
        {"row above the rectangle", false, 0, 1, 5, 0xFFFFFFFF, {0, 2, 10, 8}, {}},
        {"row below the rectangle", false, 0, 7, 5, 0xFFFFFFFF, {0, 2, 10, 7}, {}},
        {"clipped at both ends", false, -5, 1, 100, 0xFFFFFFFF, {},
         row_pixels(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"vertical in the last column", true, 7, -2, 10, 0xFFFFFFFF, {2, 3, 8, 8},
         {{7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}}},
        {"vertical dashed", true, 1, 0, 5, 0x5, {}, {{1, 0}, {1, 2}}},
        {"vertical upwards", true, 1, 5, -3, 0xFFFFFFFF, {}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"length 0", true, 4, 4, 0, 0xFFFFFFFF, {}, {{4, 4}}},
        {"outside the image", false, 20, 20, 3, 0xFFFFFFFF, {}, {}},
    };
    for (const auto& c : cases) {
        CountingImage image;
        image.reset(10, 8, PelFmt(type_rgb565));
        auto op = c.vertical ? std::unique_ptr<Op>(image.context().make_v_line(0xFFFF, c.x, c.y, c.length, c.pattern))
                             : std::unique_ptr<Op>(image.context().make_h_line(0xFFFF, c.x, c.y, c.length, c.pattern));
        op->dst_image = &image;
        op->dst_rect = c.clip.right ? &c.clip : nullptr;
        image.apply(*op);
        const int locks = image.locks;
        EXPECT_EQ(set_pixels(image), c.expected) << c.name;
        // A line that misses its rectangle takes no lock.
        EXPECT_EQ(locks, c.expected.empty() ? 0 : 1) << c.name;
    }
}

struct GeneralCase {
    const char* name;
    float x0, y0, x1, y1;
    Pixels expected;
};

TEST(Lines, General) {
    Pixels diagonal;
    for (int32_t i = 0; i < 10; ++i) diagonal.insert({i, i});
    const GeneralCase cases[] = {
        {"x-major slope one half", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"reversed ends", 4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {"y-major", 0, 0, 1, 2, {{0, 0}, {0, 1}, {1, 2}}},
        {"through the rectangle", -2, -2, 12, 12, diagonal},
        {"horizontal across", -5, 2, 20, 2, row_pixels(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"misses", -5, -5, -1, 20, {}},
        {"one point", 3, 3, 3, 3, {{3, 3}}},
        // The walk reaches column 5, one past the box of the end points.
        {"fractional ends", 0.5f, 0, 4.5f, 0, row_pixels(0, {0, 1, 2, 3, 4, 5})},
        {"not a number", 0, 0, std::nanf(""), 3, {}},
        // The clipped ends lie almost on one point: the slope overflows to a huge step.
        {"extreme slope", 1.57395e-38f, 2.19023e-11f, -2.30464e+23f, -1.78854e-11f, {{0, 0}}},
    };
    for (const auto& c : cases) {
        auto image = make_image(type_rgba8888, 10, 10);
        auto op = image->context().make_line(0xFFFFFFFF, c.x0, c.y0, c.x1, c.y1, 0);
        op->dst_image = image.get();
        image->apply(*op);
        EXPECT_EQ(set_pixels(*image), c.expected) << c.name;
    }
}

TEST(Lines, PixelSizes) {
    auto rgb = make_image(type_rgb888, 4, 1);
    auto op = rgb->context().make_h_line(0xAA123456, 0, 0, 3, 0xFFFFFFFF);
    op->dst_image = rgb.get();
    rgb->apply(*op);
    EXPECT_EQ(rgb->pixels()[0], 0x56);
    EXPECT_EQ(rgb->pixels()[1], 0x34);
    EXPECT_EQ(rgb->pixels()[2], 0x12);
    EXPECT_EQ(raw(*rgb, 3, 0), 0x123456u);
    auto wide = make_image(type_rgbx8888, 1, 3);
    auto v = wide->context().make_v_line(0xAA123456, 0, 0, 2, 0xFFFFFFFF);
    v->dst_image = wide.get();
    wide->apply(*v);
    EXPECT_EQ(raw(*wide, 0, 2), 0xAA123456u);
}

TEST(Lines, PaletteDestinationsAreRefused) {
    auto index = make_image(type_index8, 4, 4);
    auto op = index->context().make_line(1, 0, 0, 3, 3, 0);
    op->dst_image = index.get();
    EXPECT_THROW(index->apply(*op), kolta::Exception);
    auto h = index->context().make_h_line(1, 0, 0, 3, 0xFFFFFFFF);
    h->dst_image = index.get();
    EXPECT_THROW(index->apply(*h), kolta::Exception);
}

}  // namespace
}  // namespace kolta::g

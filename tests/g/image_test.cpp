#include "g/image.h"

#include <gtest/gtest.h>

#include <cstring>

#include "g/image_helpers.h"
#include "kolta/exception.h"

namespace kolta::g {
namespace {

using testing::all_pixels;
using testing::make_image;
using testing::put;
using testing::raw;

TEST(ImageRow, PitchAndLockOffsets) {
    auto image = make_image(type_rgb888, 3, 2);
    EXPECT_EQ(image->pitch(), 9);
    const Rect r{1, 1, 3, 2};
    Image::Lock l(image.get(), Image::lock_read_write);
    image->lock(l, &r, Image::lock_read_write);
    EXPECT_EQ(l.bits, image->pixels() + 12);
    EXPECT_EQ(l.pitch, 9);
    EXPECT_EQ(l.rect, r);
    Image::Lock whole(image.get(), Image::lock_read);
    image->lock(whole, nullptr, Image::lock_read);
    EXPECT_EQ(whole.rect, (Rect{0, 0, 3, 2}));
}

TEST(ImageRow, AllocationIsZeroFilled) {
    auto image = make_image(type_rgba8888, 7, 5);
    for (uint32_t v : all_pixels(*image)) EXPECT_EQ(v, 0u);
}

TEST(ImageRow, LockOutsideTheImageThrows) {
    auto image = make_image(type_rgb565, 4, 3);
    const Rect bad[] = {{-1, 0, 2, 2}, {0, 0, 5, 1}, {0, 2, 1, 4}, {2, 0, 1, 1}, {0, 2, 1, 1}};
    for (const Rect& r : bad) {
        Image::Lock l(image.get(), Image::lock_read);
        EXPECT_THROW(image->lock(l, &r, Image::lock_read), kolta::Exception);
        EXPECT_EQ(l.bits, nullptr);
    }
    EXPECT_THROW(image->pixel(4, 0), kolta::Exception);
    EXPECT_THROW(image->pixel(0, -1), kolta::Exception);
    const Rect empty{4, 3, 4, 3};
    Image::Lock l(image.get(), Image::lock_read);
    EXPECT_NO_THROW(image->lock(l, &empty, Image::lock_read));
}

TEST(ImageRow, ImpossibleSizesThrow) {
    ImageRow image;
    EXPECT_THROW(image.reset(-1, 4, PelFmt(type_rgb565)), kolta::Exception);
    EXPECT_THROW(image.reset(4, -1, PelFmt(type_rgb565)), kolta::Exception);
    EXPECT_THROW(image.reset(0x40000000, 1, PelFmt(type_rgba8888)), kolta::Exception);
    EXPECT_NO_THROW(image.reset(0, 0, PelFmt(type_rgb565)));
}

TEST(Image, PixelReadsNativeValues) {
    auto x = make_image(type_rgbx8888, 2, 1, {0xAB123456, 0});
    EXPECT_EQ(x->pixel(0, 0), 0x123456u);
    auto a = make_image(type_rgba8888, 1, 1, {0xAB123456});
    EXPECT_EQ(a->pixel(0, 0), 0xAB123456u);
    auto i = make_image(type_index8, 2, 1, {0, 0xC3});
    EXPECT_EQ(i->pixel(1, 0), 0xC3u);
    auto r = make_image(10, 1, 1, {0x1234});
    EXPECT_EQ(r->pixel(0, 0), 0u);
    auto s = make_image(type_rgb565, 1, 1, {0xF81F});
    EXPECT_EQ(s->pixel(0, 0), 0xF81Fu);
}

TEST(Image, ColourKeys) {
    auto image = make_image(type_rgb565, 2, 2);
    image->set_color_key_rgb(0x80FF00FF);
    EXPECT_TRUE(image->has_key());
    EXPECT_EQ(image->key_value(), 0xF81Fu);
    EXPECT_EQ(image->key_color(), 0x80FF00FFu);
    image->set_color_key(0xF81F);
    EXPECT_EQ(image->key_color(), 0x00FF00FFu);
    image->clear_color_key();
    EXPECT_FALSE(image->has_key());
    EXPECT_EQ(image->key_value(), 0xF81Fu);
}

TEST(Image, ColourKeyWithPalette) {
    Palette p(type_rgbx8888, 2);
    const uint32_t entries[2] = {0x000000, 0x00FF00};
    std::memcpy(p.entries(), entries, 8);
    ImageRow image;
    image.reset(2, 2, PelFmt(type_index8, &p));
    image.set_color_key_rgb(0x01FE01);
    EXPECT_EQ(image.key_value(), 1u);
    EXPECT_EQ(image.key_color(), 0x01FE01u);
    image.set_color_key(1);
    EXPECT_EQ(image.key_color(), 0x00FF00u);
}

struct OpaqueCase {
    int32_t type;
    uint32_t key;
    uint32_t pixel;  // the one pixel at (5, 7) that differs from the background
    uint32_t background;
    Rect expected;
};

TEST(Image, OpaqueBounds) {
    const Rect none{0, 0, 0, 0};
    const Rect one{5, 7, 6, 8};
    const OpaqueCase cases[] = {
        {type_rgb565, 0xF81F, 0xF81F, 0xF81F, none},
        {type_rgb565, 0xF81F, 0x0001, 0xF81F, one},
        {type_rgbx5551, 0x001F, 0x801F, 0x001F, none},   // differs only in the x bit
        {type_rgba5551, 0x001F, 0x801F, 0x001F, one},    // the alpha bit counts
        {type_rgbx4444, 0x0123, 0xF123, 0x0123, none},
        {type_rgbx8888, 0x123456, 0xFF123456, 0x00123456, none},
        {type_rgb888, 0x123456, 0x123457, 0x123456, one},
        {type_rgba8888, 0x01FF00FF, 0x01FF00FF, 0x00000000, one},  // alpha, not the key
        {type_rgba8888, 0x00000000, 0x00FFFFFF, 0x00000000, none},
        {type_index8, 3, 4, 3, one},
    };
    for (const auto& c : cases) {
        auto image = make_image(c.type, 9, 10);
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 9; ++x) put(*image, x, y, c.background);
        put(*image, 5, 7, c.pixel);
        image->set_color_key(c.key);
        EXPECT_EQ(image->opaque_bounds(), c.expected) << "type " << c.type;
        image->clear_color_key();  // the key value counts even without the flag
        EXPECT_EQ(image->opaque_bounds(), c.expected) << "type " << c.type;
    }
}

TEST(Image, OpaqueBoundsSpan) {
    auto image = make_image(type_rgba8888, 6, 5);
    put(*image, 1, 3, 0xFF000000);
    put(*image, 4, 1, 0x01000000);
    EXPECT_EQ(image->opaque_bounds(), (Rect{1, 1, 5, 4}));
}

TEST(ImageRow, CloneCopiesPixelsNotTheKey) {
    auto image = make_image(type_rgb565, 3, 2, {1, 2, 3, 4, 5, 6});
    std::unique_ptr<Image> copy = image->clone();
    EXPECT_EQ(copy->width(), 3);
    EXPECT_EQ(copy->height(), 2);
    EXPECT_EQ(copy->format().type(), type_rgb565);
    EXPECT_FALSE(copy->has_key());
    EXPECT_EQ(all_pixels(*copy), all_pixels(*image));
}

TEST(ImageRow, KeyedCloneHoldsZeroUnderKeyPixels) {
    auto image = make_image(type_rgb565, 3, 1, {7, 0xF81F, 9});
    image->set_color_key(0xF81F);
    std::unique_ptr<Image> copy = image->clone();
    EXPECT_EQ(all_pixels(*copy), (std::vector<uint32_t>{7, 0, 9}));
    EXPECT_FALSE(copy->has_key());
}

TEST(ImageRow, ReleaseClearsTheKey) {
    auto image = make_image(type_rgb565, 2, 2);
    image->set_color_key(5);
    image->reset(3, 3, PelFmt(type_rgb565));
    EXPECT_FALSE(image->has_key());
    EXPECT_EQ(image->bounds(), (Rect{0, 0, 3, 3}));
}

}  // namespace
}  // namespace kolta::g

#include "g/resample.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "g/image_helpers.h"
#include "g/resample_collectors.h"
#include "kolta/crt_rand.h"
#include "kolta/exception.h"

namespace kolta::g {
namespace {

using testing::all_pixels;
using testing::make_image;
using testing::put;
using testing::raw;

std::vector<uint32_t> red_row(Image& image, int32_t y) {
    std::vector<uint32_t> out;
    for (int32_t x = 0; x < image.width(); ++x) out.push_back((raw(image, x, y) >> 16) & 0xFF);
    return out;
}

TEST(Resample, SameSizeOntoItselfChangesNothing) {
    auto image = make_image(type_rgb565, 2, 2, {1, 2, 3, 4});
    image->set_color_key(3);
    image->resample(*image, 2, 2, wrap);
    EXPECT_EQ(all_pixels(*image), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(image->has_key());
}

TEST(Resample, SameSizeCopiesWithTheKey) {
    auto src = make_image(type_rgb565, 2, 2, {1, 0xF81F, 3, 0xF81F});
    src->set_color_key_rgb(0x80FF00FF);
    ImageRow dst;
    dst.resample(*src, 2, 2, clamp);
    EXPECT_EQ(all_pixels(dst), all_pixels(*src));
    EXPECT_TRUE(dst.has_key());
    EXPECT_EQ(dst.key_value(), 0xF81Fu);
    EXPECT_EQ(dst.key_color(), 0x80FF00FFu);
    auto plain = make_image(type_rgba8888, 1, 2, {5, 6});
    ImageRow dst2;
    dst2.resample(*plain, 1, 2, point);
    EXPECT_EQ(all_pixels(dst2), (std::vector<uint32_t>{5, 6}));
    EXPECT_FALSE(dst2.has_key());
}

TEST(Resample, SameSizeKeyedPaletteImage) {
    Palette p(type_rgb565, 4);
    ImageRow src;
    src.reset(2, 1, PelFmt(type_index8, &p));
    put(src, 0, 0, 2);
    put(src, 1, 0, 3);
    src.set_color_key(3);
    ImageRow dst;
    dst.resample(src, 2, 1, wrap);
    EXPECT_EQ(all_pixels(dst), (std::vector<uint32_t>{2, 3}));
    ASSERT_NE(dst.format().palette(), nullptr);
    EXPECT_EQ(dst.format().palette()->count(), 4u);
}

TEST(Resample, OntoItselfEqualsIntoAnother) {
    kolta::crt_srand(7);
    for (uint32_t mode : {clamp, wrap_x, wrap_y, wrap, point}) {
        auto a = make_image(type_rgb888, 5, 3);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x) put(*a, x, y, uint32_t(kolta::crt_rand()) * 977u);
        auto b = a->clone();
        ImageRow other;
        other.resample(*b, 3, 7, mode);
        a->resample(*a, 3, 7, mode);
        EXPECT_EQ(all_pixels(*a), all_pixels(other)) << mode;
    }
}

TEST(Resample, KeyedOntoItselfKeepsKeyPixelsOut) {
    // 4 x 2 halved: the left block is all key, the right block has one key pixel.
    auto image = make_image(type_rgb565, 4, 2, {0xF81F, 0xF81F, 0x0010, 0xF81F,
                                                0xF81F, 0xF81F, 0x0010, 0x0004});
    image->set_color_key(0xF81F);
    image->resample(*image, 2, 1, clamp);
    EXPECT_EQ(all_pixels(*image), (std::vector<uint32_t>{0xF81F, 0x000C}));
}

TEST(Resample, KeyedRgba8888KeyAlphaUnderWrap) {
    // The key has alpha 0x10. Under wrap the pixels left out are those equal to the key
    // with alpha 255; under the other area modes exactly those equal to the key.
    const uint32_t key = 0x10000080, key_opaque = 0xFF000080;
    for (uint32_t mode : {clamp, wrap_x, wrap_y, wrap}) {
        auto image = make_image(type_rgba8888, 2, 2, {key, key_opaque, 0xFF000010, 0xFF000010});
        image->set_color_key(key);
        ImageRow dst;
        dst.resample(*image, 1, 1, mode);
        // Averages of the blue channel: without the key pixel (128 + 16 + 16) / 3 = 53,
        // without the opaque key pixel (128 + 16 + 16) / 3 = 53 too; alpha tells them apart.
        const uint32_t expected = mode == wrap ? ((0x10 + 0xFF + 0xFF) / 3u) << 24 | 53u
                                               : 0xFF000000u | 53u;
        EXPECT_EQ(raw(dst, 0, 0), expected) << mode;
    }
}

TEST(Resample, HalvingAveragesRawFields) {
    kolta::crt_srand(3);
    auto src = make_image(type_rgb565, 256, 256);
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x) put(*src, x, y, uint32_t(kolta::crt_rand()) & 0xFFFF);
    for (uint32_t mode : {clamp, wrap_x, wrap_y, wrap}) {
        ImageRow dst;
        dst.resample(*src, 128, 128, mode);
        for (int32_t y = 0; y < 128; y += 17)
            for (int32_t x = 0; x < 128; x += 13) {
                uint32_t r = 0, g = 0, b = 0;
                for (int32_t dy = 0; dy < 2; ++dy)
                    for (int32_t dx = 0; dx < 2; ++dx) {
                        const uint32_t p = raw(*src, 2 * x + dx, 2 * y + dy);
                        r += p >> 11;
                        g += (p >> 5) & 63;
                        b += p & 31;
                    }
                EXPECT_EQ(raw(dst, x, y), ((r / 4) << 11) | ((g / 4) << 5) | (b / 4)) << x << "," << y;
            }
    }
}

TEST(Resample, KeyedHalving) {
    auto src = make_image(type_rgb888, 4, 2, {0x000010, 0x000020, 7, 7,
                                              7, 7, 7, 7});
    src->set_color_key(7);
    ImageRow dst;
    dst.resample(*src, 2, 1, wrap);
    EXPECT_EQ(all_pixels(dst), (std::vector<uint32_t>{0x000018, 7}));
}

TEST(Resample, GeneralPathMeansGridSamples) {
    auto src = make_image(type_rgb888, 3, 1, {0x000000, 0x640000, 0xC80000});
    ImageRow dst;
    dst.resample(*src, 2, 1, wrap);
    EXPECT_EQ(red_row(dst, 0), (std::vector<uint32_t>{50, 175}));
    auto two_rows = make_image(type_rgb888, 3, 2, {0x000000, 0x640000, 0xC80000,
                                                   0x000000, 0x640000, 0xC80000});
    for (uint32_t mode : {clamp, wrap_x, wrap_y, wrap}) {
        ImageRow d;
        d.resample(*two_rows, 2, 1, mode);
        EXPECT_EQ(red_row(d, 0), (std::vector<uint32_t>{50, 175})) << mode;
    }
}

TEST(Resample, EnlargingSpreadsByMode) {
    auto src = make_image(type_rgb888, 2, 2, {0x000000, 0x640000, 0xC80000, 0x280000});
    struct Case {
        uint32_t mode;
        std::vector<uint32_t> first_row;
    } cases[] = {
        {clamp, {0, 25, 50, 75}},
        {wrap_y, {0, 25, 50, 75}},
        {wrap, {0, 50, 100, 50}},
        {wrap_x, {0, 50, 100, 50}},
    };
    for (const auto& c : cases) {
        ImageRow dst;
        dst.resample(*src, 4, 4, c.mode);
        EXPECT_EQ(red_row(dst, 0), c.first_row) << c.mode;
    }
}

TEST(Resample, PlainMeansOfBlocks) {
    auto src = make_image(type_rgb888, 4, 4);
    put(*src, 0, 0, 0xFF0000);
    put(*src, 1, 0, 0xFF0000);
    put(*src, 0, 1, 0xFF0000);
    ImageRow dst;
    dst.resample(*src, 2, 2, clamp);
    EXPECT_EQ(raw(dst, 0, 0), 0xBF0000u);
    auto alpha = make_image(type_rgba8888, 2, 2, {0xFFFF0000, 0xFF00FF00, 0x000000FF, 0x00FFFFFF});
    ImageRow one;
    one.resample(*alpha, 1, 1, wrap);
    EXPECT_EQ(raw(one, 0, 0), 0x7F7F7F7Fu);
    auto bits = make_image(type_rgba5551, 2, 2, {0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF});
    ImageRow b;
    b.resample(*bits, 1, 1, clamp);
    EXPECT_EQ(raw(b, 0, 0), 0x7FFFu);
}

TEST(Resample, ClampedHalvingStaysInside) {
    auto src = make_image(type_rgb888, 4, 1, {0x000010, 0x000030, 0x000050, 0x000070});
    ImageRow dst;
    dst.resample(*src, 2, 1, clamp);
    EXPECT_EQ(all_pixels(dst), (std::vector<uint32_t>{0x20, 0x60}));
}

TEST(Resample, OnePixelSourceUsesTheEdgePixel) {
    for (uint32_t mode : {clamp, wrap_x, wrap_y, wrap}) {
        auto src = make_image(type_rgb565, 1, 1, {0x1234});
        ImageRow dst;
        dst.resample(*src, 3, 2, mode);
        for (uint32_t v : all_pixels(dst)) EXPECT_EQ(v, 0x1234u) << mode;
        auto column = make_image(type_rgb888, 1, 3, {0x10, 0x20, 0x30});
        ImageRow d2;
        d2.resample(*column, 2, 3 * 2, mode);
        EXPECT_EQ(raw(d2, 0, 0), 0x10u) << mode;
        EXPECT_EQ(raw(d2, 1, 0), 0x10u) << mode;
    }
}

TEST(Resample, PaletteIndicesArePointSampled) {
    Palette p(type_rgb565, 256);
    ImageRow src;
    src.reset(4, 1, PelFmt(type_index8, &p));
    for (int32_t x = 0; x < 4; ++x) put(src, x, 0, uint32_t(10 + x));
    src.set_color_key(11);
    ImageRow dst;
    dst.resample(src, 2, 1, wrap);
    EXPECT_EQ(all_pixels(dst), (std::vector<uint32_t>{11, 13}));
}

TEST(Resample, PointModeCopiesKeyPixels) {
    auto src = make_image(type_rgb565, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    src->set_color_key(6);
    ImageRow dst;
    dst.resample(*src, 2, 1, point);
    EXPECT_EQ(all_pixels(dst), (std::vector<uint32_t>{6, 8}));
}

TEST(Resample, UnknownModesAndFormatsWriteZeros) {
    for (uint32_t mode : {5u, 0xFFFFFFFFu}) {
        auto src = make_image(type_rgb565, 2, 2, {1, 2, 3, 4});
        ImageRow dst;
        dst.resample(*src, 3, 3, mode);
        EXPECT_EQ(dst.width(), 3);
        EXPECT_EQ(dst.format().type(), type_rgb565);
        for (uint32_t v : all_pixels(dst)) EXPECT_EQ(v, 0u);
    }
    for (int32_t type : {0, 10}) {
        auto src = make_image(type, 2, 2, {1, 2, 3, 4});
        ImageRow dst;
        dst.resample(*src, 1, 1, wrap);
        EXPECT_EQ(raw(dst, 0, 0), 0u);
    }
}

TEST(Resample, ImpossibleSizesThrow) {
    auto src = make_image(type_rgb565, 2, 2);
    ImageRow dst;
    EXPECT_THROW(dst.resample(*src, 0, 2, wrap), kolta::Exception);
    EXPECT_THROW(dst.resample(*src, 2, -1, wrap), kolta::Exception);
    EXPECT_THROW(dst.resample(*src, 32768, 1, wrap), kolta::Exception);
    auto empty = make_image(type_rgb565, 0, 0);
    EXPECT_THROW(dst.resample(*empty, 1, 1, wrap), kolta::Exception);
    auto wide = make_image(type_index8, 32768, 1);
    EXPECT_THROW(dst.resample(*wide, 2, 1, point), kolta::Exception);
}

// An image whose rows are followed by guard bytes.
class PaddedImage : public Image {
public:
    static constexpr int32_t pad = 5;
    std::unique_ptr<Image> clone() override { return nullptr; }
    void allocate() override {
        pitch_ = pixel_size(format_.type()) * width_ + pad;
        memory_.assign(size_t(pitch_) * height_, 0xEE);
    }
    void release() override { memory_.clear(); }
    void lock(Lock& l, const Rect* rect, int32_t mode) override {
        const Rect r = checked_lock_rect(rect);
        l.rect = r;
        l.pitch = pitch_;
        l.bits = memory_.data() + size_t(r.top) * pitch_ + size_t(r.left) * pixel_size(format_.type());
    }
    void unlock(Lock&) override {}
    bool guards_intact() const {
        const int32_t row = pitch_ - pad;
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t i = row; i < pitch_; ++i)
                if (memory_[size_t(y) * pitch_ + i] != 0xEE) return false;
        return true;
    }

    int32_t pitch_ = 0;
    std::vector<uint8_t> memory_;
};

TEST(Resample, SpareBytesBetweenRowsAreLeftAlone) {
    for (uint32_t mode : {0u, 1u, 4u, 7u}) {
        PaddedImage src;
        src.reset(5, 4, PelFmt(type_rgb888));
        src.fill(0x123456);
        PaddedImage dst;
        dst.resample(src, 3, 3, mode);
        EXPECT_TRUE(dst.guards_intact()) << mode;
        EXPECT_TRUE(src.guards_intact()) << mode;
        if (mode <= wrap) {
            EXPECT_EQ(raw(dst, 2, 2), 0x123456u) << mode;
        }
    }
}

// The area resampling written out pixel by pixel as the definition reads: each
// destination pixel's footprint found by division, its samples fed to a collector.
template <class F, class C>
std::vector<uint32_t> area_by_definition(const std::vector<uint32_t>& source, int32_t sw, int32_t sh, int32_t dw,
                                         int32_t dh, uint32_t mode, C& collector) {
    const bool wraps_x = mode == wrap_x || mode == wrap, wraps_y = mode == wrap_y || mode == wrap;
    const int32_t step_x = (sw << 16) / dw, step_y = (sh << 16) / dh;
    const bool integer_path = (step_x & 0xFFFF) == 0 && (step_y & 0xFFFF) == 0 && sw >= 2 && sh >= 2;
    const int32_t extent_x = integer_path || wraps_x ? sw : step_x <= 65536 ? sw - 1 : sw;
    const int32_t extent_y = integer_path || wraps_y ? sh : step_y <= 65536 ? sh - 1 : sh;
    const auto boundary = [](int64_t k, int32_t extent, int32_t size) {
        return int32_t(((int64_t(extent) << 16) * k) / size);
    };
    const auto pixel = [&](int32_t c, int32_t r) { return source[size_t(r) * size_t(sw) + size_t(c)]; };
    const auto partner = [](int32_t n, int32_t size, bool wraps) { return n < size ? n : wraps ? n - size : size - 1; };
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < dh; ++i) {
        const int32_t y0 = boundary(i, extent_y, dh), y1 = boundary(i + 1, extent_y, dh);
        for (int32_t j = 0; j < dw; ++j) {
            const int32_t x0 = boundary(j, extent_x, dw), x1 = boundary(j + 1, extent_x, dw);
            if (integer_path) {
                for (int32_t r = y0 >> 16; r < (y1 >> 16); ++r)
                    for (int32_t c = x0 >> 16; c < (x1 >> 16); ++c) collector.add(pixel(c, r));
            } else {
                const int32_t cx = x0 >> 16, cy = y0 >> 16, fx = x0 & 0xFFFF, fy = y0 & 0xFFFF;
                const int32_t right = partner(cx + 1, sw, wraps_x), below = partner(cy + 1, sh, wraps_y);
                collector.add_bilerp(pixel(cx, cy), pixel(right, cy), pixel(cx, below), pixel(right, below),
                                     uint32_t(fx), uint32_t(fy));
                for (int32_t c = cx + 1; c <= (x1 - 1) >> 16; ++c)
                    collector.add_lerp(pixel(c, cy), pixel(c, below), uint32_t(fy));
                for (int32_t r = cy + 1; r <= (y1 - 1) >> 16; ++r) {
                    collector.add_lerp(pixel(cx, r), pixel(right, r), uint32_t(fx));
                    for (int32_t c = cx + 1; c <= (x1 - 1) >> 16; ++c) collector.add(pixel(c, r));
                }
            }
            out.push_back(collector.average());
        }
    }
    return out;
}

// Plain and keyed area resampling give the averages of the definition bit for bit, for
// sizes up and down, whole and odd ratios, one-pixel sides and every area mode.
template <class F>
void expect_area_as_defined(uint32_t seed) {
    const std::pair<int32_t, int32_t> sources[] = {{1, 1}, {1, 5}, {3, 7}, {16, 9}, {37, 23}, {64, 64}};
    const std::pair<int32_t, int32_t> targets[] = {{1, 1}, {2, 3}, {5, 4}, {8, 8}, {13, 29}, {32, 32}, {50, 11}, {100, 70}};
    kolta::crt_srand(seed);
    const uint32_t mask = F::bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * F::bytes)) - 1;
    for (const auto& [sw, sh] : sources) {
        std::vector<uint32_t> values;
        for (int32_t i = 0; i < sw * sh; ++i)
            values.push_back(((uint32_t(kolta::crt_rand()) << 17) ^ (uint32_t(kolta::crt_rand()) << 4) ^
                              uint32_t(kolta::crt_rand())) & mask);
        // A key that a few pixels have.
        const uint32_t key = values[values.size() / 2];
        auto src = make_image(F::code, sw, sh);
        for (int32_t i = 0; i < sw * sh; ++i) put(*src, i % sw, i / sw, values[size_t(i)]);
        for (const auto& [dw, dh] : targets) {
            if (dw == sw && dh == sh) continue;
            for (uint32_t mode : {clamp, wrap_x, wrap_y, wrap}) {
                Collector<F, false> plain;
                ImageRow dst;
                dst.resample(*src, dw, dh, mode);
                ASSERT_EQ(all_pixels(dst), (area_by_definition<F>(values, sw, sh, dw, dh, mode, plain)))
                    << F::code << " " << sw << "x" << sh << " -> " << dw << "x" << dh << " mode " << mode;
                src->set_color_key(key);
                uint32_t k = key;
                if (F::code == type_rgba8888 && mode == wrap) k |= 0xFF000000u;
                Collector<F, true> keyed(k);
                ImageRow keyed_dst;
                keyed_dst.resample(*src, dw, dh, mode);
                ASSERT_EQ(all_pixels(keyed_dst), (area_by_definition<F>(values, sw, sh, dw, dh, mode, keyed)))
                    << "keyed " << F::code << " " << sw << "x" << sh << " -> " << dw << "x" << dh << " mode " << mode;
                src->clear_color_key();
            }
        }
    }
}

TEST(Resample, AreaAveragesMatchTheDefinition) {
    expect_area_as_defined<Rgba8888>(1);
    expect_area_as_defined<Rgb565>(2);
    expect_area_as_defined<Rgb888>(3);
    expect_area_as_defined<Rgbx5551>(4);
    expect_area_as_defined<Rgba4444>(5);
}

struct BilerpCase {
    const char* name;
    uint32_t tl, tr, bl, br, fx, fy;
    uint32_t count;   // samples taken (0 or 1)
    uint32_t result;  // average
};

TEST(Collector, KeyedBilerpMovesWeightToPartners) {
    const uint32_t K = 0x00FF;  // blue 31 in Rgb565 stands for the key here
    const BilerpCase cases[] = {
        {"no keys", 0x0000, 0x0010, 0x0000, 0x0010, 32768, 0, 1, 0x0008},
        {"corner on key", K, 0x0010, 0x0000, 0x0000, 0, 0, 1, 0x0010},
        {"right partner key", 0x0010, K, 0x0000, 0x0000, 32768, 0, 1, 0x0010},
        {"top pair keys", K, K, 0x0004, 0x0004, 0, 0, 1, 0x0004},
        {"bottom pair keys", 0x0006, 0x0006, K, K, 0, 65535, 1, 0x0006},
        {"all keys", K, K, K, K, 100, 100, 0, K},
        {"bottom left key", 0x0000, 0x0000, K, 0x0010, 0, 65536 / 2, 1, 0x0008},
    };
    for (const auto& c : cases) {
        RGBCollectorVoid<Rgb565> collector(K);
        collector.add_bilerp(c.tl, c.tr, c.bl, c.br, c.fx, c.fy);
        EXPECT_EQ(collector.count(), c.count) << c.name;
        EXPECT_EQ(collector.average(), c.result) << c.name;
        EXPECT_EQ(collector.count(), 0u) << c.name;
    }
}

// The average divides by the count through a reciprocal below 256 samples: the largest
// sums of every count up to past that bound, and sums just below each multiple, give the
// quotient of a true division.
TEST(Collector, AveragesDivideExactlyForEveryCount) {
    for (uint32_t count = 1; count <= 300; ++count) {
        for (const uint32_t value : {0xFFFFFFFFu, 0xFF808001u, 0x01020304u}) {
            RGBACollector<Rgba8888> collector;
            // One lerp a hair below the full value, then plain adds: sums that are not
            // whole multiples of 65536.
            collector.add_lerp(value, 0, 1);
            for (uint32_t i = 1; i < count; ++i) collector.add(value);
            uint32_t expected = 0;
            for (int shift : {0, 8, 16, 24}) {
                const uint64_t channel = (value >> shift) & 0xFF;
                const uint64_t sum = (channel << 16) * count - channel;
                expected |= uint32_t((sum / count) >> 16) << shift;
            }
            ASSERT_EQ(collector.average(), expected) << count << " " << value;
        }
    }
}

TEST(Collector, KeyedLerpAndAdd) {
    RGBCollectorVoid<Rgbx5551> collector(0x801F);  // the x bit of the key does not count
    collector.add(0x001F);
    EXPECT_EQ(collector.count(), 0u);
    collector.add_lerp(0x001F, 0x0004, 0);
    collector.add_lerp(0x0008, 0x001F, 65535);
    collector.add_lerp(0x001F, 0x801F, 100);
    EXPECT_EQ(collector.count(), 2u);
    EXPECT_EQ(collector.average(), 0x0006u);
    RGBCollector<Rgb565> plain;
    plain.add(0xFFFF);
    plain.add_lerp(0x0000, 0xFFFF, 32768);
    EXPECT_EQ(plain.average(), ((31u * 3 / 4) << 11) | ((63u * 3 / 4) << 5) | (31u * 3 / 4));
}

}  // namespace
}  // namespace kolta::g

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "g/image_helpers.h"
#include "g/op.h"
#include "kolta/exception.h"

namespace kolta::g {
namespace {

using testing::all_pixels;
using testing::make_image;
using testing::put;
using testing::raw;

// One source pixel copied onto one destination pixel that held `before`.
uint32_t copy_one(int32_t dst_type, uint32_t before, int32_t src_type, uint32_t value) {
    auto dst = make_image(dst_type, 1, 1, {before});
    auto src = make_image(src_type, 1, 1, {value});
    dst->assign(0, 0, src.get());
    return raw(*dst, 0, 0);
}

struct CopyCase {
    int32_t dst_type;
    uint32_t before;
    int32_t src_type;
    uint32_t value;
    uint32_t expected;
};

TEST(Assign, CopyTableExamples) {
    const CopyCase cases[] = {
        {type_rgbx8888, 0xAB000000, type_rgb565, 0x07E0, 0xAB00FF00},      // x byte kept
        {type_rgbx8888, 0, type_rgba8888, 0x80FF8040, 0x80FF8040},         // alpha into x byte
        {type_rgba8888, 0, type_rgbx8888, 0xABFF8040, 0xFFFF8040},         // alpha 255
        {type_rgba5551, 0, type_rgb888, 0x302010, 0x9882},
        {type_rgba5551, 0, type_rgba4444, 0x8F00, 0xFC00},
        {type_rgba4444, 0, type_rgba8888, 0x80FF8040, 0x8F84},
        {type_rgb565, 0, type_rgba4444, 0x1234, 0x21A8},
        {type_rgb888, 0, type_rgbx4444, 0x0123, 0x112233},
        {type_rgb565, 0, type_rgb888, 0x808080, 0x8410},
        {type_rgba4444, 0, type_rgb565, 0xF81F, 0xFF0F},
        {type_rgbx4444, 0xA000, type_rgb565, 0xF81F, 0xAF0F},
        {type_rgbx5551, 0, type_rgba5551, 0xFFFF, 0x7FFF},
        {type_rgb565, 0, type_rgbx5551, 0x3DEF, 0x7BCF},
        {type_rgbx5551, 0, type_rgbx5551, 0xFC01, 0xFC01},                 // x bit copied
        {type_rgb888, 0, type_rgba8888, 0xFF123456, 0x123456},
        {type_rgbx8888, 0x77000000, type_rgb888, 0x123456, 0x77123456},
        {type_rgba8888, 0, type_rgb888, 0x123456, 0xFF123456},
        {type_rgba8888, 0, type_rgba5551, 0x7C00, 0x00FF0000},
        {type_rgb565, 0, type_rgb565, 0x1234, 0x1234},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copy_one(c.dst_type, c.before, c.src_type, c.value), c.expected)
            << c.src_type << " -> " << c.dst_type << " of " << std::hex << c.value;
}

TEST(Assign, EveryPairMatchesThePixelConversion) {
    const uint32_t samples[] = {0x00000000, 0xFFFFFFFF, 0x80FF8040, 0x12345678, 0x0000F81F, 0x00008421};
    for (int32_t d = 1; d <= 8; ++d)
        for (int32_t s = 1; s <= 8; ++s)
            for (uint32_t sample : samples) {
                const int32_t size = pixel_size(s);
                const uint32_t value = size == 4 ? sample : sample & ((1u << (8 * size)) - 1);
                const bool whole = d == s || (d == type_rgbx8888 && s == type_rgba8888);
                const uint32_t expected = whole ? value : PelFmt(s).convert(value, d);
                EXPECT_EQ(copy_one(d, 0, s, value), expected) << s << " -> " << d << " of " << std::hex << value;
            }
}

TEST(Assign, KeyedCopySkipsKeyPixels) {
    // Key red 128, green 255, blue 64; the x byte of the source does not count.
    auto src = make_image(type_rgbx8888, 3, 1, {0x5A80FF40, 0x00FF8040, 0x0080FF41});
    src->set_color_key(0x0080FF40);
    auto dst = make_image(type_rgba4444, 3, 1, {0x1111, 0x1111, 0x1111});
    dst->assign(0, 0, src.get());
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{0x1111, 0xFF84, 0xF8F4}));
}

TEST(Assign, KeyedCopyComparesSignificantBits) {
    auto x = make_image(type_rgbx5551, 3, 1, {0xFC00, 0x7C01, 0xFC01});
    x->set_color_key(0x7C00);
    auto dst = make_image(type_rgbx5551, 3, 1, {0x1111, 0x1111, 0x1111});
    dst->assign(0, 0, x.get());
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{0x1111, 0x7C01, 0xFC01}));
    auto a = make_image(type_rgba5551, 1, 1, {0xFC00});
    a->set_color_key(0x7C00);
    auto dst2 = make_image(type_rgba5551, 1, 1, {0x1111});
    dst2->assign(0, 0, a.get());
    EXPECT_EQ(raw(*dst2, 0, 0), 0xFC00u);
    auto all_key = make_image(type_rgb888, 2, 2, {5, 5, 5, 5});
    all_key->set_color_key(5);
    auto dst3 = make_image(type_rgb565, 2, 2, {1, 2, 3, 4});
    dst3->assign(0, 0, all_key.get());
    EXPECT_EQ(all_pixels(*dst3), (std::vector<uint32_t>{1, 2, 3, 4}));
}

class PaletteCopy : public ::testing::Test {
protected:
    void SetUp() override {
        palette = Palette(type_rgbx8888, 4);
        const uint32_t entries[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
        std::memcpy(palette.entries(), entries, sizeof entries);
        src.reset(4, 1, PelFmt(type_index8, &palette));
        for (int32_t i = 0; i < 4; ++i) put(src, i, 0, uint32_t(3 - i));
    }
    Palette palette;
    ImageRow src;
};

TEST_F(PaletteCopy, IntoRgb565WritesConvertedEntries) {
    auto dst = make_image(type_rgb565, 4, 1);
    dst->assign(0, 0, &src);
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{0x001F, 0x07E0, 0xF800, 0x0000}));
}

TEST_F(PaletteCopy, IntoIndex8CopiesIndices) {
    ImageRow dst;
    dst.reset(4, 1, PelFmt(type_index8));
    dst.assign(0, 0, &src);
    EXPECT_EQ(all_pixels(dst), (std::vector<uint32_t>{3, 2, 1, 0}));
}

TEST_F(PaletteCopy, KeyThreeSkippedByBoth) {
    src.set_color_key(3);
    auto dst = make_image(type_rgb565, 4, 1, {9, 9, 9, 9});
    dst->assign(0, 0, &src);
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{9, 0x07E0, 0xF800, 0x0000}));
    auto idx = make_image(type_index8, 4, 1, {9, 9, 9, 9});
    idx->assign(0, 0, &src);
    EXPECT_EQ(all_pixels(*idx), (std::vector<uint32_t>{9, 2, 1, 0}));
}

TEST_F(PaletteCopy, Key259ComparedWholeOrByLowByte) {
    src.set_color_key(259);
    auto dst = make_image(type_rgb565, 4, 1, {9, 9, 9, 9});
    dst->assign(0, 0, &src);
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{0x001F, 0x07E0, 0xF800, 0x0000}));
    auto idx = make_image(type_index8, 4, 1, {9, 9, 9, 9});
    idx->assign(0, 0, &src);
    EXPECT_EQ(all_pixels(*idx), (std::vector<uint32_t>{9, 2, 1, 0}));
}

TEST(Assign, UnsupportedFormats) {
    auto index = make_image(type_index8, 2, 1, {1, 2});
    for (int32_t d = 1; d <= 8; ++d) {
        auto dst = make_image(d, 2, 1);
        try {
            dst->assign(0, 0, index.get());
            FAIL() << "no exception for " << d;
        } catch (const kolta::Exception& e) {
            EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
        }
        EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{0, 0}));
    }
    auto reserved = make_image(10, 1, 1, {1});
    auto dst = make_image(type_rgbx8888, 1, 1);
    EXPECT_THROW(dst->assign(0, 0, reserved.get()), kolta::Exception);
    auto rgb = make_image(type_rgb565, 2, 1, {7, 7});
    auto idx = make_image(type_index8, 2, 1, {1, 1});
    idx->assign(0, 0, rgb.get());
    EXPECT_EQ(all_pixels(*idx), (std::vector<uint32_t>{1, 1}));
    auto code11 = make_image(11, 1, 1, {4});
    EXPECT_NO_THROW(code11->assign(0, 0, rgb.get()));
    EXPECT_EQ(raw(*code11, 0, 0), 4u);
    auto none = make_image(type_none, 1, 1);
    EXPECT_NO_THROW(none->assign(0, 0, rgb.get()));
    EXPECT_NO_THROW(rgb->assign(0, 0, none.get()));
}

// Counts the locks taken and released.
class CountingImage : public ImageRow {
public:
    void lock(Lock& lock, const Rect* rect, int32_t mode) override {
        ImageRow::lock(lock, rect, mode);
        ++locks;
    }
    void unlock(Lock& lock) override {
        ImageRow::unlock(lock);
        ++unlocks;
    }
    int locks = 0, unlocks = 0;
};

TEST(Assign, EmptySourceRectangleStillLocksBoth) {
    CountingImage src, dst;
    src.reset(3, 3, PelFmt(type_rgb565));
    dst.reset(3, 3, PelFmt(type_rgbx8888));
    src.fill(0xFFFF);
    src.locks = src.unlocks = 0;
    const Rect empty{1, 1, 1, 3};
    dst.assign(0, 0, &src, &empty);
    EXPECT_EQ(src.locks, 1);
    EXPECT_EQ(src.unlocks, 1);
    EXPECT_EQ(dst.locks, 1);
    EXPECT_EQ(dst.unlocks, 1);
    for (uint32_t v : all_pixels(dst)) EXPECT_EQ(v, 0u);
}

// A device-like image whose lock fails.
class FailingImage : public ImageRow {
public:
    void lock(Lock&, const Rect*, int32_t) override { throw kolta::Exception("device lost"); }
};

TEST(Assign, AFailingSourceLockReleasesTheDestination) {
    FailingImage src;
    src.reset(2, 2, PelFmt(type_rgb565));
    CountingImage dst;
    dst.reset(2, 2, PelFmt(type_rgb565));
    EXPECT_THROW(dst.assign(0, 0, &src), kolta::Exception);
    EXPECT_EQ(dst.locks, 1);
    EXPECT_EQ(dst.unlocks, 1);
}

TEST(Assign, TransfersAreClippedToBothImages) {
    auto src = make_image(type_rgb565, 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    auto dst = make_image(type_rgb565, 2, 2);
    dst->assign(-1, -1, src.get());
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{5, 6, 8, 9}));
    auto dst2 = make_image(type_rgb565, 3, 3);
    dst2->assign(2, 1, src.get());
    EXPECT_EQ(all_pixels(*dst2), (std::vector<uint32_t>{0, 0, 0, 0, 0, 1, 0, 0, 4}));
    auto dst3 = make_image(type_rgb565, 3, 3);
    const Rect beyond{-2, 1, 10, 2};  // reaches outside the source on both sides
    dst3->assign(0, 0, src.get(), &beyond);
    EXPECT_EQ(all_pixels(*dst3), (std::vector<uint32_t>{0, 0, 4, 0, 0, 0, 0, 0, 0}));
    auto dst4 = make_image(type_rgb565, 3, 3);
    dst4->assign(0x7FFFFFF0, 0x7FFFFFF0, src.get());
    dst4->assign(-0x7FFFFFF0, 0, src.get());
    const Rect huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    dst4->assign(0, 0, src.get(), &huge);
    for (uint32_t v : all_pixels(*dst4)) EXPECT_EQ(v, 0u);
}

TEST(Assign, DispatchReachesThePairWorker) {
    auto src = make_image(type_rgb565, 1, 1, {0x0841});
    auto dst = make_image(type_rgbx8888, 1, 1);
    auto op = dst->context().make_assign();
    const Rect at{0, 0, 1, 1};
    dst->apply_binary(&at, src.get(), nullptr, *op);
    EXPECT_EQ(raw(*dst, 0, 0), 0x00080808u);
}

}  // namespace
}  // namespace kolta::g

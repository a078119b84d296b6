#include <gtest/gtest.h>

#include <vector>

#include "g/op_helpers.h"
#include "kolta/crt_rand.h"
#include "kolta/exception.h"

namespace kolta::g {
namespace {

using testing::all_pixels;
using testing::apply_one;
using testing::make_image;
using testing::raw;

struct DrawCase {
    const char* name;
    int32_t dst_type;
    uint32_t before;
    int32_t src_type;
    uint32_t value;
    uint32_t expected;
};

TEST(Draw, PixelBlendTable) {
    const DrawCase cases[] = {
        {"half white over x white", type_rgbx8888, 0x12FFFFFF, type_rgba8888, 0x80FFFFFF, 0x12FEFEFE},
        {"opaque replaces all four bytes", type_rgbx8888, 0x12000000, type_rgba8888, 0xFF123456, 0xFF123456},
        {"transparent leaves it", type_rgbx8888, 0x12345678, type_rgba8888, 0x00FFFFFF, 0x12345678},
        {"alpha 1 truncates away", type_rgb888, 0x000000, type_rgba8888, 0x01FFFFFF, 0x000000},
        {"half white over black 888", type_rgb888, 0x000000, type_rgba8888, 0x80FFFFFF, 0x7F7F7F},
        {"half white over black 565", type_rgb565, 0x0000, type_rgba8888, 0x80FFFFFF, 0x7BEF},
        {"alpha 100 over 5551", type_rgba5551, 0x0000, type_rgba8888, 0x64FFFFFF, 0x318C},
        {"alpha 100 keeps alpha bit", type_rgba5551, 0x8000, type_rgba8888, 0x64FFFFFF, 0xB18C},
        {"opaque over 5551", type_rgba5551, 0x0000, type_rgba8888, 0xFFFFFFFF, 0xFFFF},
        {"5551 opaque bit", type_rgb565, 0x0000, type_rgba5551, 0xFFFF, 0xFFFF},
        {"5551 clear bit", type_rgb565, 0x1234, type_rgba5551, 0x7FFF, 0x1234},
        {"5551 onto x5551 keeps x", type_rgbx5551, 0x8000, type_rgba5551, 0xFC00, 0xFC00},
        {"5551 onto x5551 x clear", type_rgbx5551, 0x0000, type_rgba5551, 0xFC00, 0x7C00},
        {"4444 nibble 8", type_rgbx8888, 0x00000000, type_rgba4444, 0x8FFF, 0x00878787},
        {"4444 nibble 15", type_rgbx8888, 0x33000000, type_rgba4444, 0xFFFF, 0x33FFFFFF},
        {"4444 onto 4444 copied", type_rgba4444, 0x0000, type_rgba4444, 0xFABC, 0xFABC},
        {"4444 onto x4444 keeps x", type_rgbx4444, 0x5000, type_rgba4444, 0xFABC, 0x5ABC},
        {"8888 onto 4444 alpha 15", type_rgba4444, 0x0000, type_rgba8888, 0xFF123456, 0xF135},
        {"8888 opaque onto 8888", type_rgba8888, 0x00000000, type_rgba8888, 0xFF123456, 0xFF123456},
        {"half over 8888 keeps alpha", type_rgba8888, 0x40000000, type_rgba8888, 0x80FFFFFF, 0x407F7F7F},
        {"5551 onto 8888 opaque", type_rgba8888, 0x00000000, type_rgba5551, 0xFC00, 0xFFFF0000},
        {"source without alpha is copied", type_rgbx8888, 0xAB000000, type_rgb565, 0x07E0, 0xAB00FF00},
    };
    for (const auto& c : cases) {
        OpDrawStd op;
        EXPECT_EQ(apply_one(op, c.dst_type, c.before, c.src_type, c.value), c.expected) << c.name;
    }
}

// Rows of 8888 pixels take every alpha onto both 32-bit destinations: each pixel is the
// blend of the table above (truncated products per channel, the destination's top byte
// kept), the source whole at alpha 255 and the destination untouched at alpha 0.
TEST(Draw, RowsOf8888MatchThePixelRule) {
    const auto expected = [](uint32_t d, uint32_t s) {
        const uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        uint32_t out = d & 0xFF000000u;
        for (int shift : {0, 8, 16}) {
            const uint32_t dc = (d >> shift) & 0xFF, sc = (s >> shift) & 0xFF;
            out |= (((dc * (256 - a)) >> 8) + ((sc * a) >> 8)) << shift;
        }
        return out;
    };
    kolta::crt_srand(17);
    const auto random32 = [] { return (uint32_t(kolta::crt_rand()) << 17) ^ (uint32_t(kolta::crt_rand()) << 4) ^ uint32_t(kolta::crt_rand()); };
    for (int32_t dst_type : {type_rgbx8888, type_rgba8888}) {
        constexpr int32_t width = 256 + 3;
        auto dst = make_image(dst_type, width, 2);
        auto src = make_image(type_rgba8888, width, 2);
        std::vector<uint32_t> before, values;
        for (int32_t i = 0; i < 2 * width; ++i) {
            before.push_back(random32());
            values.push_back((random32() & 0xFFFFFF) | (uint32_t(i % 256) << 24));
            testing::put(*dst, i % width, i / width, before.back());
            testing::put(*src, i % width, i / width, values.back());
        }
        OpDrawStd op;
        dst->apply_binary(nullptr, src.get(), nullptr, op);
        const std::vector<uint32_t> after = all_pixels(*dst);
        for (int32_t i = 0; i < 2 * width; ++i)
            ASSERT_EQ(after[i], expected(before[i], values[i])) << dst_type << " pixel " << i;
    }
}

TEST(Draw, SourcesWithoutAlphaMatchTheCopy) {
    const uint32_t samples[] = {0x00000000, 0xFFFFFFFF, 0x80FF8040, 0x12345678};
    for (int32_t d = 1; d <= 8; ++d)
        for (int32_t s : {type_rgb888, type_rgbx8888, type_rgb565, type_rgbx5551, type_rgbx4444})
            for (uint32_t v : samples) {
                OpDrawStd draw;
                OpAssignStd copy;
                EXPECT_EQ(apply_one(draw, d, 0x5555, s, v, 0x12345678u & 0xFFFF),
                          apply_one(copy, d, 0x5555, s, v, 0x12345678u & 0xFFFF))
                    << s << " -> " << d;
            }
}

TEST(Draw, KeyedLoopSkipsTheKeyEvenWhenOpaque) {
    OpDrawStd op;
    EXPECT_EQ(apply_one(op, type_rgb565, 0x1234, type_rgba8888, 0xFF00FF00, 0xFF00FF00u), 0x1234u);
    EXPECT_EQ(apply_one(op, type_rgb565, 0x1234, type_rgba8888, 0xFF00FF00, 0x7F00FF00u), 0x07E0u);
    EXPECT_EQ(apply_one(op, type_rgb565, 0x1234, type_rgba4444, 0xF0F0, 0x70F0u), 0x07E0u);
}

TEST(Draw, FailuresAndEmptyRectangles) {
    auto index = make_image(type_index8, 1, 1);
    auto dst = make_image(type_rgb565, 1, 1);
    OpDrawStd op;
    const Rect at{0, 0, 1, 1};
    try {
        dst->apply_binary(&at, index.get(), nullptr, op);
        FAIL() << "no exception";
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
    auto code11 = make_image(11, 1, 1, {3});
    auto src = make_image(type_rgba8888, 1, 1, {0xFFFFFFFF});
    EXPECT_NO_THROW(code11->apply_binary(&at, src.get(), nullptr, op));
    EXPECT_EQ(raw(*code11, 0, 0), 3u);
    const Rect empty{0, 0, 0, 1};
    dst->apply_binary(&at, src.get(), &empty, op);
    EXPECT_EQ(raw(*dst, 0, 0), 0u);
}

TEST(Draw, DrawsAtThePositionClipped) {
    auto src = make_image(type_rgba8888, 2, 2, {0xFF0000FF, 0x00FFFFFF, 0xFF00FF00, 0xFFFF0000});
    auto dst = make_image(type_rgb888, 3, 2);
    auto op = dst->context().make_draw();
    const Rect at{2, 0, 4, 2};
    dst->apply_binary(&at, src.get(), nullptr, *op);
    EXPECT_EQ(all_pixels(*dst), (std::vector<uint32_t>{0, 0, 0x0000FF, 0, 0, 0x00FF00}));
}

}  // namespace
}  // namespace kolta::g

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/triangles/blend_runs.h"
#include "framework/triangles/rasterize.h"
#include "framework/triangles/weighed_texels.h"
#include "test_support.h"

namespace {

using namespace Fw::triangles;

TEST(TrianglesWeighedTexels, TexelsHoldTheirShareAndThePixelsWeight) {
    const struct {
        uint32_t texel;
        uint32_t weighed;
    } cases[] = {
        {0x00123456, 0xFF000000}, {0x08FFFFFF, 0xFF000000},  // left: the pixel's weight 255, no colour
        {0x09FFFFFF, 0xF7080808}, {0x80FF8001, 0x807F4000}, {0xEF10FF20, 0x110EEE1D},  // blended
        {0xF0ABCDEF, 0x00ABCDEF}, {0xFF123456, 0x00123456},  // stored
    };
    for (const auto& c : cases) EXPECT_EQ(WeighTexel(c.texel), c.weighed) << std::hex << c.texel;
}

// The sum the kernels make of a weighed texel is the per-pixel rule over every opaque pixel.
TEST(TrianglesWeighedTexels, KeptPixelPlusWeighedTexelIsThePerPixelBlend) {
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (const uint32_t color : {0x000000u, 0xFF80FFu, 0x01FE7Fu}) {
            const uint32_t texel = alpha << 24 | color;
            const uint32_t weighed = WeighTexel(texel);
            const uint32_t inverse = weighed >> 24;
            for (uint32_t d = 0; d < 256; ++d) {
                const uint32_t dest = 0xFF000000u | d << 16 | (255 - d) << 8 | (d * 7 & 0xFF);
                uint32_t expected = dest;
                ComposePoint<DestArgb>(&expected, texel);
                uint32_t made = dest;
                if (weighed != 0xFF000000u) {
                    made = 0xFF000000u;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        const uint32_t kept = (dest >> shift & 0xFF) - ((dest >> shift & 0xFF) != 0);
                        made |= (((kept * inverse) >> 8) + (weighed >> shift & 0xFF)) << shift;
                    }
                }
                ASSERT_EQ(made, expected) << std::hex << texel << " over " << dest;
            }
        }
    }
}

class TrianglesWeighedCopies : public ::testing::Test {
protected:
    void SetUp() override {
        if (Avx2PointRuns() == nullptr) GTEST_SKIP() << "no eight-pixel kernels on this processor";
        // The eight-pixel kernels take weighed texels.
        Fw::LimitBlendedRowPixels(8);
        Fw::InitTriangleFillers();
    }
    void TearDown() override {
        Fw::LimitBlendedRowPixels(16);
        Fw::InitTriangleFillers();
    }

    // A 32x32 quad over an opaque 40x40 canvas, the 8x8 texture across it once.
    static std::vector<uint32_t> Draw(Fw::ImageView& texture) {
        triangles_test::Canvas<uint32_t> canvas(40, 40, 0xFF336699);
        const Fw::TriangleVertex strip[4] = {{2, 2, 0, 0, 0}, {34, 2, 1, 0, 0}, {2, 34, 0, 1, 0}, {34, 34, 1, 1, 0}};
        const Fw::ImageView dest{40, 40, canvas.pitch, Fw::kFormatArgb8888, canvas.bits()};
        Fw::RasterizeTriangles(strip, 4, &texture, Fw::DrawColor{}, 0, Fw::TriangleClipRect{0, 0, 40, 40}, dest, 0, 0);
        return {reinterpret_cast<const uint32_t*>(canvas.bytes.data()),
                reinterpret_cast<const uint32_t*>(canvas.bytes.data()) + 40 * 40};
    }

    static Fw::ImageView View(std::vector<uint32_t>& texels) {
        Fw::ImageView view;
        view.width = 8;
        view.height = 8;
        view.pitch = 32;
        view.bits = texels.data();
        return view;
    }

    // Blended texels, a few left or stored.
    static std::vector<uint32_t> Texels(uint32_t seed) {
        std::vector<uint32_t> texels(64);
        for (uint32_t i = 0; i < 64; ++i) texels[i] = ((i * 37 + seed) % 256) << 24 | (i * 0x10305 + seed * 0x2F1D3B);
        return texels;
    }

    // The same drawn by the four-pixel code from a view of its own.
    static std::vector<uint32_t> DrawnByFour(std::vector<uint32_t> texels) {
        Fw::LimitBlendedRowPixels(4);
        Fw::InitTriangleFillers();
        Fw::ImageView view = View(texels);
        std::vector<uint32_t> drawn = Draw(view);
        Fw::LimitBlendedRowPixels(8);
        Fw::InitTriangleFillers();
        return drawn;
    }
};

TEST_F(TrianglesWeighedCopies, ACopyIsMadeOnceTheTrianglesCoverTheTexelsAndFollowsThePixels) {
    std::vector<uint32_t> texels = Texels(1);
    Fw::ImageView view = View(texels);
    const Fw::TriangleVertex small[3] = {{0, 0, 0, 0, 0}, {4, 0, 1, 0, 0}, {0, 4, 0, 1, 0}};
    const Fw::TriangleVertex large[3] = {{0, 0, 0, 0, 0}, {16, 0, 1, 0, 0}, {0, 16, 0, 1, 0}};
    // Pixels never scanned have no name, so no copy.
    EXPECT_EQ(WeighedTexels(view, large, 3), nullptr);
    Fw::UpdateAlphaFlags(view);
    ASSERT_NE(view.pixels_serial, 0u);
    // 8 pixels drawn of 64 texels: not yet worth a copy; 8 + 128 are.
    EXPECT_EQ(WeighedTexels(view, small, 3), nullptr);
    const uint32_t* copy = WeighedTexels(view, large, 3);
    ASSERT_NE(copy, nullptr);
    for (size_t i = 0; i < texels.size(); ++i) ASSERT_EQ(copy[i], WeighTexel(texels[i])) << i;
    EXPECT_EQ(WeighedTexels(view, small, 3), copy);
    // New pixels get a new name and their own copy.
    texels = Texels(2);
    view.bits = texels.data();
    view.pixels_changed = true;
    Fw::UpdateAlphaFlags(view);
    copy = WeighedTexels(view, large, 3);
    ASSERT_NE(copy, nullptr);
    for (size_t i = 0; i < texels.size(); ++i) ASSERT_EQ(copy[i], WeighTexel(texels[i])) << i;
}

// A view whose pixels change draws its new pixels, never those of a copy made before; a view with
// flags set by hand, whose pixels are never scanned, gets no copy.
TEST_F(TrianglesWeighedCopies, DrawnPixelsFollowTheTexels) {
    std::vector<uint32_t> texels = Texels(3);
    Fw::ImageView view = View(texels);
    EXPECT_EQ(Draw(view), DrawnByFour(texels));
    EXPECT_EQ(Draw(view), DrawnByFour(texels));
    // The same buffer with new pixels.
    const std::vector<uint32_t> next = Texels(4);
    std::copy(next.begin(), next.end(), texels.begin());
    view.pixels_changed = true;
    EXPECT_EQ(Draw(view), DrawnByFour(texels));

    std::vector<uint32_t> forced_texels = Texels(5);
    Fw::ImageView forced = View(forced_texels);
    forced.forced = true;
    forced.has_alpha = true;
    forced.has_trans = true;
    EXPECT_EQ(Draw(forced), DrawnByFour(forced_texels));
    EXPECT_EQ(Draw(forced), DrawnByFour(forced_texels));
    forced_texels[10] = 0x80FFFFFF;
    forced_texels[27] = 0xF0102030;
    EXPECT_EQ(Draw(forced), DrawnByFour(forced_texels));
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"

namespace {

using Fw::Color;
using Fw::MemoryImage;
using Fw::Rect;

const Color kWhite(255, 255, 255, 255);

std::shared_ptr<MemoryImage> make_image(int32_t w, int32_t h, uint32_t fill) {
    auto image = std::make_shared<MemoryImage>(nullptr);
    std::vector<uint32_t> pixels(size_t(w * h), fill);
    image->SetBits(pixels.data(), w, h, true);
    return image;
}

std::shared_ptr<MemoryImage> make_gradient(int32_t w, int32_t h) {
    auto image = std::make_shared<MemoryImage>(nullptr);
    std::vector<uint32_t> pixels(size_t(w * h));
    for (int32_t i = 0; i < w * h; ++i) pixels[size_t(i)] = 0xFF000000u | uint32_t(i * 3);
    image->SetBits(pixels.data(), w, h, true);
    return image;
}

uint32_t at(MemoryImage& image, int32_t x, int32_t y) { return image.GetBits()[y * image.GetWidth() + x]; }

TEST(SoftwareBlit, OpaqueOntoOpaqueCopiesExactly) {
    auto dest = make_image(8, 8, 0xFF102030u);
    auto source = make_gradient(4, 4);
    dest->Blit(source.get(), 2, 3, Rect{0, 0, 4, 4}, kWhite, 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(at(*dest, x + 2, y + 3), at(*source, x, y));
    EXPECT_EQ(at(*dest, 1, 3), 0xFF102030u);
}

TEST(SoftwareBlit, UnsupportedModesAndOtherSourcesChangeNothing) {
    auto dest = make_image(4, 4, 0xFF102030u);
    auto source = make_gradient(4, 4);
    const int changes = dest->mChangeCount;
    dest->Blit(source.get(), 0, 0, Rect{0, 0, 4, 4}, kWhite, 2);
    Fw::Image not_memory;
    dest->Blit(&not_memory, 0, 0, Rect{0, 0, 4, 4}, kWhite, 0);
    dest->Blit(source.get(), 10, 10, Rect{0, 0, 4, 4}, kWhite, 0);
    EXPECT_EQ(dest->mChangeCount, changes);
    EXPECT_EQ(at(*dest, 0, 0), 0xFF102030u);
}

TEST(SoftwareBlit, ModeThreeCopiesTheSourcesPixels) {
    auto dest = make_image(4, 4, 0xFF102030u);
    auto source = make_image(2, 2, 0x40FF0000u);
    dest->Blit(source.get(), 1, 1, Rect{0, 0, 2, 2}, kWhite, 3);
    EXPECT_EQ(at(*dest, 1, 1), 0x40FF0000u);
    EXPECT_EQ(at(*dest, 2, 2), 0x40FF0000u);
    EXPECT_EQ(at(*dest, 0, 0), 0xFF102030u);
    EXPECT_EQ(at(*dest, 3, 3), 0xFF102030u);
}

TEST(SoftwareBlit, TranslucentSourceAndColouredBlits) {
    auto source = make_image(1, 1, 0x80FF0000u);
    auto opaque = make_image(1, 1, 0xFF0000FFu);
    opaque->Blit(source.get(), 0, 0, Rect{0, 0, 1, 1}, kWhite, 0);  // fast path
    EXPECT_EQ(at(*opaque, 0, 0), 0xFF7F007Fu);

    auto clear = make_image(1, 1, 0x00000000u);
    clear->Blit(source.get(), 0, 0, Rect{0, 0, 1, 1}, kWhite, 0);  // composited with destination alpha
    EXPECT_EQ(at(*clear, 0, 0), 0x80FE0000u);

    auto tinted = make_image(1, 1, 0x00000000u);
    auto white_source = make_image(1, 1, 0xFFFFFFFFu);
    tinted->Blit(white_source.get(), 0, 0, Rect{0, 0, 1, 1}, Color(255, 128, 0, 255), 0);
    // w = 255: c = 255 * 255 * colour / 65536
    EXPECT_EQ(at(*tinted, 0, 0), 0xFFFD7F00u);
}

TEST(SoftwareBlit, MirroredRowsRunRightToLeft) {
    auto dest = make_image(4, 1, 0xFF000000u);
    auto source = make_gradient(4, 1);
    dest->BlitMirrored(source.get(), 0, 0, Rect{0, 0, 4, 1}, kWhite, 0);
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(at(*dest, x, 0), at(*source, 3 - x, 0));
    // Cut on the left: the visible columns still show the mirrored right part of the row.
    auto cut = make_image(4, 1, 0xFF000000u);
    cut->BlitMirrored(source.get(), -2, 0, Rect{0, 0, 4, 1}, kWhite, 0);
    EXPECT_EQ(at(*cut, 0, 0), at(*source, 1, 0));
    EXPECT_EQ(at(*cut, 1, 0), at(*source, 0, 0));
}

TEST(SoftwareBlit, AdditiveBlitSaturates) {
    auto dest = make_image(1, 1, 0x80F01010u);
    auto source = make_image(1, 1, 0xFF202020u);
    dest->Blit(source.get(), 0, 0, Rect{0, 0, 1, 1}, kWhite, 1);
    EXPECT_EQ(at(*dest, 0, 0), 0x80FF3030u);  // destination alpha kept
}

TEST(SoftwareBlit, SubPixelBlitLeavesABorderUnsampled) {
    auto dest = make_image(8, 8, 0x00000000u);
    auto source = make_image(4, 4, 0xFFFFFFFFu);
    dest->BlitF(source.get(), 2.0f, 2.0f, Rect{0, 0, 4, 4}, Rect{0, 0, 8, 8}, kWhite, 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const bool written = (x == 3 || x == 4) && y >= 2 && y <= 4;
            EXPECT_EQ(at(*dest, x, y), written ? 0xFFFDFDFDu : 0u) << x << "," << y;
        }
}

TEST(SoftwareBlit, RotatedSubImageSamplesItsOwnPixels) {
    auto atlas = make_image(4, 8, 0xFFFF0000u);
    {
        Fw::Image::Lock lock(atlas.get(), Rect{0, 4, 4, 4}, 2);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                lock.mBits[y * (lock.mPitch / 4) + x] = 0xFF00FF00u;
    }
    Fw::Image sub;
    sub.SetAtlasParent(atlas, Rect{0, 4, 4, 4});
    auto dest = make_image(8, 8, 0x00000000u);
    dest->BlitRotated(&sub, 2.0f, 2.0f, Rect{0, 0, 4, 4}, Rect{0, 0, 8, 8}, kWhite, 0, 0.0, 0.0f, 0.0f);
    EXPECT_EQ(at(*dest, 3, 2), 0xFF00FD00u);
}

TEST(SoftwareBlit, FastStretchNeedsWhite) {
    auto dest = make_image(8, 8, 0x00000000u);
    auto source = make_gradient(2, 2);
    dest->BlitStretched(source.get(), Rect{0, 0, 4, 4}, Rect{0, 0, 2, 2}, Rect{0, 0, 8, 8}, Color(1, 2, 3, 255), 0, true);
    EXPECT_EQ(at(*dest, 0, 0), 0u);
    dest->BlitStretched(source.get(), Rect{0, 0, 4, 4}, Rect{0, 0, 2, 2}, Rect{0, 0, 8, 8}, kWhite, 0, true);
    // Nearest source pixel, composited over transparent black: 254ths of each channel.
    EXPECT_EQ(at(*dest, 1, 1), 0xFF000000u);
    EXPECT_EQ(at(*dest, 2, 0), 0xFF000002u);
    EXPECT_EQ(at(*dest, 3, 3) >> 24, 255u);
    EXPECT_EQ(at(*dest, 4, 4), 0u);
}

TEST(SoftwareBlit, SmoothStretchReplacesInModeThreeAndBlendsOtherwise) {
    auto transparent = make_image(2, 2, 0x00000000u);
    auto blended = make_image(4, 4, 0xFF112233u);
    blended->BlitStretched(transparent.get(), Rect{0, 0, 4, 4}, Rect{0, 0, 2, 2}, Rect{0, 0, 4, 4}, kWhite, 0, false);
    EXPECT_EQ(at(*blended, 1, 1), 0xFF112233u);
    auto replaced = make_image(4, 4, 0xFF112233u);
    replaced->BlitStretched(transparent.get(), Rect{0, 0, 4, 4}, Rect{0, 0, 2, 2}, Rect{0, 0, 4, 4}, kWhite, 3, false);
    EXPECT_EQ(at(*replaced, 1, 1), 0u);

    // A uniform opaque source stays uniform when shrunk: every destination sample gets full weight.
    auto grey = make_image(8, 8, 0xFF808080u);
    auto small = make_image(2, 2, 0xFF000000u);
    small->BlitStretched(grey.get(), Rect{0, 0, 2, 2}, Rect{0, 0, 8, 8}, Rect{0, 0, 2, 2}, kWhite, 3, false);
    EXPECT_EQ(at(*small, 0, 0) >> 24, 255u);
    EXPECT_NEAR(double((at(*small, 0, 0) >> 16) & 0xFF), 128.0, 1.0);
}

TEST(SoftwareBlit, TriangleCornersWithoutAColourTakeTheContextsBesideColouredOnes) {
    Fw::InitTriangleFillers();
    auto dest = make_image(16, 16, 0xFF000000u);
    auto texture = make_image(4, 4, 0xFFFFFFFFu);
    Fw::TriVertex triangle[1][3];
    triangle[0][0].x = 0; triangle[0][0].y = 0; triangle[0][0].u = 0; triangle[0][0].v = 0;
    triangle[0][1].x = 16; triangle[0][1].y = 0; triangle[0][1].u = 1; triangle[0][1].v = 0;
    triangle[0][2].x = 0; triangle[0][2].y = 16; triangle[0][2].u = 0; triangle[0][2].v = 1;
    triangle[0][0].color = 0;
    triangle[0][1].color = 0xFFFFFFFFu;
    triangle[0][2].color = 0;
    dest->BlitTriangles(texture.get(), triangle, 1, Rect{0, 0, 16, 16}, kWhite, 0, 0, 0, false);
    // Every corner is opaque white, so the white texture lands (to the interpolation's rounding), even
    // at the uncoloured corners; taken as transparent black they would darken the picture there.
    for (const uint32_t pixel : {at(*dest, 1, 1), at(*dest, 1, 12), at(*dest, 12, 1)})
        for (int shift = 0; shift < 32; shift += 8) EXPECT_GE((pixel >> shift) & 0xFFu, 0xFEu) << std::hex << pixel;
    EXPECT_EQ(at(*dest, 14, 14), 0xFF000000u);
}

}  // namespace

namespace {

TEST(SoftwareBlit, MatrixAndTriangleBlitsGoThroughTheRasterizer) {
    Fw::InitTriangleFillers();
    auto dest = make_image(16, 16, 0xFF000000u);
    auto source = make_image(4, 4, 0xFFFFFFFFu);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    dest->BlitMatrix(source.get(), 8.0f, 8.0f, identity, Rect{0, 0, 16, 16}, kWhite, 0, Rect{0, 0, 4, 4}, false);
    EXPECT_EQ(at(*dest, 7, 7), 0xFFFFFFFFu);  // inside the 4 x 4 quad centred on (8, 8)
    EXPECT_EQ(at(*dest, 1, 1), 0xFF000000u);

    auto plain = make_image(16, 16, 0xFF000000u);
    Fw::TriVertex triangle[1][3];
    triangle[0][0].x = 0; triangle[0][0].y = 0;
    triangle[0][1].x = 12; triangle[0][1].y = 0;
    triangle[0][2].x = 0; triangle[0][2].y = 12;
    for (auto& corner : triangle[0]) corner.color = 0xFFFF0000u;
    Fw::Image not_memory;
    plain->BlitTriangles(&not_memory, triangle, 1, Rect{0, 0, 16, 16}, kWhite, 0, 0, 0, false);
    EXPECT_EQ(at(*plain, 2, 2) & 0x00FFFFFFu, 0x00FF0000u);  // untextured, in the vertex colour
    EXPECT_EQ(at(*plain, 14, 14), 0xFF000000u);
}

// The eight-pixel kernels draw a memory image's texels from a copy made for its pixels: after
// each change the image is drawn with its new pixels, as the four-pixel code draws them.
TEST(SoftwareBlit, TriangleBlitsFollowTheTexturesChanges) {
    Fw::LimitBlendedRowPixels(8);
    Fw::InitTriangleFillers();
    if (Fw::BlendedRowPixelsAtATime() != 8) {
        Fw::LimitBlendedRowPixels(16);
        Fw::InitTriangleFillers();
        GTEST_SKIP() << "no eight-pixel kernels on this processor";
    }
    auto texture = make_image(8, 8, 0);
    auto paint = [&](uint32_t seed) {
        uint32_t* bits = texture->GetBits();
        for (uint32_t i = 0; i < 64; ++i) bits[i] = ((i * 37 + seed) % 256) << 24 | (i * 0x10305 + seed * 0x2F1D3B);
        texture->OnBitsChanged();
    };
    Fw::TriVertex quad[2][3] = {};
    const float corners[4][4] = {{2, 2, 0, 0}, {34, 2, 1, 0}, {2, 34, 0, 1}, {34, 34, 1, 1}};
    const int order[2][3] = {{0, 1, 2}, {1, 3, 2}};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) {
            const float* c = corners[order[t][k]];
            quad[t][k].x = c[0];
            quad[t][k].y = c[1];
            quad[t][k].u = c[2];
            quad[t][k].v = c[3];
        }
    auto draw = [&](int pixels_at_a_time) {
        Fw::LimitBlendedRowPixels(pixels_at_a_time);
        Fw::InitTriangleFillers();
        auto dest = make_image(40, 40, 0xFF336699u);
        dest->BlitTriangles(texture.get(), quad, 2, Rect{0, 0, 40, 40}, kWhite, 0, 0, 0, false);
        return std::vector<uint32_t>(dest->GetBits(), dest->GetBits() + 40 * 40);
    };
    for (const uint32_t seed : {1u, 2u, 3u}) {
        paint(seed);
        const uint64_t serial = texture->PixelsSerial();
        EXPECT_NE(serial, 0u);
        EXPECT_EQ(texture->PixelsSerial(), serial);
        const std::vector<uint32_t> by_four = draw(4);
        EXPECT_EQ(draw(8), by_four) << seed;
        EXPECT_EQ(draw(8), by_four) << seed;
    }
    Fw::LimitBlendedRowPixels(16);
    Fw::InitTriangleFillers();
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "framework/triangles/rasterize.h"
#include "test_support.h"

namespace {

using namespace triangles_test;
using Fw::FillerVertex;
using Fw::TriangleVertex;

struct Call {
    int slot;
    FillerVertex vertices[3];
};
std::vector<Call> calls;

// One spy per slot, so a call tells which slot the driver chose. It also spoils its records,
// which must not reach the next triangle of a fan.
template <int kSlot>
void Spy(FillerVertex* vertices, void*, int32_t, const Fw::FillerTexture*, const Fw::FillerColor*) {
    Call call{kSlot, {vertices[0], vertices[1], vertices[2]}};
    calls.push_back(call);
    for (int i = 0; i < 3; ++i) vertices[i] = FillerVertex{-1, -1, -1, -1, -1, -1, -1, -1};
}

template <int... kSlots>
void InstallSpies(std::integer_sequence<int, kSlots...>) {
    ((Fw::TriangleFillerTable[kSlots] = &Spy<kSlots>), ...);
}

class TrianglesRasterizeDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        InstallSpies(std::make_integer_sequence<int, Fw::kTriangleFillerCount>());
    }
    void TearDown() override { Fw::InitTriangleFillers(); }

    // Draws one triangle well inside a 100x100 clip rectangle and returns the slot used (-1: none).
    int SlotFor(Fw::ImageView* texture, Fw::DrawColor color, int32_t format, int32_t filter, int32_t vertex_colors) {
        calls.clear();
        const TriangleVertex vertices[3] = {{1, 1, 0, 0, 0}, {9, 1, 1, 0, 0}, {1, 9, 0, 1, 0}};
        Fw::RasterizeTriangles(vertices, 3, texture, color, 0, &clip, &dest, 400, format, filter, vertex_colors);
        return calls.empty() ? -1 : calls.front().slot;
    }

    Fw::TriangleClipRect clip{0, 0, 100, 100};
    uint32_t dest = 0;
};

Fw::ImageView TextureView(std::vector<uint32_t>& texels, int width, int height) {
    Fw::ImageView view;
    view.width = width;
    view.height = height;
    view.pitch = width * 4;
    view.bits = texels.data();
    return view;
}

TEST_F(TrianglesRasterizeDispatch, FeatureBitsAndBlocks) {
    const Fw::DrawColor white{255, 255, 255, 255};
    const Fw::DrawColor almost{255, 255, 255, 254};
    std::vector<uint32_t> opaque(4, 0xFF102030);
    std::vector<uint32_t> soft(4, 0x80102030);
    std::vector<uint32_t> holes = {0xFF000000, 0x00000000, 0xFF000000, 0xFF000000};
    Fw::ImageView opaque_view = TextureView(opaque, 2, 2);
    Fw::ImageView soft_view = TextureView(soft, 2, 2);
    Fw::ImageView holes_view = TextureView(holes, 2, 2);
    struct Case {
        const char* name;
        Fw::ImageView* texture;
        Fw::DrawColor color;
        int32_t format, filter, vertex_colors;
        int slot;
    } cases[] = {
        {"untextured, no vertex colours", nullptr, white, 0x8888, 0, 0, 0},
        {"untextured tinted", nullptr, almost, 0x8888, 0, 0, 2},
        {"vertex colours", nullptr, white, 0x8888, 0, 1, 4},
        {"only the low byte counts", nullptr, white, 0x8888, 0x100, 0x100, 0},
        {"vertex colours, tinted, filtered", nullptr, almost, 0x8888, 1, 1, 7},
        {"opaque texture", &opaque_view, white, 0x8888, 0, 0, 16},
        {"filter brings blending", &opaque_view, white, 0x8888, 1, 0, 25},
        {"texture alpha blends", &soft_view, white, 0x8888, 0, 0, 24},
        {"texture holes blend", &holes_view, white, 0x8888, 0, 0, 24},
        {"everything", &soft_view, Fw::DrawColor{1, 2, 3, 4}, 0x8888, 7, 9, 31},
        {"rgb 888", &opaque_view, white, 0x888, 0, 0, 48},
        {"rgb 565", &opaque_view, almost, 0x565, 0, 0, 82},
        {"rgb 555", nullptr, white, 0x555, 0, 1, 100},
        {"any other code is argb", &opaque_view, white, 0x1234, 0, 0, 16},
        {"argb code", nullptr, white, 0x8888, 0, 1, 4},
    };
    for (auto& c : cases) EXPECT_EQ(SlotFor(c.texture, c.color, c.format, c.filter, c.vertex_colors), c.slot) << c.name;
}

TEST_F(TrianglesRasterizeDispatch, NonNormalDrawModeDrawsNothingAndLeavesTheTexture) {
    std::vector<uint32_t> texels(4, 0x80FFFFFF);
    Fw::ImageView texture = TextureView(texels, 2, 2);
    const TriangleVertex vertices[3] = {{1, 1, 0, 0, 0}, {9, 1, 1, 0, 0}, {1, 9, 0, 1, 0}};
    Fw::RasterizeTriangles(vertices, 3, &texture, {}, 1, &clip, &dest, 400, 0x8888, 0, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(texture.pixels_changed);
    EXPECT_FALSE(texture.has_alpha);
}

TEST_F(TrianglesRasterizeDispatch, TooFewVerticesStillUpdateTheAlphaFlags) {
    std::vector<uint32_t> texels(4, 0x80FFFFFF);
    const TriangleVertex vertices[3] = {{1, 1, 0, 0, 0}, {9, 1, 1, 0, 0}, {1, 9, 0, 1, 0}};
    for (int count : {0, 1, 2}) {
        Fw::ImageView texture = TextureView(texels, 2, 2);
        Fw::RasterizeTriangles(vertices, count, &texture, {}, 0, &clip, &dest, 400, 0x8888, 0, 0);
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(texture.pixels_changed);
        EXPECT_TRUE(texture.has_alpha);
        EXPECT_FALSE(texture.has_trans);
    }
}

TEST_F(TrianglesRasterizeDispatch, StripKeepsOneOrientation) {
    const TriangleVertex strip[5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}};
    Fw::RasterizeTriangles(strip, 5, nullptr, {}, 0, &clip, &dest, 400, 0x8888, 0, 1);
    ASSERT_EQ(calls.size(), 3u);
    const int expected[3][3] = {{0, 1, 2}, {1, 3, 2}, {2, 3, 4}};
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[t].vertices[i].x, expected[t][i] << 16) << t << "," << i;
}

TEST_F(TrianglesRasterizeDispatch, ConvertsToFixedPoint) {
    std::vector<uint32_t> texels(64 * 32, 0xFF000000);
    Fw::ImageView texture = TextureView(texels, 64, 32);
    const TriangleVertex vertices[3] = {{1.75f, 2.5f, 0.5f, 0.25f, 0x80402010}, {9.99f, 1, 1, 0, 0xFFFFFFFF}, {1, 9, -0.125f, 1, 0}};
    Fw::RasterizeTriangles(vertices, 3, &texture, {}, 0, &clip, &dest, 400, 0x8888, 0, 1);
    ASSERT_EQ(calls.size(), 1u);
    const FillerVertex& v = calls[0].vertices[0];
    EXPECT_EQ(v.x, 0x1C000);
    EXPECT_EQ(v.y, 0x28000);
    EXPECT_EQ(v.a, 0x80 << 16);
    EXPECT_EQ(v.r, 0x40 << 16);
    EXPECT_EQ(v.g, 0x20 << 16);
    EXPECT_EQ(v.b, 0x10 << 16);
    EXPECT_EQ(v.u, 32 << 16);
    EXPECT_EQ(v.v, 8 << 16);
    EXPECT_EQ(calls[0].vertices[1].x, int32_t(9.99f * 65536.0));
    EXPECT_EQ(calls[0].vertices[2].u, -(8 << 16));
}

TEST_F(TrianglesRasterizeDispatch, ClippedTrianglesBecomeFansWithRecordsOfTheirOwn) {
    Fw::TriangleClipRect small{0, 0, 10, 10};
    const TriangleVertex vertices[3] = {{2, -7, 0, 0, 0xFF000000}, {11, 4, 0, 0, 0xFF000000}, {-1, 11, 0, 0, 0xFF000000}};
    Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &small, &dest, 400, 0x8888, 0, 1);
    ASSERT_EQ(calls.size(), 5u) << "seven corners give five triangles";
    for (const Call& call : calls) {
        // Every call starts from the polygon's first corner, untouched by the spy before it.
        EXPECT_EQ(call.vertices[0].x, calls[0].vertices[0].x);
        EXPECT_EQ(call.vertices[0].a, 0xFF << 16);
    }
    calls.clear();
    const TriangleVertex inside[3] = {{2, 2, 0, 0, 0}, {8, 2, 0, 0, 0}, {2, 8, 0, 0, 0}};
    Fw::RasterizeTriangles(inside, 3, nullptr, {}, 0, &small, &dest, 400, 0x8888, 0, 1);
    EXPECT_EQ(calls.size(), 1u);
}

// Corners on the clip rectangle's edges are inside it and reach the filler as they are; a
// corner a little past an edge is cut there.
TEST_F(TrianglesRasterizeDispatch, CornersOnTheClipEdgesAreNotCut) {
    const Fw::TriangleClipRect small{2, 3, 10, 10};
    const float past = 1.0f / 64.0f;
    const struct {
        float x0, y0, x1, y1, x2, y2;
        size_t calls;
    } cases[] = {{2, 3, 11, 3, 2, 12, 1},  {11, 12, 2, 12, 11, 3, 1},   {2 - past, 3, 11, 3, 2, 12, 2},
                 {2, 3, 11 + past, 3, 2, 12, 2}, {2, 3 - past, 11, 3, 2, 12, 2}, {2, 3, 11, 3, 2, 12 + past, 2}};
    for (const auto& c : cases) {
        calls.clear();
        const TriangleVertex vertices[3] = {{c.x0, c.y0, 0, 0, 0}, {c.x1, c.y1, 0, 0, 0}, {c.x2, c.y2, 0, 0, 0}};
        Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &small, &dest, 400, 0x8888, 0, 1);
        ASSERT_EQ(calls.size(), c.calls) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        for (const Call& call : calls) {
            for (const FillerVertex& corner : call.vertices) {
                EXPECT_GE(corner.x, 2 << 16);
                EXPECT_LE(corner.x, 11 << 16);
                EXPECT_GE(corner.y, 3 << 16);
                EXPECT_LE(corner.y, 12 << 16);
            }
        }
        if (c.calls == 1) {
            EXPECT_EQ(calls[0].vertices[1].x, int32_t(c.x1 * 65536.0f));
            EXPECT_EQ(calls[0].vertices[2].y, int32_t(c.y2 * 65536.0f));
        }
    }
}

TEST_F(TrianglesRasterizeDispatch, NonFiniteCornersDropTheirTriangleOnly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf}) {
        calls.clear();
        // The first triangle has a bad x, the second a bad y; the third is fine and keeps its
        // place in the strip's alternation.
        const TriangleVertex strip[5] = {{bad, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, bad, 0, 0, 0}, {4, 0, 0, 0, 0}};
        Fw::RasterizeTriangles(strip, 5, nullptr, {}, 0, &clip, &dest, 400, 0x8888, 0, 1);
        EXPECT_TRUE(calls.empty());
        const TriangleVertex strip2[5] = {{bad, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {4, 0, 0, 0, 0}};
        Fw::RasterizeTriangles(strip2, 5, nullptr, {}, 0, &clip, &dest, 400, 0x8888, 0, 1);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].vertices[1].x, 3 << 16) << "(1, 3, 2)";
        EXPECT_EQ(calls[1].vertices[0].x, 2 << 16) << "(2, 3, 4)";
    }
}

TEST_F(TrianglesRasterizeDispatch, TexelCoordinatesSaturateAndNaNReadsZero) {
    std::vector<uint32_t> texels(64 * 64, 0xFF000000);
    Fw::ImageView texture = TextureView(texels, 64, 64);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const TriangleVertex vertices[3] = {{1, 1, 1e6f, -1e6f, 0}, {9, 1, nan, nan, 0}, {1, 9, inf, -inf, 0}};
    Fw::RasterizeTriangles(vertices, 3, &texture, {}, 0, &clip, &dest, 400, 0x8888, 0, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].vertices[0].u, INT32_MAX);
    EXPECT_EQ(calls[0].vertices[0].v, INT32_MIN);
    EXPECT_EQ(calls[0].vertices[1].u, 0);
    EXPECT_EQ(calls[0].vertices[1].v, 0);
    EXPECT_EQ(calls[0].vertices[2].u, INT32_MAX);
    EXPECT_EQ(calls[0].vertices[2].v, INT32_MIN);
}

// The values either side of the ends of the 16.16 range, as positions and as texel coordinates.
TEST_F(TrianglesRasterizeDispatch, FixedPointEndsSaturateExactly) {
    std::vector<uint32_t> texels(64 * 64, 0xFF000000);
    Fw::ImageView texture = TextureView(texels, 64, 64);
    // A texel coordinate of 1 is 64 texels: 2^22 in 16.16, so 512 reaches 2^31.
    const float below = 512.0f - 1.0f / 32768.0f;
    const struct {
        float coordinate;
        int32_t fixed;
    } cases[] = {{512.0f, INT32_MAX},       {below, int32_t(2147483520)}, {1e30f, INT32_MAX},
                 {-512.0f, INT32_MIN},      {-below, -2147483520},        {-1e30f, INT32_MIN},
                 {0.0f, 0},                 {-0.0f, 0},                   {1.0f / 4194304.0f, 1}};
    for (const auto& c : cases) {
        calls.clear();
        const TriangleVertex vertices[3] = {{1, 1, c.coordinate, -c.coordinate, 0}, {9, 1, 0, 0, 0}, {1, 9, 0, 0, 0}};
        Fw::RasterizeTriangles(vertices, 3, &texture, {}, 0, &clip, &dest, 400, 0x8888, 0, 0);
        ASSERT_EQ(calls.size(), 1u) << c.coordinate;
        EXPECT_EQ(calls[0].vertices[0].u, c.fixed) << c.coordinate;
        const int32_t negated = c.fixed == INT32_MAX ? INT32_MIN : c.fixed == INT32_MIN ? INT32_MAX : -c.fixed;
        EXPECT_EQ(calls[0].vertices[0].v, negated) << c.coordinate;
    }
    // Positions past 32768 leave the 16.16 range inside a large enough clip rectangle.
    calls.clear();
    const Fw::TriangleClipRect wide{0, 0, 70000, 70000};
    const TriangleVertex far[3] = {{40000, 32767.5f, 0, 0, 0}, {40010, 32767.5f, 0, 0, 0}, {40000, 32800, 0, 0, 0}};
    Fw::RasterizeTriangles(far, 3, nullptr, {}, 0, &wide, &dest, 400, 0x8888, 0, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].vertices[0].x, INT32_MAX);
    EXPECT_EQ(calls[0].vertices[0].y, int32_t(32767.5 * 65536.0));
    EXPECT_EQ(calls[0].vertices[2].y, INT32_MAX);
}

// Clip rectangles at the ends of the positions that 16.16 holds, across and down: corners on
// their edges convert as exactly as anywhere else, and one column or row more saturates.
TEST_F(TrianglesRasterizeDispatch, PositionsAtTheEndsOfTheRangeConvertExactly) {
    const struct {
        int32_t start;
        int32_t size;
        float low;
        float high;
        int32_t low_fixed;
        int32_t high_fixed;
    } cases[] = {
        {-32768, 65536, -32768.0f, 32767.0f, INT32_MIN, 32767 << 16},
        {-32768, 65536, -32767.5f, 32766.5f, -(65535 << 15), 65533 << 15},
        {-32768, 65537, -32768.0f, 32768.0f, INT32_MIN, INT32_MAX},
        {-32769, 65537, -32769.0f, 32767.0f, INT32_MIN, 32767 << 16},
    };
    for (const auto& c : cases) {
        for (bool across : {true, false}) {
            calls.clear();
            const Fw::TriangleClipRect rect = across ? Fw::TriangleClipRect{c.start, 0, c.size, 10}
                                                     : Fw::TriangleClipRect{0, c.start, 10, c.size};
            auto corner = [&](float along, float other) {
                return across ? TriangleVertex{along, other, 0, 0, 0} : TriangleVertex{other, along, 0, 0, 0};
            };
            const TriangleVertex vertices[3] = {corner(c.low, 1), corner(c.high, 1), corner(c.low, 9)};
            Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &rect, &dest, 400, 0x8888, 0, 1);
            ASSERT_EQ(calls.size(), 1u) << c.start << " " << c.high << " " << across;
            const FillerVertex* records = calls[0].vertices;
            EXPECT_EQ(across ? records[0].x : records[0].y, c.low_fixed) << c.start << " " << c.high << " " << across;
            EXPECT_EQ(across ? records[1].x : records[1].y, c.high_fixed) << c.start << " " << c.high << " " << across;
            EXPECT_EQ(across ? records[2].y : records[2].x, 9 << 16) << c.start << " " << c.high << " " << across;
        }
    }
}

TEST_F(TrianglesRasterizeDispatch, UnusableInputDrawsNothing) {
    const TriangleVertex vertices[3] = {{1, 1, 0, 0, 0}, {9, 1, 1, 0, 0}, {1, 9, 0, 1, 0}};
    std::vector<uint32_t> texels(4, 0xFF000000);
    Fw::ImageView sixteen_bit = TextureView(texels, 2, 2);
    sixteen_bit.format = Fw::kFormatRgb565;
    Fw::ImageView gapped = TextureView(texels, 1, 2);
    gapped.pitch = 8;
    Fw::RasterizeTriangles(vertices, 3, &sixteen_bit, {}, 0, &clip, &dest, 400, 0x8888, 0, 0);
    Fw::RasterizeTriangles(vertices, 3, &gapped, {}, 0, &clip, &dest, 400, 0x8888, 0, 0);
    Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, nullptr, &dest, 400, 0x8888, 0, 1);
    Fw::RasterizeTriangles(nullptr, 3, nullptr, {}, 0, &clip, &dest, 400, 0x8888, 0, 1);
    Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &clip, nullptr, 400, 0x8888, 0, 1);
    EXPECT_TRUE(calls.empty());
    // An empty table slot skips the triangle.
    Fw::TriangleFillerTable[4] = nullptr;
    Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &clip, &dest, 400, 0x8888, 0, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TrianglesRasterizeDispatch, TextureWithoutPixelsReadsTransparentBlack) {
    Fw::ImageView texture;  // no pixels at all
    texture.width = 4;
    texture.height = 4;
    Fw::TriangleFillerTable[24] = nullptr;
    Fw::InitTriangleFillers();
    Canvas<uint32_t> canvas(16, 16, 0x11223344);
    Fw::ImageView dest_view{16, 16, canvas.pitch, Fw::kFormatArgb8888, canvas.bits()};
    const TriangleVertex vertices[3] = {{0, 0, 0, 0, 0}, {16, 0, 1, 0, 0}, {0, 16, 0, 1, 0}};
    Fw::RasterizeTriangles(vertices, 3, &texture, {}, 0, Fw::TriangleClipRect{0, 0, 16, 16}, dest_view, 0, 0);
    EXPECT_TRUE(texture.has_trans);
    EXPECT_EQ(canvas.at(1, 1), 0x11223344u) << "blended, every texel has alpha 0";
}

class TrianglesRasterize : public ::testing::Test {
protected:
    void SetUp() override { Fw::InitTriangleFillers(); }
};

TEST_F(TrianglesRasterize, ClipBoundsAreInclusiveSoTheLastRowAndColumnStayEmpty) {
    Canvas<uint32_t> canvas(20, 20, 0);
    const TriangleVertex vertices[3] = {{-10, -10, 0, 0, 0xFFFFFFFF}, {60, -10, 0, 0, 0xFFFFFFFF}, {-10, 60, 0, 0, 0xFFFFFFFF}};
    const Fw::TriangleClipRect clip{0, 0, 16, 16};
    Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &clip, canvas.bits(), canvas.pitch, 0x8888, 0, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(canvas.at(x, y), x < 15 && y < 15 ? 0xFFFFFFFFu : 0u) << x << "," << y;

    Canvas<uint32_t> thin(20, 20, 0);
    for (const auto& one : {Fw::TriangleClipRect{3, 0, 1, 16}, Fw::TriangleClipRect{0, 3, 16, 1}, Fw::TriangleClipRect{0, 0, 0, 16}}) {
        Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &one, thin.bits(), thin.pitch, 0x8888, 0, 1);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(thin.at(x, y), 0u);
}

TEST_F(TrianglesRasterize, ClippedTintedTriangleMatchesTheUnclippedOne) {
    // Opaque, so that no pixel sits at the blend threshold, where rounding flips the rule.
    const TriangleVertex vertices[3] = {{-5, 2, 0, 0, 0xFFFF0000}, {30, 0, 0, 0, 0xFF00FF00}, {4, 30, 0, 0, 0xFF0000FF}};
    const Fw::DrawColor tint{200, 150, 100, 255};
    Canvas<uint32_t> whole(32, 32, 0xFF000000);
    Canvas<uint32_t> part(32, 32, 0xFF000000);
    const Fw::TriangleClipRect all{0, 0, 32, 32};
    const Fw::TriangleClipRect window{5, 6, 12, 10};
    Fw::RasterizeTriangles(vertices, 3, nullptr, tint, 0, &all, whole.bits(), whole.pitch, 0x888, 0, 1);
    Fw::RasterizeTriangles(vertices, 3, nullptr, tint, 0, &window, part.bits(), part.pitch, 0x888, 0, 1);
    int drawn = 0;
    for (int y = 6; y < 15; ++y) {
        for (int x = 5; x < 16; ++x) {
            if (part.at(x, y) == 0xFF000000u) continue;
            ++drawn;
            for (int shift : {0, 8, 16}) {
                const int a = int((whole.at(x, y) >> shift) & 0xFF);
                const int b = int((part.at(x, y) >> shift) & 0xFF);
                EXPECT_NEAR(a, b, 2) << x << "," << y << " shift " << shift;
            }
        }
    }
    EXPECT_GT(drawn, 50);
}

TEST_F(TrianglesRasterize, DestinationViewKeepsDrawingInsideItsBounds) {
    Canvas<uint16_t> canvas(8, 8, 0);
    Fw::ImageView dest{8, 6, canvas.pitch, Fw::kFormatRgb565, canvas.bits()};
    const TriangleVertex vertices[3] = {{-100, -100, 0, 0, 0xFFFFFFFF}, {300, -100, 0, 0, 0xFFFFFFFF}, {-100, 300, 0, 0, 0xFFFFFFFF}};
    Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, Fw::TriangleClipRect{-50, -50, 500, 500}, dest, 0, 1);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFF);
    EXPECT_EQ(canvas.at(6, 4), 0xFFFF);
    EXPECT_EQ(canvas.at(7, 0), 0) << "the last column of the clip stays empty";
    EXPECT_EQ(canvas.at(0, 6), 0) << "rows past the view's height are not touched";
    Fw::ImageView short_pitch{8, 6, 8, Fw::kFormatRgb565, canvas.bits()};
    canvas.at(0, 0) = 0;
    Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, Fw::TriangleClipRect{0, 0, 8, 6}, short_pitch, 0, 1);
    EXPECT_EQ(canvas.at(0, 0), 0);
}

TEST(TrianglesImageView, AlphaFlagsFollowThePixels) {
    std::vector<uint32_t> pixels = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    Fw::ImageView view = TextureView(pixels, 2, 2);
    Fw::UpdateAlphaFlags(view);
    EXPECT_FALSE(view.has_alpha);
    EXPECT_FALSE(view.has_trans);
    const uint64_t first_serial = view.pixels_serial;
    EXPECT_NE(first_serial, 0u);
    pixels[3] = 0x01000000;
    Fw::UpdateAlphaFlags(view);
    EXPECT_FALSE(view.has_alpha) << "unchanged pixels are not scanned again";
    EXPECT_EQ(view.pixels_serial, first_serial);
    view.pixels_changed = true;
    Fw::UpdateAlphaFlags(view);
    EXPECT_TRUE(view.has_alpha);
    EXPECT_NE(view.pixels_serial, first_serial) << "scanned pixels get a new serial";
    EXPECT_NE(view.pixels_serial, 0u);
    pixels[0] = 0;
    view.pixels_changed = true;
    view.forced = true;
    Fw::UpdateAlphaFlags(view);
    EXPECT_FALSE(view.has_trans) << "forced flags stay";
    EXPECT_EQ(view.pixels_serial, 0u) << "changed pixels of forced flags lose their serial";
    Fw::ImageView empty;
    Fw::UpdateAlphaFlags(empty);
    EXPECT_TRUE(empty.has_trans);
    EXPECT_FALSE(empty.has_alpha);
}

}  // namespace

namespace {

TEST_F(TrianglesRasterize, HugeTrianglesNeverWriteOutsideTheClipRectangle) {
    // A guard border of 8 pixels around a 16x16 clip rectangle must stay untouched.
    Canvas<uint32_t> canvas(32, 32, 0x5A5A5A5A);
    const Fw::TriangleClipRect clip{8, 8, 16, 16};
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    const float scales[] = {1e2f, 1e6f, 1e12f, 1e30f, 3e38f};
    for (int i = 0; i < 3000; ++i) {
        TriangleVertex vertices[3];
        for (auto& v : vertices) {
            const float scale = scales[next() % 5];
            v.x = (float(next() % 2001) / 1000.0f - 1.0f) * scale + 16.0f;
            v.y = (float(next() % 2001) / 1000.0f - 1.0f) * scale + 16.0f;
            v.u = float(next() % 3) - 1.0f;
            v.v = float(next() % 3) - 1.0f;
            v.color = next();
        }
        Fw::RasterizeTriangles(vertices, 3, nullptr, {}, 0, &clip, canvas.bits(), canvas.pitch, 0x8888, 0, 1);
    }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 8 || x >= 24 || y < 8 || y >= 24) {
                ASSERT_EQ(canvas.at(x, y), 0x5A5A5A5Au) << x << "," << y;
            }
}

}  // namespace

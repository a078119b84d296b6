#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/triangles/span_walk.h"
#include "test_support.h"

namespace {

using namespace triangles_test;
using Fw::FillerVertex;

class TrianglesSpanWalk : public ::testing::Test {
protected:
    void SetUp() override { Fw::InitTriangleFillers(); }

    // Draws with the plain vertex-colour filler in opaque white and returns the covered pixels
    // of a 6x6 destination as rows of 'X' and '.'.
    static std::vector<std::string> Coverage(FillerVertex a, FillerVertex b, FillerVertex c) {
        Canvas<uint32_t> canvas(6, 6, 0);
        FillerVertex vertices[3] = {a, b, c};
        Fw::FillerColor color{255, 255, 255, 255};
        Fw::TriangleFillerTable[4](vertices, canvas.bits(), canvas.pitch, nullptr, &color);
        std::vector<std::string> rows;
        for (int y = 0; y < canvas.height; ++y) {
            std::string row;
            for (int x = 0; x < canvas.width; ++x) row += canvas.at(x, y) != 0 ? 'X' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

struct CoverageCase {
    const char* name;
    double x0, y0, x1, y1, x2, y2;
    std::vector<std::string> expected;
};

TEST_F(TrianglesSpanWalk, FillRuleCoversTopAndLeftEdgesOnly) {
    const std::vector<std::string> nothing(6, "......");
    const CoverageCase cases[] = {
        {"integer corners", 0, 0, 4, 0, 0, 4, {"XXXX..", "XXX...", "XX....", "X.....", "......", "......"}},
        {"same rounded height", 0, 2.25, 4, 2.5, 0, 3.0, nothing},
        {"flat top", 0, 0, 4, 0, 2, 4, {"XXXX..", ".XXX..", ".XX...", "..X...", "......", "......"}},
        {"flat bottom", 2, 0, 0, 4, 4, 4, {"......", "..X...", ".XX...", ".XXX..", "......", "......"}},
        {"collinear", 0, 0, 2, 2, 4, 4, nothing},
        {"equal heights reordered", 4, 0, 0, 0, 0, 4, {"XXXX..", "XXX...", "XX....", "X.....", "......", "......"}},
        {"long edge on the right", 4, 0, 0, 2, 4, 4, {"....", "..XX..", "XXXX..", "..XX..", "......", "......"}},
        {"sliver narrower than a pixel", 1.1, 0, 1.2, 0, 1.15, 5, nothing},
        {"fractional corners", 0.5, 0.5, 4.5, 0.5, 0.5, 4.5, {"......", ".XXX..", ".XX...", ".X....", "......", "......"}},
    };
    for (const auto& c : cases) {
        auto expected = c.expected;
        for (auto& row : expected) row.resize(6, '.');
        EXPECT_EQ(Coverage(Corner(c.x0, c.y0, 0xFFFFFFFF), Corner(c.x1, c.y1, 0xFFFFFFFF),
                           Corner(c.x2, c.y2, 0xFFFFFFFF)),
                  expected)
            << c.name;
    }
}

TEST_F(TrianglesSpanWalk, InterpolatesAcrossTheRowFromTheLongEdge) {
    Canvas<uint32_t> canvas(8, 8, 0);
    FillerVertex vertices[3] = {Corner(0, 0, 0xFF000000), Corner(8, 0, 0xFFFF0000), Corner(0, 8, 0xFF000000)};
    Fw::FillerColor color{255, 255, 255, 255};
    Fw::TriangleFillerTable[4](vertices, canvas.bits(), canvas.pitch, nullptr, &color);
    // 255 / 8 = 31.875 per pixel, truncated to the integer part.
    const uint32_t expected[8] = {0, 31, 63, 95, 127, 159, 191, 223};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.at(x, 0), 0xFF000000u | expected[x] << 16) << x;
    EXPECT_EQ(canvas.at(7, 1), 0u);
    EXPECT_EQ(canvas.at(0, 7), 0xFF000000u);
}

TEST_F(TrianglesSpanWalk, PointSamplingNeitherWrapsNorClamps) {
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 8; ++i) texels.push_back(0xFF000000u | (i + 1));
    Texture texture(4, 2, texels);
    Canvas<uint32_t> canvas(8, 8, 0x12345678);
    // u and v follow x and y texel for pixel.
    FillerVertex vertices[3] = {Corner(0, 0, 0, 0, 0), Corner(8, 0, 0, Fixed(8), 0), Corner(0, 8, 0, 0, Fixed(8))};
    Fw::FillerColor color{255, 255, 255, 255};
    Fw::TriangleFillerTable[16](vertices, canvas.bits(), canvas.pitch, &texture.record, &color);
    EXPECT_EQ(canvas.at(0, 0), 0xFF000001u);
    EXPECT_EQ(canvas.at(3, 0), 0xFF000004u);
    EXPECT_EQ(canvas.at(4, 0), 0xFF000005u) << "u at the width reads the next texel row";
    EXPECT_EQ(canvas.at(2, 1), 0xFF000007u);
    EXPECT_EQ(canvas.at(0, 2), 0xFF000000u) << "v at the height reads transparent black";
    EXPECT_EQ(canvas.at(7, 7), 0x12345678u);
}

TEST_F(TrianglesSpanWalk, SamplersFollowTheirFixedPointRules) {
    using Fw::triangles::SampleBilinear;
    using Fw::triangles::SamplePoint;
    // 2x2: (255,10,20,30) (255,200,100,50) / opaque black, opaque white.
    Texture texture(2, 2, {0xFF0A141E, 0xFFC86432, 0xFF000000, 0xFFFFFFFF});
    const Fw::FillerTexture& t = texture.record;
    EXPECT_EQ(SamplePoint(t, 0x1FFFF, 0), 0xFFC86432u);
    EXPECT_EQ(SamplePoint(t, 0, 0x20000), 0u);
    EXPECT_EQ(SamplePoint(t, 0xFFFF0000u, 0), 0u) << "a negative u fails the bound test";
    struct Case {
        int32_t u, v;
        uint32_t expected;
    } cases[] = {
        // u = 0 takes the integer part -1: the taps of column -1 read the last texel of the row above.
        {0, 0x10000, 0xFEC66331},
        {0, 0, 0x00000000},
        // halfway between black and white in the second row.
        {0x8000, 0x10000, 0xFE7E7E7E},
        // exactly on an opaque texel: alpha 254, colour slightly darkened.
        {0x10000, 0x10000, 0xFEFDFDFD},
    };
    for (const auto& c : cases) EXPECT_EQ(SampleBilinear(t, c.u, c.v), c.expected) << c.u << "," << c.v;

    Texture clear(2, 2, {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF});
    EXPECT_EQ(SampleBilinear(clear.record, 0x4000, 0x4000), 0u);
}

TEST_F(TrianglesSpanWalk, BilinearFillersStartHalfATexelLower) {
    Texture texture(2, 2, {0xFF0A141E, 0xFFC86432, 0xFF000000, 0xFFFFFFFF});
    EXPECT_EQ(RunSlot<uint32_t>(17, 0, texture, {255, 255, 255, 255}, 0, 0x8000, 0x18000), 0xFFC66331u);
    EXPECT_EQ(RunSlot<uint32_t>(17, 0, texture, {255, 255, 255, 255}, 0, 0x10000, 0x18000), 0xFF7E7E7Eu);
}

TEST_F(TrianglesSpanWalk, OddPitchIsRoundedDownToWholePixels) {
    Canvas<uint16_t> canvas(4, 4, 0, 1);  // pitch 2 x 4 + 1 bytes
    FillerVertex vertices[3] = {Corner(0, 0, 0xFFFFFFFF), Corner(4, 0, 0xFFFFFFFF), Corner(0, 4, 0xFFFFFFFF)};
    Fw::FillerColor color{255, 255, 255, 255};
    Fw::TriangleFillerTable[0x40 + 4](vertices, canvas.bits(), canvas.pitch, nullptr, &color);
    auto word = [&](size_t byte) { return uint16_t(canvas.bytes[byte] | canvas.bytes[byte + 1] << 8); };
    // Row 1 holds three pixels and starts 8 bytes in, not 9.
    EXPECT_EQ(word(8), 0xFFFF);
    EXPECT_EQ(word(12), 0xFFFF);
    EXPECT_EQ(word(14), 0x0000);
    EXPECT_EQ(word(16), 0xFFFF) << "row 2 starts at 16";
}

}  // namespace

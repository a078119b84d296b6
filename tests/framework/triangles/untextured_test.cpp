#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using namespace triangles_test;
using Fw::FillerVertex;

class TrianglesUntextured : public ::testing::Test {
protected:
    void SetUp() override { Fw::InitTriangleFillers(); }
    Texture no_texture{1, 1, {0}};
};

constexpr Fw::FillerColor kWhite{255, 255, 255, 255};

struct PixelCase {
    const char* name;
    int slot;
    uint32_t dest;
    uint32_t vertex;
    Fw::FillerColor color;
    uint32_t expected;
};

TEST_F(TrianglesUntextured, ThirtyTwoBitPixelRules) {
    const PixelCase cases[] = {
        {"opaque vertices write without blending", 4, Argb(0, 1, 2, 3), Argb(255, 10, 20, 30), kWhite, Argb(255, 10, 20, 30)},
        {"alpha 8 leaves the pixel", 4, 0x12345678, Argb(8, 10, 20, 30), kWhite, 0x12345678},
        {"alpha exactly 240 blends", 4, Argb(255, 0, 0, 0), Argb(240, 100, 100, 100), kWhite, Argb(255, 93, 93, 93)},
        {"blend over alpha 255 keeps alpha 255", 4, Argb(255, 200, 200, 200), Argb(128, 0, 0, 0), kWhite, Argb(255, 99, 99, 99)},
        {"tint alpha 128 halves the vertex alpha", 6, Argb(255, 0, 0, 0), Argb(255, 255, 255, 255), {128, 255, 255, 255}, Argb(255, 126, 126, 126)},
        {"888 blend weighs the destination by 255 - sa", 0x20 + 4, Argb(0, 200, 100, 50), Argb(128, 100, 100, 100), kWhite, Argb(255, 149, 99, 74)},
        {"888 opaque", 0x20 + 4, Argb(0, 1, 2, 3), Argb(255, 10, 20, 30), kWhite, Argb(255, 10, 20, 30)},
        {"888 alpha 8 leaves the pixel", 0x20 + 6, 0x00123456, Argb(255, 10, 20, 30), {8, 255, 255, 255}, 0x00123456},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunSlot<uint32_t>(c.slot, c.dest, no_texture, c.color, c.vertex), c.expected) << c.name;
    }
}

TEST_F(TrianglesUntextured, SixteenBitPixelRules) {
    struct Case {
        const char* name;
        int slot;
        uint16_t dest;
        uint32_t vertex;
        Fw::FillerColor color;
        uint16_t expected;
    } cases[] = {
        {"565 opaque", 0x40 + 4, 0, Argb(255, 0x12, 0x34, 0x56), kWhite, 0x11AA},
        {"565 blend", 0x40 + 4, 0xFFFF, Argb(128, 255, 255, 255), kWhite, 0xEF9D},
        {"565 alpha 8 leaves", 0x40 + 4, 0x1234, Argb(8, 255, 255, 255), kWhite, 0x1234},
        {"555 opaque clears bit 15", 0x60 + 4, 0x8000, Argb(255, 0x12, 0x34, 0x56), kWhite, 0x08CA},
        {"555 blend clears bit 15", 0x60 + 4, 0xFFFF, Argb(128, 255, 255, 255), kWhite, 0x77BD},
        {"555 tinted", 0x60 + 6, 0, Argb(255, 255, 255, 255), {255, 128, 255, 255}, 0x3FFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunSlot<uint16_t>(c.slot, c.dest, no_texture, c.color, c.vertex), c.expected) << c.name;
    }
}

// Runs a slot with raw 16.16 alpha records, to reach the fractions around the thresholds.
uint32_t RunWithAlpha(int slot, uint32_t dest, int32_t alpha, uint32_t red) {
    Canvas<uint32_t> canvas(8, 8, dest);
    FillerVertex vertices[3] = {Corner(0, 0, red << 16), Corner(8, 0, red << 16), Corner(0, 8, red << 16)};
    for (auto& v : vertices) v.a = alpha;
    Fw::FillerColor color = kWhite;
    Fw::TriangleFillerTable[slot](vertices, canvas.bits(), canvas.pitch, nullptr, &color);
    return canvas.at(1, 1);
}

TEST_F(TrianglesUntextured, ThresholdsLookAtTheFraction) {
    EXPECT_EQ(RunWithAlpha(4, Argb(255, 0, 0, 0), 0xF00001, 100), Argb(255, 100, 0, 0)) << "above 240.0 is opaque";
    EXPECT_EQ(RunWithAlpha(4, 0x11223344, 0x80000, 100), 0x11223344u) << "8.0 leaves the pixel";
    // 8 and a fraction blends with sa = 8: over alpha 0 the red of 100 comes back as 96, alpha 7.
    EXPECT_EQ(RunWithAlpha(4, 0, 0x80001, 100), Argb(7, 96, 0, 0));
}

TEST_F(TrianglesUntextured, TintScalesTheRecordsOnce) {
    Canvas<uint32_t> canvas(8, 8, 0);
    FillerVertex vertices[3] = {Corner(0, 0, Argb(200, 100, 50, 25)), Corner(8, 0, Argb(200, 100, 50, 25)),
                                Corner(0, 8, Argb(200, 100, 50, 25))};
    Fw::FillerColor color{128, 64, 32, 16};
    Fw::TriangleFillerTable[6](vertices, canvas.bits(), canvas.pitch, nullptr, &color);
    EXPECT_EQ(vertices[0].a, (200 << 16) * 128 >> 8);
    EXPECT_EQ(vertices[2].b, (25 << 16) * 16 >> 8);
}

}  // namespace

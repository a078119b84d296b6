#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using namespace triangles_test;

class TrianglesTextured : public ::testing::Test {
protected:
    void SetUp() override { Fw::InitTriangleFillers(); }
};

constexpr Fw::FillerColor kWhite{255, 255, 255, 255};
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
// Texel coordinates of one texel's centre, and of a texel far below a 1x1 texture.
constexpr int32_t kCentre = 0x8000;
constexpr int32_t kOutside = 5 << 16;

template <class Pixel>
struct Case {
    const char* name;
    int slot;
    Pixel dest;
    uint32_t texel;
    Fw::FillerColor color;  // alpha first
    Pixel expected;
    uint32_t vertex = kOpaqueWhite;
    int32_t v = kCentre;
};

template <class Pixel>
void RunCases(std::initializer_list<Case<Pixel>> cases) {
    for (const auto& c : cases) {
        Texture texture(1, 1, {c.texel});
        EXPECT_EQ(RunSlot<Pixel>(c.slot, c.dest, texture, c.color, c.vertex, kCentre, c.v), c.expected)
            << c.name << " (slot " << c.slot << ")";
    }
}

TEST_F(TrianglesTextured, ArgbWithAlpha) {
    RunCases<uint32_t>({
        {"tint alpha 128", 18, Argb(255, 0, 0, 0), Argb(255, 128, 96, 64), {128, 255, 255, 255}, Argb(255, 63, 47, 31)},
        {"sA 254 is opaque", 18, Argb(3, 1, 2, 3), kOpaqueWhite, {255, 128, 128, 128}, Argb(255, 127, 127, 127)},
        {"tint alpha 0", 18, kOpaqueWhite, Argb(255, 9, 9, 9), {0, 255, 255, 255}, Argb(254, 254, 254, 254)},
        {"tint alpha 1", 18, kOpaqueWhite, Argb(255, 9, 9, 9), {1, 255, 255, 255}, Argb(254, 254, 254, 254)},
        {"factor 255 still lowers", 18, 0, Argb(255, 128, 128, 128), {255, 255, 255, 254}, Argb(255, 127, 127, 127)},
        {"vertex alpha 0 over clear", 20, 0, kOpaqueWhite, kWhite, 0, Argb(0, 255, 255, 255)},
        {"tinted vertices once", 22, Argb(255, 0, 0, 0), kOpaqueWhite, {128, 200, 200, 200}, Argb(255, 97, 97, 97)},
        {"alpha 8 skipped", 24, 0x12345678, Argb(8, 255, 255, 255), kWhite, 0x12345678},
        {"alpha 9", 24, Argb(255, 0, 0, 0), Argb(9, 255, 255, 255), kWhite, Argb(255, 8, 8, 8)},
        {"alpha 240 opaque", 24, Argb(0, 1, 1, 1), Argb(240, 18, 52, 86), kWhite, Argb(255, 18, 52, 86)},
        {"half over clear", 24, 0, Argb(128, 255, 128, 64), kWhite, Argb(127, 254, 128, 64)},
        {"skip looks at the texel", 26, Argb(255, 0, 0, 0), Argb(200, 255, 255, 255), {10, 255, 255, 255}, Argb(255, 6, 6, 6)},
        {"outside writes opaque black", 16, 0x12345678, kOpaqueWhite, kWhite, 0xFF000000, kOpaqueWhite, kOutside},
        {"outside is skipped when blended", 24, 0x12345678, kOpaqueWhite, kWhite, 0x12345678, kOpaqueWhite, kOutside},
        {"plain ignores texel alpha", 16, 0, Argb(0, 18, 52, 86), kWhite, Argb(255, 18, 52, 86)},
    });
}

TEST_F(TrianglesTextured, TintedVertexColouredFillersTintTheirRecords) {
    for (int slot : {22, 23, 30, 31, 54, 55, 62, 63, 86, 87, 94, 95, 118, 119, 126, 127}) {
        Canvas<uint32_t> canvas(8, 8, 0);
        Texture texture(1, 1, {kOpaqueWhite});
        Fw::FillerVertex vertices[3] = {Corner(0, 0, kOpaqueWhite), Corner(2, 0, kOpaqueWhite), Corner(0, 2, kOpaqueWhite)};
        Fw::FillerColor color{128, 200, 200, 200};
        Fw::TriangleFillerTable[slot](vertices, canvas.bits(), canvas.pitch, &texture.record, &color);
        EXPECT_EQ(vertices[1].a >> 16, 127) << slot;
        EXPECT_EQ(vertices[1].r >> 16, 199) << slot;
    }
}

TEST_F(TrianglesTextured, Rgb888) {
    RunCases<uint32_t>({
        {"plain", 48, Argb(7, 1, 1, 1), Argb(0, 18, 52, 86), kWhite, Argb(255, 18, 52, 86)},
        {"plain outside", 48, Argb(7, 1, 1, 1), kOpaqueWhite, kWhite, Argb(255, 0, 0, 0), kOpaqueWhite, kOutside},
        {"alpha 8 leaves the alpha byte too", 56, Argb(18, 64, 64, 64), Argb(8, 255, 255, 255), kWhite, Argb(18, 64, 64, 64)},
        {"alpha 9", 56, Argb(18, 64, 64, 64), Argb(9, 255, 255, 255), kWhite, Argb(255, 69, 69, 69)},
        {"alpha 9 over opaque", 56, Argb(255, 64, 64, 64), Argb(9, 255, 255, 255), kWhite, Argb(255, 69, 69, 69)},
        {"alpha 9 over clear", 56, Argb(0, 64, 64, 64), Argb(9, 255, 255, 255), kWhite, Argb(255, 69, 69, 69)},
        {"alpha 239", 56, Argb(18, 0, 0, 0), Argb(239, 255, 255, 255), kWhite, Argb(255, 238, 238, 238)},
        {"alpha 240", 56, Argb(18, 0, 0, 0), Argb(240, 18, 52, 86), kWhite, Argb(255, 18, 52, 86)},
        {"sA 0 lowers one step", 50, Argb(0, 255, 128, 0), Argb(255, 77, 77, 77), {0, 255, 255, 255}, Argb(255, 254, 127, 0)},
        {"tint alpha 240 blends", 50, 0, Argb(255, 128, 128, 128), {240, 255, 255, 255}, Argb(255, 118, 118, 118)},
        {"tint alpha 241 stores", 50, 0, Argb(255, 128, 128, 128), {241, 255, 255, 255}, Argb(255, 127, 127, 127)},
        {"tint red 128", 50, 0, kOpaqueWhite, {255, 128, 255, 255}, Argb(255, 127, 254, 254)},
        {"tinted vertices once", 54, 0, kOpaqueWhite, {128, 200, 200, 200}, Argb(255, 97, 97, 97)},
    });
}

TEST_F(TrianglesTextured, Rgb888Bilinear) {
    // Lowered by half a texel, (1.5, 1.5) falls exactly on texel (1, 1).
    Texture white(4, 4, std::vector<uint32_t>(16, kOpaqueWhite));
    EXPECT_EQ(RunSlot<uint32_t>(57, Argb(0, 9, 9, 9), white, kWhite, 0, 0x18000, 0x18000), Argb(255, 253, 253, 253));
    Texture half(4, 4, std::vector<uint32_t>(16, Argb(128, 255, 255, 255)));
    EXPECT_EQ(RunSlot<uint32_t>(57, 0, half, kWhite, 0, 0x18000, 0x18000), Argb(255, 126, 126, 126));
    EXPECT_EQ(RunSlot<uint32_t>(57, Argb(0, 255, 255, 255), half, kWhite, 0, 0x18000, 0x18000), Argb(255, 253, 253, 253));
    EXPECT_EQ(RunSlot<uint32_t>(56, 0, half, kWhite, 0, 0x18000, 0x18000), Argb(255, 127, 127, 127));
    // Bilinear members store a premultiplied colour; point-sampled ones the straight one.
    EXPECT_EQ(RunSlot<uint32_t>(16, 0, half, kWhite, 0, 0x18000, 0x18000), Argb(255, 255, 255, 255));
    EXPECT_EQ(RunSlot<uint32_t>(17, 0, half, kWhite, 0, 0x18000, 0x18000), Argb(255, 126, 126, 126));
}

TEST_F(TrianglesTextured, Rgb565) {
    RunCases<uint16_t>({
        {"plain", 80, 0x1234, Argb(3, 0x12, 0x34, 0x56), kWhite, 0x11AA},
        {"plain white", 80, 0x1234, kOpaqueWhite, kWhite, 0xFFFF},
        {"plain outside", 80, 0x1234, kOpaqueWhite, kWhite, 0x0000, kOpaqueWhite, kOutside},
        {"alpha 8 leaves", 88, 0x1234, Argb(8, 255, 255, 255), kWhite, 0x1234},
        {"alpha 9 weight 30", 88, 0x1234, Argb(9, 255, 255, 255), kWhite, 0x1233},
        {"alpha 239 weight 2", 88, 0x1234, Argb(239, 255, 255, 255), kWhite, 0xEF9E},
        {"alpha 240 stores", 88, 0x1234, Argb(240, 0x12, 0x34, 0x56), kWhite, 0x11AA},
        {"tint alpha 240 blends", 82, 0, kOpaqueWhite, {240, 255, 255, 255}, 0xEF7D},
        {"tint alpha 241 stores", 82, 0, kOpaqueWhite, {241, 255, 255, 255}, 0xFFFF},
        {"tint alpha 0 lowers", 82, 0xFFFF, kOpaqueWhite, {0, 255, 255, 255}, 0xF7BE},
        {"tint alpha 0 keeps 0", 82, 0, kOpaqueWhite, {0, 255, 255, 255}, 0},
        {"skip looks at the texel", 90, 0xFFFF, Argb(200, 255, 255, 255), {10, 255, 255, 255}, 0xF7DE},
        {"tinted vertices", 86, 0, kOpaqueWhite, {255, 128, 255, 255}, 0x7FFF},
    });
    Texture white(4, 4, std::vector<uint32_t>(16, kOpaqueWhite));
    const Fw::FillerColor tint{250, 255, 255, 255};
    EXPECT_EQ(RunSlot<uint16_t>(90, 0, white, tint, 0, 0x18000, 0x18000), 0xFFFF);
    EXPECT_EQ(RunSlot<uint16_t>(91, 0, white, tint, 0, 0x18000, 0x18000), 0xF7BE) << "filtered stores M x kA";
}

TEST_F(TrianglesTextured, Rgb555) {
    RunCases<uint16_t>({
        {"plain", 112, 0x8000, Argb(3, 0x12, 0x34, 0x56), kWhite, 0x08CA},
        {"plain white", 112, 0x8000, kOpaqueWhite, kWhite, 0x7FFF},
        {"plain outside", 112, 0x1234, kOpaqueWhite, kWhite, 0x0000, kOpaqueWhite, kOutside},
        {"alpha 8 leaves", 120, 0x1234, Argb(8, 255, 255, 255), kWhite, 0x1234},
        {"alpha 9 weight 30", 120, 0x1234, Argb(9, 255, 255, 255), kWhite, 0x1213},
        {"alpha 239 weight 2", 120, 0x1234, Argb(239, 255, 255, 255), kWhite, 0x77DE},
        {"alpha 240 stores", 120, 0x1234, Argb(240, 0x12, 0x34, 0x56), kWhite, 0x08CA},
        {"half red over blue", 120, 0x001F, Argb(128, 255, 0, 0), kWhite, 0x3C0E},
        {"spare bit cleared", 120, 0x801F, Argb(128, 255, 0, 0), kWhite, 0x3C0E},
        {"tint alpha 240 blends", 114, 0, kOpaqueWhite, {240, 255, 255, 255}, 0x77BD},
        {"tint alpha 241 stores", 114, 0, kOpaqueWhite, {241, 255, 255, 255}, 0x7FFF},
        {"tint alpha 0 lowers", 114, 0x7FFF, kOpaqueWhite, {0, 255, 255, 255}, 0x7BDE},
        {"tint alpha 0 keeps 0", 114, 0, kOpaqueWhite, {0, 255, 255, 255}, 0},
        {"skip looks at the texel", 122, 0x7FFF, Argb(200, 255, 255, 255), {10, 255, 255, 255}, 0x7BDE},
    });
    Texture white(4, 4, std::vector<uint32_t>(16, kOpaqueWhite));
    const Fw::FillerColor tint{250, 255, 255, 255};
    EXPECT_EQ(RunSlot<uint16_t>(122, 0, white, tint, 0, 0x18000, 0x18000), 0x7FFF);
    EXPECT_EQ(RunSlot<uint16_t>(123, 0, white, tint, 0, 0x18000, 0x18000), 0x7BDE) << "filtered stores M x kA";
}

TEST_F(TrianglesTextured, BlendedFieldsNeverCarry) {
    // Every sA below 240 over a white 16-bit destination: fields stay within 30 (62 for 565 green).
    for (uint32_t alpha = 9; alpha < 240; ++alpha) {
        Texture texture(1, 1, {alpha << 24 | 0xFFFFFF});
        const uint16_t p565 = RunSlot<uint16_t>(88, 0xFFFF, texture, kWhite);
        EXPECT_LE(p565 >> 11, 30u);
        EXPECT_LE((p565 >> 5) & 63, 62u);
        EXPECT_LE(p565 & 31, 30u);
        const uint16_t p555 = RunSlot<uint16_t>(120, 0xFFFF, texture, kWhite);
        EXPECT_EQ(p555 & 0x8000, 0);
        EXPECT_LE((p555 >> 10) & 31, 30u);
        const uint32_t p888 = RunSlot<uint32_t>(56, 0xFFFFFFFF, texture, kWhite);
        EXPECT_LE((p888 >> 16) & 0xFF, 254u);
    }
}

}  // namespace

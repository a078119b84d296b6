#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "framework/triangles/triangle_fillers.h"

namespace {

using Fw::TriangleFillerTable;

class TrianglesTable : public ::testing::Test {
protected:
    void SetUp() override { Fw::InitTriangleFillers(); }
};

TEST_F(TrianglesTable, EmptySlotsHoldTheEmptyFiller) {
    for (int block : {0x00, 0x20, 0x40, 0x60}) {
        for (int slot : {0, 1, 2, 3, 8, 9, 10, 11}) {
            EXPECT_EQ(TriangleFillerTable[block + slot], &Fw::EmptyTriangleFiller) << block + slot;
        }
    }
    for (int slot = 0; slot < Fw::kTriangleFillerCount; ++slot) EXPECT_NE(TriangleFillerTable[slot], nullptr);
}

TEST_F(TrianglesTable, UntexturedPairsShareOneBodyPerBlock) {
    std::set<Fw::TriangleFiller> bodies;
    for (int block : {0x00, 0x20, 0x40, 0x60}) {
        const auto plain = TriangleFillerTable[block + 4];
        const auto tinted = TriangleFillerTable[block + 6];
        EXPECT_NE(plain, tinted);
        EXPECT_NE(plain, &Fw::EmptyTriangleFiller);
        for (int slot : {5, 12, 13}) EXPECT_EQ(TriangleFillerTable[block + slot], plain) << block + slot;
        for (int slot : {7, 14, 15}) EXPECT_EQ(TriangleFillerTable[block + slot], tinted) << block + slot;
        bodies.insert(plain);
        bodies.insert(tinted);
    }
    EXPECT_EQ(bodies.size(), 8u);
}

TEST_F(TrianglesTable, TexturedSlotsHaveBodiesOfTheirOwnButTwoShared) {
    EXPECT_EQ(TriangleFillerTable[16], TriangleFillerTable[48]);
    EXPECT_EQ(TriangleFillerTable[17], TriangleFillerTable[49]);
    std::set<Fw::TriangleFiller> bodies;
    for (int block : {0x00, 0x20, 0x40, 0x60}) {
        for (int f = 0; f < 16; ++f) {
            if (block == 0x20 && f < 2) continue;
            bodies.insert(TriangleFillerTable[block + 16 + f]);
        }
    }
    EXPECT_EQ(bodies.size(), 62u);
    // The 16-bit blocks share nothing with the others but the empty filler.
    for (int slot = 0x40; slot < 0x80; ++slot) {
        if (TriangleFillerTable[slot] == &Fw::EmptyTriangleFiller) continue;
        for (int other = 0; other < 0x40; ++other) EXPECT_NE(TriangleFillerTable[slot], TriangleFillerTable[other]);
        for (int other = (slot < 0x60 ? 0x60 : 0x40); other < (slot < 0x60 ? 0x80 : 0x60); ++other)
            EXPECT_NE(TriangleFillerTable[slot], TriangleFillerTable[other]);
    }
}

TEST_F(TrianglesTable, SecondInitialisationWritesTheSameValues) {
    Fw::TriangleFiller before[Fw::kTriangleFillerCount];
    for (int i = 0; i < Fw::kTriangleFillerCount; ++i) before[i] = TriangleFillerTable[i];
    Fw::InitTriangleFillers();
    for (int i = 0; i < Fw::kTriangleFillerCount; ++i) EXPECT_EQ(TriangleFillerTable[i], before[i]);
}

TEST_F(TrianglesTable, LimitKeepsBlendedRowsNarrowUntilLifted) {
    const int widest = Fw::BlendedRowPixelsAtATime();
    EXPECT_TRUE(widest == 16 || widest == 8 || widest == 4) << widest;
    // A limit takes effect at the next initialisation, and never widens past the processor.
    const std::pair<int, int> cases[] = {{16, widest}, {8, std::min(widest, 8)}, {4, 4}, {2, 4}};
    for (const auto& [limit, pixels] : cases) {
        Fw::LimitBlendedRowPixels(limit);
        Fw::InitTriangleFillers();
        EXPECT_EQ(Fw::BlendedRowPixelsAtATime(), pixels) << limit;
    }
    Fw::LimitBlendedRowPixels(16);
    EXPECT_EQ(Fw::BlendedRowPixelsAtATime(), 4);
    Fw::InitTriangleFillers();
    EXPECT_EQ(Fw::BlendedRowPixelsAtATime(), widest);
}

TEST_F(TrianglesTable, EmptyFillerTouchesNothing) {
    uint32_t pixel = 0x12345678;
    Fw::FillerVertex vertices[3] = {{0, 0, 1, 2, 3, 4, 5, 6}, {0x80000, 0, 1, 2, 3, 4, 5, 6}, {0, 0x80000, 1, 2, 3, 4, 5, 6}};
    const Fw::FillerVertex copy[3] = {vertices[0], vertices[1], vertices[2]};
    Fw::FillerColor color{1, 2, 3, 4};
    Fw::EmptyTriangleFiller(vertices, &pixel, 4, nullptr, &color);
    EXPECT_EQ(pixel, 0x12345678u);
    EXPECT_EQ(vertices[1].a, copy[1].a);
}

}  // namespace

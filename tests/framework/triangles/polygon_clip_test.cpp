#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "framework/triangles/polygon_clip.h"

namespace {

using Fw::TriangleVertex;

struct Clipped {
    int count;
    const TriangleVertex* list[Fw::kClipListSize];
};

Clipped Clip(const TriangleVertex& a, const TriangleVertex& b, const TriangleVertex& c, float left = 0,
             float right = 9, float top = 0, float bottom = 9) {
    Clipped result{};
    const TriangleVertex* const corners[3] = {&a, &b, &c};
    result.count = Fw::ClipPolygonToRect(corners, result.list, left, right, top, bottom);
    return result;
}

TriangleVertex V(float x, float y, uint32_t color = 0xFFFFFFFF, float u = 0, float v = 0) {
    return TriangleVertex{x, y, u, v, color};
}

TEST(TrianglesPolygonClip, TriangleInsideComesBackAsItsOwnCorners) {
    const TriangleVertex a = V(1, 1), b = V(8, 2), c = V(3, 7);
    const Clipped clipped = Clip(a, b, c);
    ASSERT_EQ(clipped.count, 3);
    EXPECT_EQ(clipped.list[0], &a);
    EXPECT_EQ(clipped.list[1], &b);
    EXPECT_EQ(clipped.list[2], &c);
    EXPECT_EQ(clipped.list[3], nullptr);
}

TEST(TrianglesPolygonClip, CornersOnTheSidesCountAsInside) {
    const TriangleVertex a = V(0, 0), b = V(9, 0), c = V(0, 9);
    const Clipped clipped = Clip(a, b, c);
    ASSERT_EQ(clipped.count, 3);
    EXPECT_EQ(clipped.list[0], &a);
    EXPECT_EQ(clipped.list[2], &c);
}

TEST(TrianglesPolygonClip, TriangleOutsideOneSideIsDropped) {
    struct Case {
        TriangleVertex a, b, c;
    } cases[] = {
        {V(-5, 1), V(-1, 2), V(-3, 8)},
        {V(10, 1), V(15, 2), V(9.5f, 8)},
        {V(1, -5), V(5, -1), V(8, -0.5f)},
        {V(1, 10), V(5, 12), V(8, 9.01f)},
    };
    for (const auto& c : cases) EXPECT_EQ(Clip(c.a, c.b, c.c).count, 0);
}

TEST(TrianglesPolygonClip, TouchingAtACornerGivesAPolygonOfNoArea) {
    const TriangleVertex a = V(9, 9), b = V(20, 9), c = V(20, 20);
    const Clipped clipped = Clip(a, b, c);
    ASSERT_EQ(clipped.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(clipped.list[i]->x, 9.0f, 1e-5);
        EXPECT_NEAR(clipped.list[i]->y, 9.0f, 1e-5);
    }
}

TEST(TrianglesPolygonClip, TriangleAroundTheRectangleBecomesItsCorners) {
    // u follows x / 100, v follows y / 100, red follows x.
    auto at = [](float x, float y) { return V(x, y, 0xFF000000u | uint32_t(x + 50) << 16, x / 100, y / 100); };
    const TriangleVertex a = at(-50, -50), b = at(100, -50), c = at(-50, 100);
    const Clipped clipped = Clip(a, b, c);
    ASSERT_EQ(clipped.count, 4);
    // The same turning order as the triangle, starting wherever the passes left it.
    const float expected[4][2] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};
    int first = 0;
    while (first < 4 && !(std::fabs(clipped.list[first]->x) < 1e-4f && std::fabs(clipped.list[first]->y) < 1e-4f)) ++first;
    ASSERT_LT(first, 4);
    for (int k = 0; k < 4; ++k) {
        const TriangleVertex& got = *clipped.list[(first + k) % 4];
        EXPECT_NEAR(got.x, expected[k][0], 1e-4) << k;
        EXPECT_NEAR(got.y, expected[k][1], 1e-4) << k;
        EXPECT_NEAR(got.u, expected[k][0] / 100, 1e-5) << k;
        EXPECT_NEAR(got.v, expected[k][1] / 100, 1e-5) << k;
        EXPECT_NEAR(double((got.color >> 16) & 0xFF), expected[k][0] + 50, 1.0) << k;
        EXPECT_EQ(got.color >> 24, 0xFFu);
    }
}

TEST(TrianglesPolygonClip, CrossingSidesAddsAtMostOneVertexPerPass) {
    // Near a corner: two sides.
    EXPECT_EQ(Clip(V(-2, 4), V(4, -2), V(6, 6)).count, 5);
    // Every side of the rectangle and every edge of the triangle bound the result.
    EXPECT_EQ(Clip(V(2, -7), V(11, 4), V(-1, 11)).count, 7);
}

TEST(TrianglesPolygonClip, NewVertexIsMeasuredFromTheOutsideVertex) {
    TriangleVertex result{};
    Fw::IntersectAtX(V(-1, 0, 0xFF000000), V(1, 2, 0xFFFFFFFF), 0, result);
    EXPECT_EQ(result.color, 0xFF7F7F7Fu) << "127.5 truncated";
    EXPECT_FLOAT_EQ(result.y, 1.0f);
    Fw::IntersectAtY(V(0, 10, 0x00000000, 1, 1), V(4, 0, 0xFF204060, 0, 0), 5, result);
    EXPECT_FLOAT_EQ(result.x, 2.0f);
    EXPECT_FLOAT_EQ(result.u, 0.5f);
    EXPECT_EQ(result.color, 0x7F102030u);
}

TEST(TrianglesPolygonClip, NotANumberCountsAsInside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TriangleVertex a = V(nan, 1), b = V(5, 1), c = V(5, 5);
    const TriangleVertex* input[4] = {&a, &b, &c, nullptr};
    const TriangleVertex* output[Fw::kClipListSize];
    ASSERT_EQ(Fw::ClipPolygonLeft(input, output, 0), 3);
    EXPECT_EQ(output[0], &a);
}

TEST(TrianglesPolygonClip, EachThreadHasAPoolOfItsOwn) {
    const TriangleVertex a = V(-10, -10), b = V(30, -10), c = V(-10, 30);
    const Clipped mine = Clip(a, b, c);
    ASSERT_EQ(mine.count, 4);
    const float x1 = mine.list[1]->x;
    const float y1 = mine.list[1]->y;
    std::thread other([] {
        const TriangleVertex d = V(-3, 5), e = V(50, 5), f = V(5, 50);
        EXPECT_GE(Clip(d, e, f, 1, 2, 1, 8).count, 3);
    });
    other.join();
    // A shared pool would have handed the other thread these very records.
    EXPECT_EQ(mine.list[1]->x, x1);
    EXPECT_EQ(mine.list[1]->y, y1);
}

TEST(TrianglesPolygonClip, ChainedPassesWithoutAFreshClipNeverOverrunThePool) {
    const TriangleVertex a = V(-5, 4), b = V(20, 4), c = V(4, 20);
    const TriangleVertex* input[4] = {&a, &b, &c, nullptr};
    const TriangleVertex* output[Fw::kClipListSize];
    for (int i = 0; i < 100; ++i) {
        const int count = Fw::ClipPolygonLeft(input, output, 0);
        EXPECT_TRUE(count == 4 || count == 0);
    }
}

}  // namespace

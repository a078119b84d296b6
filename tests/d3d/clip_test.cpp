// Polygon clipping of vertex lists: the vertex order of each edge case, the attributes
// carried to crossing points, clipping to texture space and to a screen rectangle.
#include "d3d/clip.h"

#include <gtest/gtest.h>

#include "d3d/d3d.h"
#include "d3d/device.h"
#include "d3d/soft_device.h"
#include "fake_device_test.h"

namespace kolta::g::d3d {
namespace {

using TL = _D3DTLVERTEX;

TL at(float x, float y, float tu = 0, float tv = 0, D3DCOLOR c = 0xFFFFFFFF) {
    TL v;
    v.x = x;
    v.y = y;
    v.tu = tu;
    v.tv = tv;
    v.tu2 = tu;
    v.tv2 = tv;
    v.diffuse = c;
    return v;
}

VertexList<TL> list_of(std::initializer_list<TL> vs) {
    VertexList<TL> l;
    for (const auto& v : vs)
        l.push_back(v);
    return l;
}

std::vector<std::pair<float, float>> xy(const VertexList<TL>& l) {
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i < l.count(); ++i)
        out.emplace_back(l[i].x, l[i].y);
    return out;
}

TEST(VertexListTest, GrowsPastItsInlineRoomKeepingTheVertices) {
    VertexList<TL> l;
    EXPECT_EQ(100, l.capacity());
    for (int i = 0; i < 250; ++i)
        l.push_back(at(float(i), 0));
    EXPECT_EQ(250, l.count());
    EXPECT_EQ(400, l.capacity());
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(float(i), l[i].x);
    VertexList<TL> copy = l;
    EXPECT_EQ(250, copy.count());
    EXPECT_EQ(249.0f, copy[249].x);
    l.clear();
    EXPECT_TRUE(l.empty());
}

TEST(ClipTest, EdgesAreWalkedFromTheLastVertex) {
    // A square crossing x = 5: (0,0) (10,0) (10,10) (0,10).
    auto in = list_of({at(0, 0), at(10, 0), at(10, 10), at(0, 10)});
    VertexList<TL> out;
    clip_polygon_min(ClipCoord::x, 5.0f, in, out);
    // last->first both out; 0->1 enters: crossing, b; 1->2 both in: b; 2->3 leaves: crossing.
    EXPECT_EQ((std::vector<std::pair<float, float>>{{5, 0}, {10, 0}, {10, 10}, {5, 10}}), xy(out));
    clip_polygon_max(ClipCoord::x, 5.0f, in, out);
    EXPECT_EQ((std::vector<std::pair<float, float>>{{0, 0}, {5, 0}, {5, 10}, {0, 10}}), xy(out));
}

TEST(ClipTest, BoundsAreInclusiveBelowAndExclusiveAbove) {
    auto in = list_of({at(5, 0), at(5, 10), at(5, 5)});
    VertexList<TL> out;
    clip_polygon_min(ClipCoord::x, 5.0f, in, out);
    EXPECT_EQ(3, out.count());
    clip_polygon_max(ClipCoord::x, 5.0f, in, out);
    EXPECT_EQ(0, out.count());
}

TEST(ClipTest, ShortListsAndPolygonsOutsideGiveNothing) {
    VertexList<TL> out;
    out.push_back(at(1, 1));
    clip_polygon_min(ClipCoord::x, 0.0f, list_of({at(3, 3)}), out);
    EXPECT_EQ(0, out.count());
    clip_polygon_min(ClipCoord::y, 100.0f, list_of({at(0, 0), at(10, 0), at(5, 5)}), out);
    EXPECT_EQ(0, out.count());
}

TEST(ClipTest, CrossingPointsInterpolateEveryAttribute) {
    TL a = at(0, 0, 0.0f, 1.0f, 0xFF000000);
    TL b = at(10, 20, 1.0f, 0.0f, 0x80FF6400);
    a.z = 0.0f;
    b.z = 1.0f;
    a.rhw = 1.0f;
    b.rhw = 0.5f;
    a.specular = 0x11111111;
    b.specular = 0x22222222;
    TL m = lerp_vertex(a, b, 0.25f);
    EXPECT_FLOAT_EQ(2.5f, m.x);
    EXPECT_FLOAT_EQ(5.0f, m.y);
    EXPECT_FLOAT_EQ(0.25f, m.z);
    EXPECT_FLOAT_EQ(0.875f, m.rhw);
    EXPECT_FLOAT_EQ(0.25f, m.tu);
    EXPECT_FLOAT_EQ(0.75f, m.tv);
    EXPECT_FLOAT_EQ(0.25f, m.tu2);
    EXPECT_FLOAT_EQ(0.75f, m.tv2);
    // alpha 255 -> 128: 223.25; red 0 -> 255: 63.75; green 0 -> 100: 25; truncated.
    EXPECT_EQ(0xDF3F1900u, m.diffuse);
    EXPECT_EQ(0x11111111u, m.specular);
    // Equal colours are kept as they are.
    b.diffuse = a.diffuse;
    EXPECT_EQ(a.diffuse, lerp_vertex(a, b, 0.6f).diffuse);
    // The untransformed layout has no rhw but the same rules.
    _D3DVERTEX c, d;
    d.x = 4;
    d.tv2 = 2;
    _D3DVERTEX e = lerp_vertex(c, d, 0.5f);
    EXPECT_FLOAT_EQ(2.0f, e.x);
    EXPECT_FLOAT_EQ(1.0f, e.tv2);
}

TEST(ClipTest, UnitUvKeepsTheTexturePart) {
    // A triangle spanning u 0.5 .. 1.5: only u below 1 remains.
    auto l = list_of({at(0, 0, 0.5f, 0.0f), at(10, 0, 1.5f, 0.0f), at(0, 10, 0.5f, 0.5f)});
    clip_polygon_to_unit_uv(l);
    ASSERT_EQ(4, l.count());
    for (int i = 0; i < l.count(); ++i) {
        EXPECT_GE(l[i].tu, 0.0f);
        EXPECT_LE(l[i].tu, 1.0f);
        EXPECT_GE(l[i].tv, 0.0f);
    }
    // The crossings of tu = 1 lie halfway along x on the two crossing edges.
    EXPECT_NE(-1, [&] {
        for (int i = 0; i < l.count(); ++i)
            if (l[i].tu == 1.0f && l[i].x == 5.0f)
                return i;
        return -1;
    }());
}

class ClipToRectTest : public fake::FakeDeviceTest {
protected:
    void SetUp() override {
        FakeDeviceTest::SetUp();
        create_device();
        api->journal->clear();
    }
};

TEST_F(ClipToRectTest, ClipsInPlaceAndDrawsAFan) {
    // A quad from (-10, -10) to (30, 30) in the rectangle (0, 0, 20, 20), as a fan.
    auto l = list_of({at(-10, -10, 0, 0), at(-10, 30, 0, 1), at(30, 30, 1, 1), at(30, -10, 1, 0)});
    clip_polygon_to_rect(0, 0, 20, 20, l, device);
    ASSERT_EQ(4, l.count());
    for (int i = 0; i < l.count(); ++i) {
        EXPECT_TRUE(l[i].x == 0.0f || l[i].x == 20.0f);
        EXPECT_TRUE(l[i].y == 0.0f || l[i].y == 20.0f);
        EXPECT_FLOAT_EQ(l[i].x == 0.0f ? 0.25f : 0.75f, l[i].tu);  // uv follow the cut
    }
    EXPECT_EQ((std::vector<std::string>{"SetFVF(708)", "DrawPrimitiveUP(6,2,40)"}), *api->journal);
    // The format is not sent again.
    api->journal->clear();
    auto pentagon = list_of({at(5, 0), at(25, 5), at(25, 15), at(5, 19), at(0, 10)});
    clip_polygon_to_rect(0, 0, 20, 20, pentagon, device);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitiveUP(6,3,40)"}), *api->journal);
}

TEST_F(ClipToRectTest, NothingIsDrawnOutsideOrWhenFewerThanThreeVerticesRemain) {
    auto outside = list_of({at(30, 30), at(40, 30), at(35, 40)});
    clip_polygon_to_rect(0, 0, 20, 20, outside, device);
    EXPECT_EQ(0, outside.count());
    // Touching the right edge only: x = 20 is outside (exclusive).
    auto touching = list_of({at(20, 0), at(30, 0), at(30, 10)});
    clip_polygon_to_rect(0, 0, 20, 20, touching, device);
    EXPECT_TRUE(api->journal->empty());
}

}  // namespace
}  // namespace kolta::g::d3d

// Circles, arcs and points on a circle, drawn into a graphics that records its lines.
#include "verdane/quests/circle_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "verdane/quests/map_value_or.h"

namespace {

using kolta::verdane::draw_arc;
using kolta::verdane::draw_circle;
using kolta::verdane::point_on_circle;
using PointF = kolta::math::Point2<float>;

struct Line {
    int x1, y1, x2, y2;
    bool smooth;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")" << (l.smooth ? " smooth" : "");
}

class RecordingImage : public Fw::Image {
public:
    RecordingImage() {
        mWidth = 1000;
        mHeight = 1000;
    }
    void DrawLine(double x1, double y1, double x2, double y2, const Fw::Color&, int32_t) override {
        lines.push_back({int(x1), int(y1), int(x2), int(y2), false});
    }
    void DrawSmoothLine(double x1, double y1, double x2, double y2, const Fw::Color&, int32_t) override {
        lines.push_back({int(x1), int(y1), int(x2), int(y2), true});
    }
    std::vector<Line> lines;
};

class CircleDrawing : public ::testing::Test {
protected:
    RecordingImage image;
    Fw::Graphics g{&image};
};

TEST(PointOnCircle, AngleZeroLiesOnTheNegativeXSide) {
    const struct {
        float angle;
        float x, y;
    } cases[] = {{0.0f, 50.0018f, 99.5796f}, {90.0f, 100.631f, 50.004f}};
    for (const auto& c : cases) {
        const PointF p = point_on_circle({100.0f, 100.0f}, 50.0f, c.angle);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-3f) << c.angle;
    }
}

TEST_F(CircleDrawing, RadiusThreeDrawsTheMidpointStepsInTheirPointOrder) {
    draw_circle(g, 50, 40, 3);
    std::vector<Line> expected;
    // (x, y) of the steps: (0, 3), (1, 3), (2, 2); d runs -3, 3, 5.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 2}}) {
        const int points[8][2] = {{50 + x, 40 + y}, {50 + x, 40 - y}, {50 - x, 40 - y}, {50 - x, 40 + y},
                                  {50 + y, 40 + x}, {50 + y, 40 - x}, {50 - y, 40 - x}, {50 - y, 40 + x}};
        for (const auto& p : points) expected.push_back({p[0] - 1, p[1], p[0], p[1], false});
    }
    EXPECT_EQ(image.lines, expected);
}

TEST_F(CircleDrawing, RadiusZeroDrawsTheCentreEightTimesAndANegativeOneNothing) {
    draw_circle(g, 7, 9, 0);
    EXPECT_EQ(image.lines, std::vector<Line>(8, Line{6, 9, 7, 9, false}));
    image.lines.clear();
    draw_circle(g, 7, 9, -1);
    EXPECT_TRUE(image.lines.empty());
}

TEST_F(CircleDrawing, ArcsStepOneDegreeAndStopAtAFullTurn) {
    draw_arc(g, {100.0f, 100.0f}, 50.0f, 0.0f, 0.0f);
    ASSERT_EQ(image.lines.size(), 1u);
    // (50.0018, 99.5796) rounded by adding 0.5 and truncating.
    EXPECT_EQ(image.lines[0], (Line{50, 100, 50, 100, true})) << "one dot";
    image.lines.clear();
    draw_arc(g, {100.0f, 100.0f}, 50.0f, 0.0f, 2.0f);
    ASSERT_EQ(image.lines.size(), 3u);
    // Each point joined to the one before it (a line may come back with its ends swapped).
    std::vector<std::pair<int, int>> points;
    for (float angle : {0.0f, 1.0f, 2.0f}) {
        const PointF p = point_on_circle({100.0f, 100.0f}, 50.0f, angle);
        points.push_back({int(p.x + 0.5f), int(p.y + 0.5f)});
    }
    for (std::size_t i = 0; i < image.lines.size(); ++i) {
        const auto from = points[i == 0 ? 0 : i - 1], to = points[i];
        const Line& l = image.lines[i];
        const bool forward = l == Line{from.first, from.second, to.first, to.second, true};
        const bool backward = l == Line{to.first, to.second, from.first, from.second, true};
        EXPECT_TRUE(forward || backward) << i << ": " << l;
    }
    image.lines.clear();
    draw_arc(g, {100.0f, 100.0f}, 50.0f, 10.0f, 5.0f);
    EXPECT_TRUE(image.lines.empty());
    draw_arc(g, {100.0f, 100.0f}, 50.0f, 0.0f, 1e9f);
    EXPECT_EQ(image.lines.size(), 361u);
    image.lines.clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    draw_arc(g, {100.0f, 100.0f}, 50.0f, nan, 10.0f);
    draw_arc(g, {100.0f, 100.0f}, 50.0f, 0.0f, nan);
    EXPECT_TRUE(image.lines.empty());
}

TEST(MapValueOr, TheStoredValueOrTheDefault) {
    const std::map<std::string, std::string> map{{"name", "Verdane"}, {"empty", ""}};
    EXPECT_EQ(kolta::verdane::map_value_or(map, "name", "x"), "Verdane");
    EXPECT_EQ(kolta::verdane::map_value_or(map, "empty", "x"), "");
    EXPECT_EQ(kolta::verdane::map_value_or(map, "missing", "x"), "x");
    EXPECT_EQ(kolta::verdane::map_value_or(map, "missing"), "");
}

}  // namespace

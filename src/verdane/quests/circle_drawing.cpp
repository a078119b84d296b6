#include "verdane/quests/circle_drawing.h"

#include <cmath>

#include "framework/images/graphics.h"

namespace kolta::verdane {

namespace {

int rounded(float v) { return static_cast<int>(v + 0.5f); }

}  // namespace

void draw_circle(Fw::Graphics& g, int cx, int cy, int r) {
    if (r < 0) return;
    int x = 0, y = r, d = 3 - 2 * r;
    while (y >= x) {
        const int points[8][2] = {{cx + x, cy + y}, {cx + x, cy - y}, {cx - x, cy - y}, {cx - x, cy + y},
                                  {cx + y, cy + x}, {cx + y, cy - x}, {cx - y, cy - x}, {cx - y, cy + x}};
        for (const auto& p : points) g.DrawLine(p[0] - 1, p[1], p[0], p[1]);
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
}

void draw_arc(Fw::Graphics& g, const math::Point2<float>& centre, float radius, float from, float to) {
    const float s = from + 180.0f, e = to + 180.0f;
    // A NaN bound compares false both ways: nothing is drawn.
    if (!(e >= s)) return;
    // A float stepped by 1 stops changing past 2^24, and a span over a full turn draws
    // the same circle again: 361 points reach every point the arc has.
    constexpr int max_points = 361;
    int px = 0, py = 0;
    float t = s;
    for (int n = 0; n < max_points && t <= e; ++n, t += 1.0f) {
        const math::Point2<float> p = point_on_circle(centre, radius, t - 180.0f);
        const int x = rounded(p.x), y = rounded(p.y);
        if (n == 0)
            g.DrawSmoothLine(x, y, x, y);
        else
            g.DrawSmoothLine(px, py, x, y);
        px = x;
        py = y;
    }
}

math::Point2<float> point_on_circle(const math::Point2<float>& centre, float radius, float angle) {
    const float t = (angle + 180.0f) * degrees_to_radians;
    return {centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)};
}

}  // namespace kolta::verdane

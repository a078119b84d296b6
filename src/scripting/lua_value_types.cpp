#include "scripting/lua_value_types.h"

#include <cmath>

namespace kolta::fw_game {
namespace {

// Single precision, as the scripts have always seen it.
constexpr float pi = 3.1415927f;

}  // namespace

Position line_intersection(const Position& a1, const Position& a2, const Position& b1, const Position& b2) {
    const float d1x = a2.x - a1.x, d1y = a2.y - a1.y;
    const float d2x = b2.x - b1.x, d2y = b2.y - b1.y;
    const float k = d1x * d2y - d1y * d2x;
    if (std::fabs(k) < 1e-6f) return {0, 0};
    const float s = (d1x * (a1.y - b1.y) - d1y * (a1.x - b1.x)) / k;
    return {b1.x + d2x * s, b1.y + d2y * s};
}

bool line_is_intersect(const Position& a1, const Position& a2, const Position& b1, const Position& b2) {
    const float k = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
    return !(std::fabs(k) < 1e-6f);
}

bool segment_is_intersect(const Position& a1, const Position& a2, const Position& b1, const Position& b2) {
    // Plain slopes: vertical segments give infinities, so two of them pointing the same
    // way count as parallel.
    const float slope_a = (a1.y - a2.y) / (a1.x - a2.x);
    const float slope_b = (b1.y - b2.y) / (b1.x - b2.x);
    if (slope_a == slope_b) return false;
    const float d1x = a2.x - a1.x, d1y = a2.y - a1.y;
    const float d2x = b2.x - b1.x, d2y = b2.y - b1.y;
    const float k = d1x * d2y - d1y * d2x;
    const float t = (d2x * (a1.y - b1.y) - d2y * (a1.x - b1.x)) / k;
    if (t < 0 || t > 1) return false;
    const float s = (d1x * (a1.y - b1.y) - d1y * (a1.x - b1.x)) / k;
    if (s < 0 || s > 1) return false;
    return true;
}

Position segment_nearest_point(const Position& a, const Position& b, const Position& p) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float c = dx * (p.x - a.x) + dy * (p.y - a.y);
    if (c <= 0) return a;
    const float n = dx * dx + dy * dy;
    if (c >= n) return b;
    const float t = c / n;
    return {a.x + dx * t, a.y + dy * t};
}

Position line_nearest_point(const Position& a, const Position& b, const Position& p) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float n = dx * dx + dy * dy;
    // A line through one point has no direction: 0 / 0 would give not-a-number.
    if (n == 0) return a;
    const float t = (dx * (p.x - a.x) + dy * (p.y - a.y)) / n;
    return {a.x + dx * t, a.y + dy * t};
}

Position rotate_point(const Position& center, const Position& p, float degrees) {
    const float theta = degrees / 180 * pi;
    const float c = std::cos(theta), s = std::sin(theta);
    const float u = p.x - center.x, v = p.y - center.y;
    return {center.x + (c * u - s * v), center.y + (s * u + c * v)};
}

float angle(const Position& a, const Position& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::atan2(-dx, -dy) / pi * 180;
}

float length(const Position& a, const Position& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace kolta::fw_game

#pragma once
#include <cstdint>

namespace Fw {

// x, y, width, height; the right and bottom edges are exclusive.
struct Rect {
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;

    bool operator==(const Rect&) const = default;
};

struct Point {
    int32_t mX = 0;
    int32_t mY = 0;
    bool operator==(const Point&) const = default;
};

// One row segment of a filled shape.
struct Span {
    int32_t y = 0;
    int32_t x = 0;
    int32_t width = 0;
};

// What triangle blits hand over: a colour of 0 means the draw colour; three make a triangle.
struct TriVertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    uint32_t color = 0;
};

}  // namespace Fw

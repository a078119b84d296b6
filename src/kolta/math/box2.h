#pragma once
// An axis-aligned 2-D box: left, top, right, bottom, and whether it has received no
// point yet (a box made from four edges has).
namespace kolta::math {

template <class T>
struct Box2 {
    T left{};
    T top{};
    T right{};
    T bottom{};
    bool empty = true;

    Box2() = default;
    Box2(T left, T top, T right, T bottom) : left(left), top(top), right(right), bottom(bottom), empty(false) {}
    bool operator==(const Box2&) const = default;

    // Grows the box to hold the point; the first point makes a box of no size.
    void extend(T x, T y) {
        if (empty) {
            left = right = x;
            top = bottom = y;
            empty = false;
            return;
        }
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
    }
    // The left and top edges belong to the box, the right and bottom ones do not.
    bool contains(T x, T y) const { return left <= x && x < right && top <= y && y < bottom; }
    // Boxes that only touch do not intersect.
    bool intersects(const Box2& other) const {
        const auto apart = [](T a, T b) { return a < b ? b - a : a - b; };
        return (right - left) + (other.right - other.left) > apart(right + left, other.left + other.right) &&
               (bottom - top) + (other.bottom - other.top) > apart(bottom + top, other.top + other.bottom);
    }
};

}  // namespace kolta::math

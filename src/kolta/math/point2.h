#pragma once
// A 2-D point of the math helpers.
namespace kolta::math {

template <class T>
struct Point2 {
    T x{};
    T y{};

    Point2() = default;
    Point2(T x, T y) : x(x), y(y) {}
    bool operator==(const Point2&) const = default;
};

}  // namespace kolta::math

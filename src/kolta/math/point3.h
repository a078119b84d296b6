#pragma once
// A 3-D point of the math helpers.
namespace kolta::math {

template <class T>
struct Point3 {
    T x{};
    T y{};
    T z{};

    Point3() = default;
    Point3(T x, T y, T z) : x(x), y(y), z(z) {}
    bool operator==(const Point3&) const = default;
};

}  // namespace kolta::math

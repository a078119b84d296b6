#pragma once
// 3-D and 4-D vectors of the math helpers, with the few operations the animation code
// uses. A point is a vector: Point3 names the same type.
#include <cmath>
#include <cstdint>

namespace kolta::math {

template <class T>
struct Vector3 {
    T x{};
    T y{};
    T z{};

    Vector3() = default;
    Vector3(T x, T y, T z) : x(x), y(y), z(z) {}

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(T k) const { return {x * k, y * k, z * k}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    bool operator==(const Vector3&) const = default;

    T dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vector3 cross(const Vector3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    T length() const { return std::sqrt(dot(*this)); }
};

template <class T>
using Point3 = Vector3<T>;

template <class T>
struct Vector4 {
    T x{};
    T y{};
    T z{};
    T w{};

    Vector4() = default;
    Vector4(T x, T y, T z, T w) : x(x), y(y), z(z), w(w) {}
    bool operator==(const Vector4&) const = default;
};

// a·(1 − t) + b·t per component.
inline Vector3<float> lerp(const Vector3<float>& a, const Vector3<float>& b, float t) {
    return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t, a.z * (1 - t) + b.z * t};
}

// a + (b − a)·t on the difference taken modulo 2^32, truncated: exact at t = 0 and t = 1,
// and for any t when b ≥ a.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, float t) {
    const double step = double(std::uint32_t(b - a)) * double(t);
    return std::uint32_t(std::uint64_t(std::int64_t(double(a) + step)));
}

}  // namespace kolta::math

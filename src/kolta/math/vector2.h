#pragma once
// A 2-D vector of the math helpers.
#include "kolta/math/point2.h"

namespace kolta::math {

template <class T>
struct Vector2 {
    T x{};
    T y{};

    Vector2() = default;
    Vector2(T x, T y) : x(x), y(y) {}
    // The vector from one point to another.
    Vector2(const Point2<T>& from, const Point2<T>& to) : x(to.x - from.x), y(to.y - from.y) {}

    // Scales the vector in place to about unit length; a zero vector stays zero.
    Vector2& normalize();
    // The vector's direction, atan2(y, x), in radians.
    T angle_to() const;
    // The angle between this vector and another, in radians (0 to pi): the arc cosine
    // of the dot product of the two normalized vectors.
    T angle_to(const Vector2& other) const;
    // Turns the vector in place by the angle (radians).
    Vector2& rotate(T angle);
};

template <>
Vector2<float>& Vector2<float>::normalize();
template <>
float Vector2<float>::angle_to() const;
template <>
float Vector2<float>::angle_to(const Vector2<float>& other) const;
template <>
Vector2<float>& Vector2<float>::rotate(float angle);

// Each coordinate rounded to the nearest integer, halves away from zero.
Point2<int> round_to_point(const Vector2<float>& vector);

}  // namespace kolta::math

namespace kolta::math {

// a·(1 − t) + b·t per component.
inline Vector2<float> lerp(const Vector2<float>& a, const Vector2<float>& b, float t) {
    return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t};
}

}  // namespace kolta::math

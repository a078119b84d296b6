#pragma once
// A 2-D vector of the math helpers.
namespace kolta::math {

template <class T>
struct Vector2 {
    T x{};
    T y{};

    Vector2() = default;
    Vector2(T x, T y) : x(x), y(y) {}

    // Scales the vector in place to about unit length; a zero vector stays zero.
    Vector2& normalize();
};

template <>
Vector2<float>& Vector2<float>::normalize();

}  // namespace kolta::math

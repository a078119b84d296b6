#pragma once
// A quaternion (x, y, z, w), w last: the rotation value of keyed tracks.
namespace kolta::math {

template <class T>
struct Quaternion {
    T x{};
    T y{};
    T z{};
    T w{1};

    Quaternion() = default;
    Quaternion(T x, T y, T z, T w) : x(x), y(y), z(z), w(w) {}
    bool operator==(const Quaternion&) const = default;
};

}  // namespace kolta::math

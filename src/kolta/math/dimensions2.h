#pragma once
// A 2-D size of the math helpers: a width and a height.
namespace kolta::math {

template <class T>
struct Dimensions2 {
    T width{};
    T height{};

    Dimensions2() = default;
    Dimensions2(T width, T height) : width(width), height(height) {}
    bool operator==(const Dimensions2&) const = default;
};

}  // namespace kolta::math

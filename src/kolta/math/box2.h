#pragma once
// An axis-aligned 2-D box: left, top, right, bottom.
namespace kolta::math {

template <class T>
struct Box2 {
    T left{};
    T top{};
    T right{};
    T bottom{};

    Box2() = default;
    Box2(T left, T top, T right, T bottom) : left(left), top(top), right(right), bottom(bottom) {}
    bool operator==(const Box2&) const = default;
};

}  // namespace kolta::math

#include "kolta/math/box2.h"

#include <gtest/gtest.h>

namespace {

using Box = kolta::math::Box2<float>;

TEST(Box2, ExtendingAnEmptyBoxMakesABoxOfNoSizeAtThePoint) {
    Box box;
    EXPECT_TRUE(box.empty);
    box.extend(3.0f, -2.0f);
    EXPECT_EQ(box, Box(3.0f, -2.0f, 3.0f, -2.0f));
    box.extend(1.0f, 4.0f);
    box.extend(2.0f, 0.0f);
    EXPECT_EQ(box, Box(1.0f, -2.0f, 3.0f, 4.0f));
}

TEST(Box2, ContainsTheLeftAndTopEdgesButNotTheRightAndBottomOnes) {
    const Box box(0.0f, 0.0f, 10.0f, 5.0f);
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {9.9f, 4.9f, true}, {10, 2, false}, {5, 5, false}, {-0.1f, 2, false}};
    for (const Case& c : cases) EXPECT_EQ(box.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Box2, BoxesThatOnlyTouchDoNotIntersect) {
    const Box box(0.0f, 0.0f, 10.0f, 10.0f);
    struct Case {
        Box other;
        bool meets;
    } cases[] = {
        {Box(10, 0, 20, 10), false},   // sharing the right edge
        {Box(0, 10, 10, 20), false},   // sharing the bottom edge
        {Box(10, 10, 12, 12), false},  // sharing a corner
        {Box(9.5f, 2, 20, 3), true},
        {Box(2, 2, 3, 3), true},       // inside
        {Box(-5, -5, 20, 20), true},   // around
        {Box(2, 11, 3, 12), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersects(c.other), c.meets) << c.other.left << "," << c.other.top;
        EXPECT_EQ(c.other.intersects(box), c.meets);
    }
}

}  // namespace

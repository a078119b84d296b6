#include "kolta/math/plane.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kolta::math {
namespace {

TEST(Plane, LengthsDistancesAndBoxes) {
    EXPECT_EQ(length(Vector2<int>{3, 4}), 5);
    EXPECT_EQ(length(Vector2<int>{1, 1}), 1);
    EXPECT_EQ(length(Vector2<int>{0, 0}), 0);
    // A square sum past the 32-bit range wraps; a negative wrap has no root.
    EXPECT_EQ(length(Vector2<int>{40000, 40000}), 0);
    EXPECT_EQ(length(Vector2<float>{3.0f, 4.0f}), 5.0f);
    EXPECT_EQ(squared_distance({1.0f, 1.0f}, {4.0f, 5.0f}), 25.0f);

    const Box2<int> box = box_of({10, 20}, {5, 5});
    EXPECT_TRUE(contains(box, {10, 20}));
    EXPECT_TRUE(contains(box, {14, 24}));
    EXPECT_FALSE(contains(box, {15, 24}));
    EXPECT_FALSE(contains(box, {10, 25}));

    Vector2<float> v{1.0f, 0.0f};
    v.rotate(std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace kolta::math

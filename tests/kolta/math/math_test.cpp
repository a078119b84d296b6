#include <gtest/gtest.h>

#include <cmath>

#include "kolta/guid.h"
#include "kolta/math/fast_inv_sqrt.h"
#include "kolta/math/vector2.h"

namespace {

TEST(FastInvSqrt, KnownValuesAndErrorBounds) {
    EXPECT_NEAR(kolta::math::fast_inv_sqrt(1.0f), 0.9984f, 0.00005f);
    EXPECT_NEAR(kolta::math::fast_inv_sqrt(0.0f) / 1.98e19f, 1.0f, 0.005f);
    EXPECT_TRUE(std::isfinite(kolta::math::fast_inv_sqrt(0.0f)));
    for (float x = 0.001f; x < 1e6f; x *= 1.37f) {
        const double relative = kolta::math::fast_inv_sqrt(x) * std::sqrt(static_cast<double>(x)) - 1.0;
        EXPECT_GT(relative, -0.0018) << x;
        EXPECT_LT(relative, 0.0002) << x;
    }
}

TEST(Vector2, NormalizeScalesToAboutUnitLength) {
    kolta::math::Vector2<float> v(3.0f, 4.0f);
    kolta::math::Vector2<float>& same = v.normalize();
    EXPECT_EQ(&same, &v);
    EXPECT_NEAR(v.x, 0.5991f, 0.0001f);
    EXPECT_NEAR(v.y, 0.7988f, 0.0001f);

    kolta::math::Vector2<float> unit(1.0f, 0.0f);
    unit.normalize();
    EXPECT_NEAR(unit.x, 0.9984f, 0.00005f);
    EXPECT_EQ(unit.y, 0.0f);

    kolta::math::Vector2<float> zero(0.0f, 0.0f);
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
}

TEST(Vector2, RoundToPointTakesHalvesAwayFromZero) {
    using kolta::math::Point2;
    EXPECT_EQ(kolta::math::round_to_point({2.5f, -2.5f}), (Point2<int>{3, -3}));
    EXPECT_EQ(kolta::math::round_to_point({2.49f, -0.4f}), (Point2<int>{2, 0}));
}

TEST(Guid, RegistryForm) {
    const kolta::Guid guid{0x0123ABCDu, 0x4567u, 0x89EFu, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
    std::string text = "old";
    kolta::guid_to_string(text, guid);
    EXPECT_EQ(text, "{0123ABCD-4567-89EF-FEDC-BA9876543210}");
}

}  // namespace

namespace {

TEST(FastInverseSqrt, FourGivesAboutAHalf) {
    EXPECT_NEAR(kolta::math::fast_inverse_sqrt(4.0f), 0.5f, 0.5f * 0.005f);
    for (float x = 0.001f; x < 1e6f; x *= 1.37f) {
        const double relative = kolta::math::fast_inverse_sqrt(x) * std::sqrt(static_cast<double>(x)) - 1.0;
        EXPECT_NEAR(relative, 0.0, 0.002) << x;
    }
}

TEST(Vector2, AngleToWithoutAnotherVectorIsTheDirection) {
    EXPECT_NEAR(kolta::math::Vector2<float>(0.0f, 2.0f).angle_to(), 1.5707964f, 1e-6f);
    EXPECT_NEAR(kolta::math::Vector2<float>(-1.0f, 0.0f).angle_to(), 3.1415927f, 1e-6f);
}

TEST(Vector2, AngleToAnotherVectorIsTheAngleBetweenThem) {
    using V = kolta::math::Vector2<float>;
    EXPECT_NEAR(V(2.0f, 0.0f).angle_to(V(0.0f, 5.0f)), 1.5707964f, 1e-3f);
    EXPECT_NEAR(V(1.0f, 1.0f).angle_to(V(-1.0f, -1.0f)), 3.1415927f, 0.1f);
    // Parallel vectors give 0 (within the normalisation's error), never a missing value.
    for (float length = 0.01f; length < 1e5f; length *= 1.13f) {
        const float angle = V(length, length * 0.5f).angle_to(V(length * 2.0f, length));
        EXPECT_TRUE(std::isfinite(angle)) << length;
        EXPECT_LT(angle, 0.1f);
    }
}

TEST(Vector2, RotateTurnsInPlace) {
    kolta::math::Vector2<float> v(1.0f, 0.0f);
    kolta::math::Vector2<float>& same = v.rotate(1.5707964f);
    EXPECT_EQ(&same, &v);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    v.rotate(3.1415927f);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, -1.0f, 1e-6f);
}

}  // namespace

#include "kolta/math/matrix4.h"
#include "kolta/math/vector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using kolta::math::Matrix4;
using kolta::math::Vector3;
using kolta::math::Vector4;

void expect_point(const Vector3<float>& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

TEST(Matrix4, StepsApplyInOrderOnRowVectors) {
    // A mirrored scale, then a translation: the translation is not scaled.
    Matrix4<float> m = Matrix4<float>::diagonal(-2, 2, 2, 1);
    m.translate({10, 0, 0});
    expect_point(m.transform_point({1, 0, 0}), 8, 0, 0);

    Matrix4<float> pre = Matrix4<float>::diagonal(2, 2, 2, 1);
    pre.pre_translate({1, 1, 0});
    expect_point(pre.transform_point({0, 0, 0}), 2, 2, 0);

    Matrix4<float> flip;
    flip.scale(Vector4<std::int32_t>(1, -1, 1, 1));
    expect_point(flip.transform_point({3, 4, 5}), 3, -4, 5);

    Matrix4<float> turn;
    turn.rotate_2d(0, 1);
    expect_point(turn.transform_point({1, 0, 0}), 0, 1, 0);
}

TEST(Matrix4, RotationsAboutAnAxis) {
    const auto quarter = kolta::math::rotation_from_vector({0, 0, 1.5707963f});
    Matrix4<float> m;
    m.rotate(quarter);
    expect_point(m.transform_point({1, 0, 0}), 0, 1, 0);

    Matrix4<float> pre = Matrix4<float>::translation({5, 0, 0});
    pre.pre_rotate(quarter);
    expect_point(pre.transform_point({1, 0, 0}), 5, 1, 0);

    const auto none = kolta::math::rotation_from_vector({0, 0, 0});
    EXPECT_EQ(none.m[0][0], 1);
    EXPECT_EQ(none.m[1][0], 0);
}

TEST(Matrix4, InverseUndoesAndSingularStaysFinite) {
    Matrix4<float> m = Matrix4<float>::diagonal(2, 4, 8, 1);
    m.rotate(kolta::math::rotation_from_vector({0.3f, 0.2f, 0.1f}));
    m.translate({7, -3, 2});
    const Matrix4<float> product = m * m.inverse();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);

    // Two equal rows.
    const float rows[16] = {1, 2, 0, 0, 1, 2, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
    const Matrix4<float> huge = Matrix4<float>(rows).inverse();
    bool all_finite = true;
    for (const auto& row : huge.m)
        for (float v : row) all_finite = all_finite && std::isfinite(v);
    EXPECT_TRUE(all_finite);
    EXPECT_GT(std::fabs(huge.m[0][0]), 1e10f);
}

TEST(Matrix4, ViewportAndTransforms) {
    const Matrix4<float> v = kolta::math::viewport_matrix(10, 20, 100, 50, 0, 1);
    expect_point(v.transform_point({-1, -1, 0}), 10, 20, 0);
    expect_point(v.transform_point({1, 1, 1}), 110, 70, 1);
    const Vector4<float> p = Matrix4<float>::diagonal(1, 1, 1, 2).transform_vector4({1, 2, 3, 1});
    EXPECT_EQ(p.w, 2);
    EXPECT_TRUE(Matrix4<float>().equals(Matrix4<float>::identity()));
}

TEST(Lerp, ValueTypes) {
    const auto v = kolta::math::lerp(Vector3<float>(0, 2, 4), Vector3<float>(2, 4, 8), 0.5f);
    expect_point(v, 1, 3, 6);
    const auto w = kolta::math::lerp(kolta::math::Vector2<float>(0, 10), kolta::math::Vector2<float>(10, 0), 0.25f);
    EXPECT_FLOAT_EQ(w.x, 2.5f);
    EXPECT_FLOAT_EQ(w.y, 7.5f);
    EXPECT_EQ(kolta::math::lerp(0xFF000000u, 0xFF0000FFu, 1.0f), 0xFF0000FFu);
    EXPECT_EQ(kolta::math::lerp(0xFF0000FFu, 0xFF000000u, 0.0f), 0xFF0000FFu);
    EXPECT_EQ(kolta::math::lerp(100u, 200u, 0.5f), 150u);
}

}  // namespace

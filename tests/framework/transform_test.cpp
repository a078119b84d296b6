#include "framework/transform.h"

#include <gtest/gtest.h>

namespace {

using Fw::Matrix3;
using Fw::Transform;

TEST(Matrix3, OperationsPreMultiply) {
    Matrix3 m;
    m.Translate(1, 2);
    m.Scale(2, 3);
    auto p = m.TransformPoint({1, 1});
    // Translate first, then scale: ((1 + 1) * 2, (1 + 2) * 3).
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, 9);

    Matrix3 r;
    r.RotateRad(3.1415927f / 2);
    p = r.TransformPoint({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);

    float in[3] = {1, 1, 0}, out[3];
    m.TransformVector(in, out);
    EXPECT_FLOAT_EQ(out[0], 2);
    EXPECT_FLOAT_EQ(out[1], 3);
    EXPECT_FLOAT_EQ(out[2], 0);

    Matrix3 a = m * r;
    Matrix3 b = m;
    b.LoadIdentity();
    EXPECT_FLOAT_EQ(b.m00, 1);
    EXPECT_FLOAT_EQ(b.m02, 0);
    EXPECT_FLOAT_EQ(a.m02, m.m02);
}

TEST(Transform, AFreshTransformIsTheIdentity) {
    Transform t;
    const Matrix3& m = t.GetMatrix();
    const float expected[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float actual[9] = {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
    EXPECT_FALSE(t.IsComplex());
}

TEST(Transform, TwoTranslationsAroundARotation) {
    Transform t;
    t.Translate(10, 20);
    t.RotateDeg(90);
    t.Translate(5, 0);
    EXPECT_FALSE(t.IsComplex());
    EXPECT_FLOAT_EQ(t.GetTranslateX1(), 10);
    EXPECT_FLOAT_EQ(t.GetTranslateY1(), 20);
    EXPECT_FLOAT_EQ(t.GetTranslateX2(), 5);
    EXPECT_FLOAT_EQ(t.GetTranslateY2(), 0);
    auto p = t.GetMatrix().TransformPoint({0, 0});
    EXPECT_NEAR(p.x, 25, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST(Transform, FlipsStayCheapOnlyOnce) {
    Transform t;
    t.Scale(-1, 1);
    EXPECT_FALSE(t.IsComplex());
    EXPECT_FLOAT_EQ(t.GetScaleX(), -1);
    t.Scale(-1, 1);
    EXPECT_TRUE(t.IsComplex());
    auto p = t.GetMatrix().TransformPoint({3, 4});
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 4);

    Transform v;
    v.Scale(1, -1);
    EXPECT_TRUE(v.IsComplex());
}

TEST(Transform, MixedSequencesBecomeTheFullMatrix) {
    struct Case {
        const char* name;
        void (*build)(Transform&);
    };
    const Case cases[] = {
        {"rotation after scale", [](Transform& t) { t.Scale(2, 2); t.RotateRad(0.5f); }},
        {"scale after rotation", [](Transform& t) { t.RotateRad(0.5f); t.Scale(2, 2); }},
        {"scale after first translation", [](Transform& t) { t.Translate(1, 0); t.Scale(2, 2); }},
    };
    for (const Case& c : cases) {
        Transform t;
        c.build(t);
        EXPECT_TRUE(t.IsComplex()) << c.name;
    }

    // Scale (2, 3) about the origin, then a rotation, then a translation into the matrix.
    Transform t;
    t.Scale(2, 3);
    t.RotateDeg(90);
    t.Translate(7, 0);
    auto p = t.GetMatrix().TransformPoint({1, 1});
    // (2, 3) rotated to (3, -2), then moved by 7.
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, -2, 1e-4);
    EXPECT_FLOAT_EQ(t.GetTranslateX2(), 0);
}

TEST(Transform, ScaleThenSecondTranslation) {
    Transform t;
    t.Scale(2, 4);
    t.Translate(1, 1);
    EXPECT_FALSE(t.IsComplex());
    auto p = t.GetMatrix().TransformPoint({1, 1});
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 5);
    t.Translate(1, 0);
    p = t.GetMatrix().TransformPoint({0, 0});
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 1);
}

}  // namespace

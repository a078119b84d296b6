#include "g/transformation_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g/fakes.h"
#include "kolta/factory.h"
#include "kolta/io/ptr_io.h"

namespace {

using namespace g_test;
using kolta::Ptr;
using kolta::g::DiscreteTransformationController;
using kolta::g::TransformationController;
using kolta::math::Matrix4;
using kolta::math::Vector3;

class TransformationTest : public ::testing::Test {
protected:
    kolta::Factory<kolta::g::Vector3Track, 3> vectors{
        "class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<class kolta::math::Vector3<float> > >"};
    kolta::Factory<kolta::g::QuaternionTrack, 3> rotations{
        "class kolta::g::LinearInterpolator<struct kolta::g::LinearKey<class kolta::math::Quaternion<float> > >"};
    kolta::Factory<kolta::g::DiscreteVector3Track, 3> discrete_vectors{
        "class kolta::g::DiscreteInterpolator<struct kolta::g::DiscreteKey<class kolta::math::Vector3<float> > >"};
    kolta::Factory<kolta::g::DiscreteQuaternionTrack, 3> discrete_rotations{
        "class kolta::g::DiscreteInterpolator<struct kolta::g::DiscreteKey<class kolta::math::Quaternion<float> > >"};
};

TEST_F(TransformationTest, ScaleRotationAndPositionInOrder) {
    TransformationController c;
    c.set_scale({2, 2, 2});
    const float s = std::sin(0.7853982f), co = std::cos(0.7853982f);
    c.set_rotation({0, 0, s, co});
    c.set_position({10, 20, 0});
    const Vector3<float> p = c.transformation_at(0).transform_point({1, 0, 0});
    // A quarter turn about z of the scaled point, then the move.
    EXPECT_NEAR(std::fabs(p.x - 10), 0, 1e-5f);
    EXPECT_NEAR(std::fabs(p.y - 20), 2, 1e-5f);

    // Tracks win over defaults, and rotation keys are normalised.
    Ptr<kolta::g::Vector3Track> position(new kolta::g::Vector3Track());
    position->insert({{0, 0, 0}, 0});
    position->insert({{4, 0, 0}, 2});
    Ptr<kolta::g::QuaternionTrack> rotation(new kolta::g::QuaternionTrack());
    rotation->insert({{0, 0, 0, 2}, 0});
    TransformationController keyed;
    keyed.position = position;
    keyed.rotation = rotation;
    const Vector3<float> q = keyed.transformation_at(1).transform_point({1, 0, 0});
    EXPECT_FLOAT_EQ(q.x, 3);
}

TEST_F(TransformationTest, PivotDiffersBetweenTheTwoKinds) {
    Matrix4<float> pivot = Matrix4<float>::translation({5, 0, 0});
    TransformationController linear;
    DiscreteTransformationController discrete;
    linear.set_pivot(pivot);
    discrete.set_pivot(pivot);
    EXPECT_FLOAT_EQ(linear.transformation_at(0).transform_point({5, 0, 0}).x, 0);
    EXPECT_FLOAT_EQ(discrete.transformation_at(0).transform_point({5, 0, 0}).x, 5);
}

TEST_F(TransformationTest, RecordsAndKeyRanges) {
    TransformationController c;
    Ptr<kolta::g::Vector3Track> position(new kolta::g::Vector3Track());
    position->start_time = 0.5f;
    position->end_time = 3;
    position->insert({{1, 2, 3}, 0.5f});
    c.position = position;
    c.set_pivot(Matrix4<float>::translation({1, 1, 1}));
    const std::string bytes = saved(c);
    TransformationController read;
    EXPECT_EQ(loaded(read, bytes), 0u);
    ASSERT_TRUE(read.position);
    EXPECT_FALSE(read.rotation);
    EXPECT_FLOAT_EQ(read.begin_key_time, 0.5f);
    EXPECT_FLOAT_EQ(read.end_key_time, 3);
    EXPECT_FLOAT_EQ(read.pivot().m[3][0], 1);
    EXPECT_FLOAT_EQ(read.pivot_inverse().m[3][0], -1);

    // Without tracks the range is 100000 to 0 and clamping maps every time to 0.
    TransformationController bare;
    EXPECT_EQ(loaded(bare, saved(TransformationController())), 0u);
    EXPECT_FLOAT_EQ(bare.begin_key_time, 100000);
    EXPECT_FLOAT_EQ(bare.end_key_time, 0);
    bare.cycle = 0;
    EXPECT_FLOAT_EQ(bare.local_time(55), 0);

    // Marker 0xFFFFFF01 carries three discrete tracks that are read and dropped.
    const std::string base = u16(0xFF02) + u8(1) + u8(0) + u32(0) + u32(1) + f32(0) + f32(1) + f32(0) + f32(1);
    // A null shared reference is a null object and a null count block.
    std::string nulls;
    for (int i = 0; i < 6; ++i) nulls += u32(0);
    std::string tail;
    for (int i = 0; i < 10 + 16; ++i) tail += f32(0);
    TransformationController with_old;
    std::int64_t left = -1;
    EXPECT_EQ(loaded(with_old, base + u32(0xFFFFFF01) + nulls + nulls + tail, &left), 0u);
    EXPECT_EQ(left, 0);
}

TEST_F(TransformationTest, CopySharesTracksAndAssignmentKeepsTarget) {
    TransformationController c;
    c.position = Ptr<kolta::g::Vector3Track>(new kolta::g::Vector3Track());
    c.set_target(reinterpret_cast<kolta::g::ControlledObj*>(this));
    TransformationController copy(c);
    EXPECT_EQ(copy.position.get(), c.position.get());
    EXPECT_EQ(copy.target(), nullptr);
    TransformationController assigned;
    assigned = c;
    EXPECT_EQ(assigned.target(), c.target());
    EXPECT_EQ(c.position.use_count(), 3);
}

TEST_F(TransformationTest, InactiveKeepsItsMatrix) {
    TransformationController c;
    c.set_position({1, 2, 3});
    c.update(0);
    c.active = false;
    c.set_position({9, 9, 9});
    c.update(5);
    EXPECT_FLOAT_EQ(c.transformation.m[3][0], 1);
}

}  // namespace

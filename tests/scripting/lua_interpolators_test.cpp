#include "scripting/lua_interpolators.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using kolta::math::Point2;
using kolta::math::Point3;
namespace fg = kolta::fw_game;

TEST(ScriptInterpolators, LoopingClockRestartsAtExactlyZero) {
    fg::LuaCubicInterpolatorF looping;
    looping.add_key(0, 0);
    looping.add_key(10, 2);
    looping.set_loop();
    looping.update(1.5f);
    looping.update(1.0f);
    EXPECT_EQ(looping.time(), 0);
    EXPECT_EQ(looping.value(), 0);

    fg::LuaCubicInterpolatorF plain;
    plain.add_key(10, 2);
    plain.add_key(0, 0);
    plain.update(10);
    EXPECT_EQ(plain.time(), 10);
    EXPECT_EQ(plain.value(), 10);
    EXPECT_EQ(plain.total_time(), 2);
    // Keys added out of order give the same curve.
    EXPECT_EQ(plain.value(1), looping.value(1));
    EXPECT_EQ(plain.value(1), 5);
    plain.set_time(-3);
    EXPECT_EQ(plain.value(), 0);
}

TEST(ScriptInterpolators, TangentsShapeTheCurve) {
    fg::LuaCubicInterpolatorF curve;
    curve.add_key(0, 0);
    curve.add_key(1, 1);
    const float straight = curve.value(0.25f);
    curve.set_ra(0);
    curve.set_rb(0);
    // Flat ends: slower at the start.
    EXPECT_LT(curve.value(0.25f), straight);
    EXPECT_NEAR(curve.value(0.5f), 0.5f, 1e-6f);
}

TEST(ScriptInterpolators, PointCurvesKeepTheirPointsInTheOrderAdded) {
    fg::LuaCubicInterpolator path;
    EXPECT_EQ(path.points_count(), 0u);
    EXPECT_EQ(path.point(), Point2<float>(0, 0));
    path.add_point({10, 20}, 3);
    path.add_point({0, 0}, 1);
    EXPECT_EQ(path.total_time(), 3);
    EXPECT_EQ(path.points_count(), 2u);
    EXPECT_EQ(path.added(1).point, Point2<float>(10, 20));
    EXPECT_EQ(path.added(2).time, 1);
    EXPECT_THROW(path.added(0), std::out_of_range);
    EXPECT_THROW(path.added(3), std::out_of_range);
    EXPECT_EQ(path.point(2), Point2<float>(5, 10));

    fg::LuaCubicInterpolator3 space;
    EXPECT_EQ(space.point(1), Point3<float>(0, 0, 0));
    space.add_point({0, 0, 0}, 0);
    space.add_point({2, 4, 6}, 2);
    space.set_ra(2, 0);
    EXPECT_EQ(space.point(1).x, 1);
    EXPECT_LT(space.point(0.5f).z, 1.5f);
}

TEST(ScriptInterpolators, EmptyCurvesAnswerZero) {
    fg::LuaCubicInterpolatorF curve;
    EXPECT_EQ(curve.value(), 0);
    EXPECT_EQ(curve.value(5), 0);
    curve.update(1);
    EXPECT_EQ(curve.time(), 1);
    fg::LuaLinearInterpolatorF line;
    EXPECT_EQ(line.value(), 0);
    EXPECT_EQ(line.value(-2), 0);
}

TEST(ScriptInterpolators, LinearCurveKeepsTheFirstKeyOfATime) {
    fg::LuaLinearInterpolatorF line;
    line.add_key(10, 2);
    line.add_key(0, 0);
    line.add_key(99, 2);
    line.add_key(7, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(line.total_time(), 2);
    EXPECT_EQ(line.value(1), 5);
    EXPECT_EQ(line.value(-1), 0);
    EXPECT_EQ(line.value(3), 10);
    EXPECT_EQ(line.value(2), 10);
    line.set_loop();
    line.update(1.5f);
    EXPECT_FLOAT_EQ(line.value(), 7.5f);
    line.update(0.5f);
    EXPECT_EQ(line.time(), 0);
}

}  // namespace

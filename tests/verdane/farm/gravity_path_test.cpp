#include "verdane/farm/gravity_path.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kolta::fw::GravityPath;
using Point = kolta::math::Point2<int>;

void expect_no_position(GravityPath& path, unsigned n) {
    try {
        path.position(n);
        FAIL() << "position " << n << " exists";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to take non-existent positions-path's position");
    }
}

TEST(GravityPathTest, PointsAreKeptInOrderAndOnlyThoseExist) {
    GravityPath path;
    EXPECT_EQ(path.count(), 0);
    expect_no_position(path, 0);
    path.add({10, 20});
    path.add({30, 40});
    EXPECT_EQ(path.count(), 2);
    EXPECT_EQ(path.position(0), (Point{10, 20}));
    EXPECT_EQ(path.position(1), (Point{30, 40}));
    expect_no_position(path, 2);
    expect_no_position(path, static_cast<unsigned>(-1));
    EXPECT_EQ(path.count(), 2);
}

TEST(GravityPathTest, AddingItsOwnPointCopiesIt) {
    GravityPath path;
    path.add({10, 20});
    for (int i = 0; i < 40; ++i) path.add(path.position(0));
    EXPECT_EQ(path.count(), 41);
    EXPECT_EQ(path.position(40), (Point{10, 20}));
}

}  // namespace

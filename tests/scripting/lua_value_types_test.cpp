#include "scripting/lua_value_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using kolta::fw_game::Position;
namespace fg = kolta::fw_game;

void expect_near(const Position& got, const Position& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(ScriptGeometry, AnglesAndRotations) {
    EXPECT_EQ(fg::angle({0, 0}, {0, -10}), 0);
    EXPECT_EQ(fg::angle({0, 0}, {10, 0}), -90);
    EXPECT_EQ(fg::angle({0, 0}, {-10, 0}), 90);
    EXPECT_EQ(std::fabs(fg::angle({0, 0}, {0, 10})), 180);
    expect_near(fg::rotate_point({0, 0}, {10, 0}, 90), {0, 10}, "quarter turn clockwise on screen");
    expect_near(fg::rotate_point({5, 5}, {6, 5}, 180), {4, 5}, "half turn about a centre");
    EXPECT_EQ(fg::length({1, 1}, {4, 5}), 5);
}

TEST(ScriptGeometry, SegmentsAndLines) {
    struct Case {
        Position a1, a2, b1, b2;
        bool segments_meet;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, "crossing"},
        {{0, 0}, {1, 1}, {1, 1}, {2, 0}, true, "shared end point"},
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, "collinear overlap"},
        {{0, 0}, {0, 2}, {1, 0}, {1, 2}, false, "two vertical segments"},
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, "lines meet beyond the segment"},
    };
    for (const Case& c : cases) EXPECT_EQ(fg::segment_is_intersect(c.a1, c.a2, c.b1, c.b2), c.segments_meet) << c.what;

    EXPECT_EQ(fg::line_intersection({0, 0}, {2, 0}, {1, -1}, {1, 1}), Position(1, 0));
    EXPECT_EQ(fg::line_intersection({0, 0}, {1, 0}, {0, 1}, {1, 1}), Position(0, 0));
    EXPECT_TRUE(fg::line_is_intersect({0, 0}, {2, 0}, {1, -1}, {1, 1}));
    EXPECT_FALSE(fg::line_is_intersect({0, 0}, {1, 0}, {0, 1}, {1, 1}));

    EXPECT_EQ(fg::segment_nearest_point({0, 0}, {10, 0}, {-5, 3}), Position(0, 0));
    EXPECT_EQ(fg::segment_nearest_point({0, 0}, {10, 0}, {5, 3}), Position(5, 0));
    EXPECT_EQ(fg::segment_nearest_point({0, 0}, {10, 0}, {15, 3}), Position(10, 0));
    EXPECT_EQ(fg::segment_nearest_point({2, 2}, {2, 2}, {5, 3}), Position(2, 2));
    EXPECT_EQ(fg::line_nearest_point({0, 0}, {10, 0}, {15, 3}), Position(15, 0));
    // A line through one point: that point, not 0 / 0.
    EXPECT_EQ(fg::line_nearest_point({2, 3}, {2, 3}, {7, 7}), Position(2, 3));
}

TEST(ScriptColor, ComponentsKeepTheLowBitsOfTheWholeNumber) {
    const fg::LuaColor opaque(10, 20, 30);
    EXPECT_EQ(opaque.alpha(), 255);
    EXPECT_EQ(opaque.red(), 10);
    const fg::LuaColor wrapped(256 + 7, -1, 300.9, 1e12);
    EXPECT_EQ(wrapped.red(), 7);
    EXPECT_EQ(wrapped.green(), 255);
    EXPECT_EQ(wrapped.blue(), 44);
    EXPECT_EQ(wrapped.alpha(), std::uint8_t(std::int64_t(1e12)));

    EXPECT_EQ(fg::to_whole_number(-2.9), -2);
    EXPECT_EQ(fg::to_whole_number(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(fg::to_whole_number(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(fg::to_whole_number(18446744073709551616.0 + 4096), 4096);
    EXPECT_EQ(fg::to_whole_number(-18446744073709551616.0 - 4096), -4096);
    EXPECT_EQ(fg::to_whole_number(9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(fg::to_whole_number(1e300), 0);
}

}  // namespace

#include "verdane/farm/interpolator_manager.h"

#include <gtest/gtest.h>

namespace {

using kolta::verdane::InterpolatorManager;
using kolta::verdane::PointF;

TEST(InterpolatorManagerTest, FliesThroughTheRaisedMidpointAndStopsAtTheEnd) {
    InterpolatorManager flight({0.0f, 100.0f}, {200.0f, 100.0f}, 2.0f, 40.0f);
    EXPECT_FLOAT_EQ(flight.point_at(0.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(flight.point_at(1.0f).x, 100.0f);
    EXPECT_FLOAT_EQ(flight.point_at(1.0f).y, 60.0f);
    EXPECT_FLOAT_EQ(flight.point_at(2.0f).x, 200.0f);
    EXPECT_FLOAT_EQ(flight.point_at(2.0f).y, 100.0f);
    EXPECT_LT(flight.point_at(0.5f).y, 100.0f) << "the arch rises between the keys";
    flight.advance(1.5f);
    flight.advance(1.5f);
    EXPECT_EQ(flight.time(), 2.0f);
    EXPECT_TRUE(flight.finished());
    EXPECT_FLOAT_EQ(flight.point().x, 200.0f);
    EXPECT_EQ(flight.duration(), 2.0f);
}

}  // namespace

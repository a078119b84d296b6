#include <gtest/gtest.h>

#include "verdane/farm/interpolator_manager.h"

namespace {

using kolta::verdane::FlightArc;
using kolta::verdane::PointF;

TEST(FlightArcTest, DefaultArcPassesTheRaisedMidpointAndEndsAtTheEnd) {
    FlightArc arc;
    arc.rebuild();
    EXPECT_FLOAT_EQ(arc.position_at(5.0f).x, 500.0f);
    EXPECT_FLOAT_EQ(arc.position_at(5.0f).y, 370.0f);
    EXPECT_FLOAT_EQ(arc.position_at(10.0f).x, 800.0f);
    EXPECT_FLOAT_EQ(arc.position_at(10.0f).y, 600.0f);
    EXPECT_FLOAT_EQ(arc.position_at(0.0f).x, 200.0f);
}

TEST(FlightArcTest, StartsAndEndsAtRest) {
    FlightArc arc({0.0f, 100.0f}, {200.0f, 100.0f}, 2.0f, 40.0f);
    // Zero tangents at both ends: the first and last hundredth move far less than a
    // linear step of 1 pixel would.
    EXPECT_LT(arc.position_at(0.02f).x, 0.5f);
    EXPECT_GT(arc.position_at(1.98f).x, 199.5f);
    EXPECT_LT(arc.position_at(0.5f).y, 100.0f) << "the arch rises between the keys";
}

TEST(FlightArcTest, DurationZeroIsFinishedAtTheEnd) {
    FlightArc arc;
    arc.set_duration(0.0f);
    arc.rebuild();
    EXPECT_EQ(arc.progress(), 1.0f);
    EXPECT_TRUE(arc.is_finished());
    EXPECT_FLOAT_EQ(arc.position().x, 800.0f);
    EXPECT_FLOAT_EQ(arc.position().y, 600.0f);
}

TEST(FlightArcTest, AdvanceStopsAtTheDuration) {
    FlightArc arc;
    arc.rebuild();
    arc.advance(6.0f);
    EXPECT_FALSE(arc.is_finished());
    EXPECT_FLOAT_EQ(arc.progress(), 0.6f);
    arc.advance(6.0f);
    EXPECT_EQ(arc.elapsed(), 10.0f);
    EXPECT_TRUE(arc.is_finished());
    EXPECT_FLOAT_EQ(arc.position().x, 800.0f);
}

TEST(FlightArcTest, SettersTakeEffectAtTheNextRebuildAndKeepTheClock) {
    FlightArc arc;
    arc.rebuild();
    arc.advance(5.0f);
    arc.set_end({200.0f, 200.0f});
    EXPECT_FLOAT_EQ(arc.position().x, 500.0f);
    arc.rebuild();
    EXPECT_EQ(arc.elapsed(), 5.0f);
    EXPECT_FLOAT_EQ(arc.position().x, 200.0f);
    EXPECT_FLOAT_EQ(arc.position().y, 170.0f);
}

TEST(FlightArcTest, UnpreparedPathIsEvaluatedWithoutPreparingIt) {
    FlightArc arc;
    arc.rebuild();
    EXPECT_FALSE(arc.interpolator().tangents_ready());
    EXPECT_FLOAT_EQ(arc.position_at(5.0f).y, 370.0f);
    EXPECT_FALSE(arc.interpolator().tangents_ready());
}

}  // namespace

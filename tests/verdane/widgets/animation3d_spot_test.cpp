#include "verdane/widgets/animation3d_spot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/fakes.h"

namespace {

using a3d_test::quad_object;
using kolta::fw::a3d::Animation;
using kolta::verdane::Animation3dSpot;

// A white quad covering (0, 0)..(width, height) on screen for the given seconds.
std::shared_ptr<Animation> quad_animation(int width, int height, float seconds) {
    auto animation = std::make_shared<Animation>();
    auto quad = quad_object("quad", 0.5f, -height - 0.5f, width + 0.5f, -0.5f, 0,
                            a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
    quad->transformation.begin_key_time = 0;
    quad->transformation.end_key_time = seconds;
    quad->transformation.cycle = 0;
    animation->objects.push_back(quad);
    return animation;
}

class Animation3dSpots : public ::testing::Test {
protected:
    Animation3dSpots() {
        Fw::InitTriangleFillers();
        target_.Create(32, 32);
    }

    // The spot with a one-second animation, a run of the given seconds, playing.
    Animation3dSpot& playing(float duration, bool loop = false) {
        spot_.set_animation(quad_animation(4, 4, 1.0f));
        spot_.set_duration(duration);
        spot_.set_loop(loop);
        spot_.play();
        return spot_;
    }

    std::uint32_t pixel_after_draw(int x, int y) {
        std::fill_n(target_.GetBits(), 32 * 32, 0u);
        Fw::Graphics g(&target_);
        spot_.draw(&g);
        return target_.GetBits()[y * 32 + x];
    }

    Animation3dSpot spot_;
    Fw::MemoryImage target_;
};

TEST_F(Animation3dSpots, StepsAreCountedInWholeMillisecondsRoundedHalfUp) {
    struct Case {
        float step;
        float after;
    };
    for (const Case c : {Case{0.0004f, 0.0f}, Case{0.0005f, 0.001f}, Case{0.25f, 0.25f}}) {
        Animation3dSpot& spot = playing(1.0f);
        EXPECT_FALSE(spot.update(c.step));
        EXPECT_FLOAT_EQ(spot.time(), c.after) << c.step;
    }
}

TEST_F(Animation3dSpots, ARunThatDoesNotLoopEndsOnTheStepThatPassesItsDuration) {
    Animation3dSpot& spot = playing(1.0f);
    EXPECT_FALSE(spot.update(0.6f));
    EXPECT_TRUE(spot.update(0.6f));
    EXPECT_FALSE(spot.is_playing());
    EXPECT_FLOAT_EQ(spot.time(), 0.0f);
    EXPECT_FALSE(spot.update(0.6f));
    EXPECT_FALSE(spot.update(2.0f));

    playing(1.0f);
    EXPECT_FALSE(spot.update(1.0f)) << "exactly the duration still plays";
    EXPECT_TRUE(spot.is_playing());
}

TEST_F(Animation3dSpots, ALoopWrapsToExactlyZeroAndNeverReportsAnEnd) {
    Animation3dSpot& spot = playing(1.0f, true);
    EXPECT_FALSE(spot.update(0.6f));
    EXPECT_FALSE(spot.update(0.6f));
    EXPECT_FLOAT_EQ(spot.time(), 0.0f) << "the overshoot is dropped";
    EXPECT_TRUE(spot.is_playing());
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(spot.update(0.7f));
}

TEST_F(Animation3dSpots, ADurationOfZeroPlaysTheAnimationAtItsOwnLength) {
    Animation3dSpot& spot = playing(0.0f);
    EXPECT_FALSE(spot.update(0.9f));
    EXPECT_TRUE(spot.is_playing());
    EXPECT_NE(pixel_after_draw(1, 1), 0u) << "drawn while the fraction would be 0 / 0";
    EXPECT_TRUE(spot.update(0.2f));
}

TEST_F(Animation3dSpots, OnlyAPlayingOrFinishedSpotIsDrawn) {
    spot_.set_animation(quad_animation(4, 4, 1.0f));
    spot_.set_duration(1.0f);
    EXPECT_EQ(pixel_after_draw(1, 1), 0u) << "idle";
    spot_.play();
    EXPECT_NE(pixel_after_draw(1, 1), 0u);
    spot_.stop();
    EXPECT_NE(pixel_after_draw(1, 1), 0u) << "finished: the first frame";
    spot_.hide();
    EXPECT_EQ(pixel_after_draw(1, 1), 0u);

    Animation3dSpot empty;
    empty.play();
    EXPECT_FALSE(empty.is_playing()) << "nothing to play";
    EXPECT_FALSE(empty.update(1.0f));
}

TEST_F(Animation3dSpots, APlacedSpotIsTruncatedAndACentredOneSitsInTheMiddleOfItsRectangle) {
    Animation3dSpot& spot = playing(1.0f);
    spot.set_position(kolta::verdane::PointF{10.9f, 3.7f});
    EXPECT_EQ(spot.get_rect().left, 10);
    EXPECT_EQ(spot.get_rect().top, 3);
    EXPECT_NE(pixel_after_draw(10, 5), 0u);
    EXPECT_NE(pixel_after_draw(13, 5), 0u);
    EXPECT_EQ(pixel_after_draw(9, 5), 0u);
    EXPECT_EQ(pixel_after_draw(14, 5), 0u) << "from 10, not 11";

    // (20 - 4) / 2 = 8 across.
    spot.set_rect(0, 0, 20, 10);
    spot.set_centred(true);
    EXPECT_NE(pixel_after_draw(8, 5), 0u);
    EXPECT_NE(pixel_after_draw(11, 5), 0u);
    EXPECT_EQ(pixel_after_draw(7, 5), 0u);
    EXPECT_EQ(pixel_after_draw(12, 5), 0u);
}

TEST_F(Animation3dSpots, ACloneIsStoppedWithTheAnimationDurationLoopPlaceAndScale) {
    Animation3dSpot& spot = playing(2.0f, true);
    spot.set_position(5, 6);
    spot.set_scale(1.5f);
    spot.update(0.5f);
    const std::shared_ptr<Animation3dSpot> copy = spot.clone();
    EXPECT_EQ(copy->animation(), spot.animation());
    EXPECT_FLOAT_EQ(copy->duration(), 2.0f);
    EXPECT_TRUE(copy->loop());
    EXPECT_EQ(copy->get_rect().left, 5);
    EXPECT_EQ(copy->get_rect().top, 6);
    EXPECT_FLOAT_EQ(copy->scale(), 1.5f);
    EXPECT_FALSE(copy->is_playing());
    EXPECT_FLOAT_EQ(copy->time(), 0.0f);
}

}  // namespace

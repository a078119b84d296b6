#include "fw_game/lw_engine/game/come_up_from_point_image_renderable.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

int opaque_pixels(Fw::MemoryImage& target) {
    int count = 0;
    for (int i = 0; i < target.GetWidth() * target.GetHeight(); ++i) count += (target.GetBits()[i] >> 24) != 0;
    return count;
}

TEST(ComeUpFromPointImageRenderable, GrowsAlongTheLineAndArrivesAtFullSizeOnce) {
    ComeUpFromPointImageRenderable rising(filled_image(10, 20, 0xFFFF0000u), {0, 0}, {100, 0}, 50.0f);
    int arrivals = 0;
    rising.set_on_arrived([&] { ++arrivals; });
    Fw::MemoryImage target;
    target.Create(200, 50);
    Fw::Graphics g(&target);
    rising.draw(g);
    EXPECT_EQ(opaque_pixels(target), 0) << "before the first update nothing is drawn";

    rising.update(1.0f);
    EXPECT_FLOAT_EQ(rising.progress(), 0.5f);
    EXPECT_EQ(rising.position(), (kolta::math::Point2<int>{50, 0}));
    rising.draw(g);
    EXPECT_EQ(opaque_pixels(target), 5 * 10) << "half the picture's size";
    EXPECT_EQ(arrivals, 0);

    rising.update(5.0f);
    EXPECT_FLOAT_EQ(rising.progress(), 1.0f) << "a long step stops at the target";
    EXPECT_EQ(rising.position(), (kolta::math::Point2<int>{100, 0}));
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(rising.is_finished());
    rising.update(0.1f);
    EXPECT_EQ(arrivals, 2) << "an update after arrival arrives again";
}

TEST(ComeUpFromPointImageRenderable, AccelerationMakesEachStepLonger) {
    ComeUpFromPointImageRenderable rising(filled_image(4, 4, 0xFFFFFFFFu), {0, 0}, {0, 1000}, 100.0f);
    rising.set_acceleration(100.0f);
    int last = 0, last_step = 0;
    for (int i = 0; i < 4; ++i) {
        rising.update(0.5f);
        const int step = rising.position().y - last;
        EXPECT_GT(step, last_step);
        last_step = step;
        last = rising.position().y;
    }
    EXPECT_FLOAT_EQ(rising.speed(), 300.0f);
}

TEST(ComeUpFromPointImageRenderable, AStartOnTheTargetArrivesAtOnce) {
    ComeUpFromPointImageRenderable rising(filled_image(4, 4, 0xFFFFFFFFu), {30, 40}, {30, 40}, 500.0f);
    int arrivals = 0;
    rising.set_on_arrived([&] { ++arrivals; });
    rising.update(0.01f);
    EXPECT_FLOAT_EQ(rising.progress(), 1.0f);
    EXPECT_EQ(rising.position(), (kolta::math::Point2<int>{30, 40}));
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(rising.is_finished());
}

}  // namespace

#include "kolta/fw/gui/spots/animation_spot.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/exception.h"

namespace {

using kolta::fw::AnimationSpot;

// Four 10x10 frames side by side, each filled with its own colour.
std::shared_ptr<Fw::MemoryImage> strip() {
    auto image = std::make_shared<Fw::MemoryImage>(nullptr);
    image->Create(40, 10);
    uint32_t* bits = image->GetBits();
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) bits[y * 40 + x] = colours[x / 10];
    image->OnBitsChanged();
    image->mNumCols = 4;
    return image;
}

// Blending may leave a channel a step or two off.
bool near(const Fw::Color& pixel, uint32_t argb) {
    const Fw::Color want(argb);
    const auto close = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
    return close(pixel.mAlpha, want.mAlpha) && close(pixel.mRed, want.mRed) && close(pixel.mGreen, want.mGreen) &&
           close(pixel.mBlue, want.mBlue);
}

struct AnimationSpotTest : ::testing::Test {
    AnimationSpotTest() {
        spot.set_image(image);
        spot.set_play_time(0.2f);
    }
    std::shared_ptr<Fw::MemoryImage> image = strip();
    AnimationSpot spot;
};

TEST_F(AnimationSpotTest, PlayTimeSplitsIntoFramesAndAZeroTimeFallsBack) {
    EXPECT_EQ(spot.get_frame_count(), 4);
    EXPECT_EQ(spot.get_dimensions(), std::make_pair(10, 10));
    spot.set_time(0.05f);
    EXPECT_EQ(spot.get_frame_index(), 1) << "50 ms a frame";
    spot.set_play_time(0);
    spot.set_time(10.0f);
    EXPECT_EQ(spot.get_frame_index(), 3) << "100 ms a frame, at most the last";
    AnimationSpot empty;
    empty.set_play_time(0.2f);
    empty.set_time(1.0f);
    EXPECT_EQ(empty.get_frame_index(), -1);
    EXPECT_FALSE(empty.update(0.1f));
}

TEST_F(AnimationSpotTest, UpdatesReportFrameChangesAndANonLoopingRunEnds) {
    spot.play();
    EXPECT_TRUE(spot.is_playing());
    EXPECT_FALSE(spot.update(0.02f));
    EXPECT_TRUE(spot.update(0.04f)) << "60 ms: the second frame";
    EXPECT_EQ(spot.get_source_rect(), (Fw::Rect{10, 0, 10, 10}));
    EXPECT_TRUE(spot.update(0.14f)) << "200 ms is still inside the run";
    EXPECT_TRUE(spot.is_playing());
    EXPECT_TRUE(spot.update(0.01f)) << "passing the end returns true";
    EXPECT_FALSE(spot.is_playing());
    EXPECT_TRUE(spot.is_stopped());
    EXPECT_EQ(spot.get_frame_index(), 0);

    Fw::MemoryImage target(nullptr);
    target.Create(20, 20);
    Fw::Graphics g(&target);
    spot.draw(&g);
    EXPECT_EQ(target.get_pixel(5, 5).mAlpha, 0) << "a stopped spot hides by default";
    spot.set_hide_when_stopped(false);
    spot.draw(&g);
    EXPECT_TRUE(near(target.get_pixel(5, 5), 0xFFFF0000u));
}

TEST_F(AnimationSpotTest, LoopsWrapToZeroAndBackwardRunsEndAtOnce) {
    spot.set_loop(true);
    spot.play();
    spot.update(0.25f);
    EXPECT_TRUE(spot.is_playing());
    EXPECT_FLOAT_EQ(spot.get_time(), 0) << "the overshoot is dropped";
    spot.set_loop(false);
    spot.set_direction(1);
    spot.play();
    EXPECT_TRUE(spot.update(0.01f));
    EXPECT_TRUE(spot.is_stopped());
    spot.set_direction(2);
    spot.play();
    EXPECT_THROW(spot.update(0.01f), kolta::Exception);
}

TEST_F(AnimationSpotTest, PositionFractionAlphaAndClone) {
    spot.set_position(kolta::math::Point2<float>{10.75f, 3.5f});
    EXPECT_EQ(spot.get_rect().left, 10);
    EXPECT_EQ(spot.get_rect().top, 3);
    EXPECT_FLOAT_EQ(spot.get_position().x, 10.75f);
    EXPECT_FLOAT_EQ(spot.get_position().y, 3.5f);
    spot.set_position(10, 3);
    EXPECT_FLOAT_EQ(spot.get_position().x, 10.0f);

    spot.set_alpha(1.2f);
    EXPECT_EQ(spot.get_color().mAlpha, 255);
    EXPECT_FLOAT_EQ(spot.get_alpha(), 1.0f);
    spot.set_alpha(-0.1f);
    EXPECT_EQ(spot.get_color().mAlpha, 0);

    spot.set_alpha(0.5f);
    spot.set_color(Fw::Color(10, 20, 30, spot.get_color().mAlpha));
    spot.set_mirrored(true);
    spot.set_loop(true);
    spot.play();
    const auto copy = spot.clone();
    EXPECT_FALSE(copy->is_mirrored());
    EXPECT_FALSE(copy->is_playing());
    EXPECT_FALSE(copy->is_stopped());
    EXPECT_TRUE(copy->get_loop());
    EXPECT_FLOAT_EQ(copy->get_play_time(), 0.2f);
    EXPECT_EQ(copy->get_color(), Fw::Color(255, 255, 255, 128)) << "only the alpha is copied";
}

TEST_F(AnimationSpotTest, DrawsTheCurrentFrameMirroredAndThroughATransform) {
    Fw::MemoryImage target(nullptr);
    target.Create(40, 40);
    Fw::Graphics g(&target);
    // The application installs the triangle fillers that transformed draws go through.
    Fw::InitTriangleFillers();
    spot.set_position(5, 5);
    spot.play();
    spot.set_time(0.1f);
    spot.draw(&g);
    EXPECT_TRUE(near(target.get_pixel(6, 6), 0xFF0000FFu)) << "the third frame";
    EXPECT_EQ(target.get_pixel(4, 4).mAlpha, 0);
    spot.set_position(kolta::math::Point2<float>{20.5f, 20.0f});
    spot.draw(&g);
    EXPECT_TRUE(near(target.get_pixel(25, 25), 0xFF0000FFu)) << "the fraction draws through a transform";
    EXPECT_EQ(target.get_pixel(17, 17).mAlpha, 0);
    spot.set_position(0, 0);
    spot.set_transform(kolta::math::Matrix4<float>::diagonal(2, 2, 1, 1));
    spot.draw(&g);
    EXPECT_GT(target.get_pixel(17, 17).mAlpha, 0) << "scaled twice about the origin";
}

}  // namespace

#include "fw_game/image_renderable.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"

namespace {

using kolta::fw_game::ImageRenderable;
using PointF = ImageRenderable::PointF;

std::shared_ptr<Fw::MemoryImage> solid(int w, int h, uint32_t argb) {
    auto image = std::make_shared<Fw::MemoryImage>();
    std::vector<uint32_t> bits(size_t(w) * size_t(h), argb);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

TEST(ImageRenderable, SettersClampAndRound) {
    ImageRenderable r(solid(10, 20, 0xFFFFFFFF), 3);
    EXPECT_EQ(r.deep_level(), 3);
    const std::pair<float, int> alphas[] = {
        {1.2f, 255}, {-0.5f, 0}, {0.5f, 128}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [alpha, stored] : alphas) {
        r.set_alpha(alpha);
        EXPECT_EQ(r.color().mAlpha, stored) << alpha;
    }
    r.set_scale(-2);
    EXPECT_EQ(r.scale(), 0.0f);
    r.set_position(PointF{2.5f, -2.5f});
    EXPECT_EQ(r.position(), (kolta::math::Point2<int>{3, -3}));
    EXPECT_EQ(r.image_size(), (kolta::math::Point2<int>{10, 20}));

    r.set_rotation(0.5f, 4, 6);
    r.set_rotation(0, 9, 9);
    EXPECT_EQ(r.rotation_centre(), (PointF{4, 6}));
    r.set_angle(0.25f);
    EXPECT_EQ(r.rotation_centre(), (PointF{0, 0}));
}

TEST(ImageRenderable, CornersAndTheirCentre) {
    ImageRenderable r(solid(10, 20, 0xFFFFFFFF), 0);
    r.set_position(PointF{1, 2});
    r.set_scale(2);
    r.corners_from_placement();
    PointF tl, tr, br, bl;
    ASSERT_TRUE(r.corners(tl, tr, br, bl));
    EXPECT_EQ(br, (PointF{21, 42}));
    EXPECT_EQ(r.centre(), (PointF{11, 22}));
    // Set already: the placement does not replace them.
    r.set_corners({0, 0}, {4, 0}, {4, 4}, {0, 4});
    r.corners_from_placement();
    ASSERT_TRUE(r.corners(tl, tr, br, bl));
    EXPECT_EQ(br, (PointF{4, 4}));
    EXPECT_EQ(r.centre(), (PointF{2, 2}));
    // On one line: the position plus half the image.
    r.set_corners({0, 0}, {1, 0}, {2, 0}, {3, 0});
    EXPECT_EQ(r.centre(), (PointF{6, 12}));
    ImageRenderable empty(nullptr, 0);
    PointF unused;
    EXPECT_FALSE(empty.corners(unused, unused, unused, unused));
    EXPECT_EQ(empty.image_size(), (kolta::math::Point2<int>{0, 0}));
}

TEST(ImageRenderable, DrawsNothingTransparentOrScaledToNothing) {
    Fw::InitTriangleFillers();
    auto draw_count = [](ImageRenderable& r) {
        Fw::MemoryImage target;
        target.Create(16, 16);
        Fw::Graphics g(&target);
        r.draw(g);
        int painted = 0;
        for (int i = 0; i < 16 * 16; ++i) painted += target.GetBits()[i] != 0;
        return painted;
    };
    ImageRenderable r(solid(4, 4, 0xFFFF0000), 0);
    r.set_position(PointF{2, 2});
    EXPECT_GT(draw_count(r), 0);
    r.set_alpha(0);
    EXPECT_EQ(draw_count(r), 0);
    r.set_alpha(1);
    r.set_scale(0);
    EXPECT_EQ(draw_count(r), 0);
    r.set_corners({0, 0}, {8, 0}, {8, 8}, {0, 8});
    EXPECT_GT(draw_count(r), 0);
    // The graphics' stage operations come back as they were.
    Fw::MemoryImage target;
    target.Create(16, 16);
    Fw::Graphics g(&target);
    g.SetColorOp(3);
    r.set_alpha_op(3);
    r.draw(g);
    EXPECT_EQ(g.GetColorOp(), 3);
    EXPECT_EQ(g.GetAlphaOp(), 4);
}

}  // namespace

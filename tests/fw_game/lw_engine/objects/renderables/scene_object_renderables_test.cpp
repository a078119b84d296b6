#include "fw_game/lw_engine/objects/renderables/scene_object_renderables.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/fw/a3d/fakes.h"

using namespace lw_engine_fakes;
using kolta::math::Point2;

namespace {

TEST(SceneObjectRenderable, TurnsWithItsShadowAndIsHitWhereItsRotatedPixelsAre) {
    auto bar = filled_image(10, 2, 0xFF000000u);
    SceneObjectRenderable picture(bar, filled_image(10, 2, 0x80000000u), nullptr, 4);
    picture.set_shadow_offset({3, 4});
    picture.set_position(Point2<float>{100, 100});
    EXPECT_EQ(picture.deep_level(), 4);
    EXPECT_EQ(picture.shadow_offset(), (Point2<int>{3, 4}));
    EXPECT_TRUE(picture.hit_test({108, 101}));
    picture.set_scale(3);
    EXPECT_FALSE(picture.hit_test({120, 101})) << "scale is not taken into account";
    // A quarter turn about the bar's left end: the bar now hangs down from (100, 100).
    picture.set_angle(3.14159265f / 2, 0, 0);
    EXPECT_TRUE(picture.hit_test({99, 108}));
    EXPECT_FALSE(picture.hit_test({108, 101}));
    EXPECT_EQ(picture.image_renderable().rotation_centre(), (kolta::fw_game::ImageRenderable::PointF{0, 0}));
    EXPECT_EQ(picture.dimensions(), (kolta::math::Dimensions2<int>{10, 2}));
}

TEST(EmptySceneObjectRenderable, IsOneByOneAndNeverHit) {
    EmptySceneObjectRenderable empty;
    empty.set_position(Point2<int>{5, 5});
    EXPECT_EQ(empty.position(), (Point2<int>{0, 0}));
    EXPECT_EQ(empty.dimensions(), (kolta::math::Dimensions2<int>{1, 1}));
    EXPECT_TRUE(empty.has_picture());
    EXPECT_FALSE(empty.hit_test({0, 0}));
    EXPECT_EQ(empty.color().mAlpha, 255);
}

TEST(Animation3dSceneObjectRenderable, RestartsWhenShownAndRendersIntoAPowerOfTwoTarget) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    auto quad = a3d_test::quad_object("q", 0.5f, -33.5f, 100.7f, -0.5f, 0, a3d_test::solid_image(16, 16, 0xFFFF0000));
    quad->transformation.begin_key_time = 0;
    quad->transformation.end_key_time = 2;
    animation->objects.push_back(quad);
    Animation3dSceneObjectRenderable renderable(animation, 3);
    renderable.set_position(Point2<float>{10, 20});
    float left = 0, top = 0, width = 0, height = 0;
    renderable.out_box(left, top, width, height);
    EXPECT_NEAR(width, 100.2f, 1e-3);
    EXPECT_NEAR(height, 33.0f, 1e-3);
    renderable.update(0.5f);
    EXPECT_FLOAT_EQ(renderable.time(), 0.5f);
    renderable.set_visible(false);
    renderable.set_visible(true);
    EXPECT_FLOAT_EQ(renderable.time(), 0.0f) << "hidden and shown again it starts over";
    renderable.set_paused(true);
    renderable.update(0.5f);
    EXPECT_FLOAT_EQ(renderable.time(), 0.0f);
    auto image = renderable.to_image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 128);
    EXPECT_EQ(image->GetHeight(), 64);
    EXPECT_EQ(renderable.float_position(), (Point2<float>{10, 20})) << "the position comes back";
    EXPECT_THROW(renderable.point_name(renderable.points_count()), std::out_of_range);
    Animation3dSceneObjectRenderable none(nullptr, 0);
    EXPECT_EQ(none.to_image(), nullptr);
    EXPECT_FALSE(none.has_picture());
}

}  // namespace

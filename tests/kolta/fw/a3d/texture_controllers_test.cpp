#include "kolta/fw/a3d/texture_controllers.h"

#include <gtest/gtest.h>

#include "g/fakes.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/map.h"

namespace {

using namespace g_test;
using kolta::fw::a3d::DiscreteTextureTransformationController;
using kolta::fw::a3d::Map;
using kolta::fw::a3d::TextureAnimationController;
using kolta::fw::a3d::TextureSequence;
using kolta::fw::a3d::TextureSwitcher;
using kolta::fw::a3d::TextureTransformationController;
using kolta::math::Vector4;

Vector4<float> uv(const kolta::math::Matrix4<float>& m, float u, float v) { return m.transform_vector4({u, v, 1, 1}); }

TEST(TextureTransformation, OffsetScaleAndRotationAboutTheCentre) {
    TextureTransformationController c;
    const auto identity = c.transformation_at(3);
    EXPECT_TRUE(identity.equals(kolta::math::Matrix4<float>()));

    c.default_u_offset = 0.25f;
    const auto shifted = uv(c.transformation_at(0), 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(shifted.x, 0.25f);
    EXPECT_FLOAT_EQ(shifted.y, 0.5f);

    TextureTransformationController scaled;
    scaled.default_u_scale = scaled.default_v_scale = 2;
    EXPECT_FLOAT_EQ(uv(scaled.transformation_at(0), 0.75f, 0.75f).x, 1);
    EXPECT_FLOAT_EQ(uv(scaled.transformation_at(0), 0.5f, 0.5f).y, 0.5f);

    // Keys win over defaults.
    scaled.u_scale.insert({1, 0});
    EXPECT_FLOAT_EQ(uv(scaled.transformation_at(0), 0.75f, 0.75f).x, 0.75f);

    TextureTransformationController turned;
    turned.default_angle = 3.14159265f;
    const auto half_turn = uv(turned.transformation_at(0), 0.75f, 0.5f);
    EXPECT_NEAR(half_turn.x, 0.25f, 1e-6f);
}

TEST(TextureTransformation, UpdateWritesTheMapAndRangesDiffer) {
    Map map;
    kolta::Ptr<kolta::g::Controller> c(new TextureTransformationController());
    static_cast<TextureTransformationController&>(*c).default_v_offset = 0.5f;
    map.add_controller(c);
    map.update(0);
    EXPECT_FLOAT_EQ(map.texture_matrix.m[2][1], -0.5f);

    TextureTransformationController linear;
    linear.u_offset.start_time = 1;
    linear.u_offset.end_time = 4;
    linear.u_offset.insert({0, 1});
    TextureTransformationController read;
    EXPECT_EQ(loaded(read, saved(linear)), 0u);
    EXPECT_FLOAT_EQ(read.begin_key_time, 1);
    EXPECT_FLOAT_EQ(read.end_key_time, 4);

    // The discrete range takes the stored times of empty tracks too.
    DiscreteTextureTransformationController discrete;
    discrete.u_offset.start_time = 1;
    discrete.u_offset.end_time = 4;
    DiscreteTextureTransformationController read_discrete;
    EXPECT_EQ(loaded(read_discrete, saved(discrete)), 0u);
    EXPECT_FLOAT_EQ(read_discrete.begin_key_time, 1);
    EXPECT_FLOAT_EQ(read_discrete.end_key_time, 4);
    TextureTransformationController empty_linear;
    empty_linear.u_offset.start_time = 1;
    empty_linear.u_offset.end_time = 4;
    TextureTransformationController read_empty;
    EXPECT_EQ(loaded(read_empty, saved(empty_linear)), 0u);
    EXPECT_FLOAT_EQ(read_empty.begin_key_time, 100000);
    EXPECT_FLOAT_EQ(read_empty.end_key_time, 0);
}

TEST(TextureAnimations, SequenceFrames) {
    TextureSequence s;
    s.frame_count = 10;
    s.frame_time = 0.1f;
    struct Case {
        float t;
        std::int32_t frame;
    } cases[] = {{0.55f, 5}, {5.0f, 9}, {-0.25f, 2}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(s.frame_at(c.t), c.frame) << c.t;
    EXPECT_FLOAT_EQ(s.end_time(), 1.0f);
    s.start_time = 2;
    EXPECT_FLOAT_EQ(s.begin_time(), 2);
    EXPECT_FLOAT_EQ(s.end_time(), 3);
    TextureSequence one;
    one.frame_count = 1;
    EXPECT_EQ(one.frame_at(7), 0);
    // A frame time of 0 shows the first frame.
    TextureSequence still;
    still.frame_count = 5;
    still.frame_time = 0;
    EXPECT_EQ(still.frame_at(3), 0);

    TextureSequence read;
    EXPECT_EQ(loaded(read, saved(s)), 0u);
    EXPECT_EQ(read.frame_count, 10);
    EXPECT_FLOAT_EQ(read.start_time, 2);
}

TEST(TextureAnimations, SwitcherFramesAndRecords) {
    TextureSwitcher w;
    EXPECT_EQ(w.frame_at(3), 0);
    w.frame_count = 3;
    w.add_key(0, 1);
    w.add_key(1, 7);
    w.add_key(2, -4);
    EXPECT_EQ(w.frame_at(0.5f), 1);
    EXPECT_EQ(w.frame_at(1.5f), 2);
    EXPECT_EQ(w.frame_at(9), 0);
    EXPECT_EQ(w.frame_at(-1), 1);
    w.frame_names = {"a", "b"};
    w.begin = 0.5f;
    TextureSwitcher read;
    EXPECT_EQ(loaded(read, saved(w)), 0u);
    EXPECT_EQ(read.frame_names.size(), 2u);
    EXPECT_FLOAT_EQ(read.begin_time(), 0.5f);
    EXPECT_FLOAT_EQ(read.end_time(), 1e12f);
    EXPECT_EQ(read.track.key_count(), 3u);
    // A version-0 record has no begin time.
    std::string v0 = saved(w);
    v0[0] = 0;
    v0.resize(v0.size() - 4);
    TextureSwitcher old;
    old.begin = 9;
    std::int64_t left = -1;
    EXPECT_EQ(loaded(old, v0, &left), 0u);
    EXPECT_EQ(left, 0);
    EXPECT_FLOAT_EQ(old.begin_time(), 0);

    w.clear_keys();
    EXPECT_EQ(w.frame_count, 0);
    EXPECT_EQ(w.track.key_count(), 0u);
    EXPECT_EQ(w.track.start_time, 0);
}

TEST(TextureAnimations, ControllerSelectsTheMapFrame) {
    Map map;
    map.add_frame("a");
    map.add_frame("b");
    map.frame_images = {a3d_test::solid_image(1, 1, 1), a3d_test::solid_image(1, 1, 2)};
    auto sequence = std::make_shared<TextureSequence>();
    sequence->frame_count = 2;
    sequence->frame_time = 1;
    kolta::Ptr<TextureAnimationController> c(new TextureAnimationController());
    c->texture_animation = sequence;
    c->cycle = 0;
    c->begin_key_time = sequence->begin_time();
    c->end_key_time = sequence->end_time();
    map.add_controller(c);
    map.update(1.5f);
    EXPECT_EQ(map.frame_index, 1);
    EXPECT_EQ(map.image, map.frame_images[1]);
    // Without a texture animation the controller does nothing.
    c->texture_animation.reset();
    map.update(0);
    EXPECT_EQ(map.frame_index, 1);
}

}  // namespace

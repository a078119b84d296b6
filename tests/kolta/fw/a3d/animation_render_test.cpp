#include "kolta/fw/a3d/animation_render.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/fakes.h"

namespace {

using namespace a3d_test;
using kolta::fw::a3d::AnimationRender;
using kolta::math::Matrix4;

using Cue = Animation::SoundInfo;

class Render : public ::testing::Test {
protected:
    void SetUp() override {
        kolta::crt_srand(1);
        Fw::InitTriangleFillers();
        animation = std::make_shared<Animation>();
        auto q = quad_object("q", 0.5f, -10.5f, 20.5f, -0.5f, 0, solid_image(16, 16, 0xFFFF0000));
        // A range of 0 to 2 gives the animation its play time of 2.
        q->transformation.begin_key_time = 0;
        q->transformation.end_key_time = 2;
        q->transformation.cycle = 0;
        animation->objects.push_back(q);
        sounds.backend.add_sound("s/a", 0.5f);
        sounds.backend.add_sound("s/b", 3);
    }
    std::shared_ptr<Cue> add_cue(const std::string& name, float start, bool loop = false, float stop = 0) {
        auto cue = std::make_shared<Cue>();
        cue->name = name;
        cue->start_time = start;
        cue->loop = loop;
        cue->stop_time = stop;
        cue->samples.push_back(sounds.backend.load_sound("s/a", false));
        animation->sounds.push_back(cue);
        return cue;
    }
    int count(const std::string& prefix) const {
        return int(std::count_if(sounds.backend.calls.begin(), sounds.backend.calls.end(),
                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    ScopedSounds sounds;
    std::shared_ptr<Animation> animation;
};

TEST_F(Render, WithoutAnAnimation) {
    AnimationRender r;
    r.update(0.5f);
    EXPECT_FLOAT_EQ(r.get_time(), 0.5f);
    Fw::MemoryImage target;
    target.Create(8, 8);
    Fw::Graphics g(&target);
    r.render(g);
    EXPECT_EQ(r.out_box(), kolta::math::Box2<float>(0, 0, 0, 0));
    EXPECT_FALSE(r.hit_test(1, 1));
    EXPECT_TRUE(r.is_finished());
    EXPECT_FALSE(r.is_animated());
    EXPECT_EQ(r.play_time(), 0);
    EXPECT_EQ(r.get_pixel({1, 1}), 0u);
}

TEST_F(Render, FinishedOnlyPastThePlayTime) {
    AnimationRender r;
    r.set_animation(animation);
    EXPECT_FLOAT_EQ(r.play_time(), 2);
    r.update(2);
    EXPECT_FALSE(r.is_finished());
    r.update(0.01f);
    EXPECT_TRUE(r.is_finished());
}

TEST_F(Render, LoopingAnimationCrossesCuesOnEveryPass) {
    animation->loop = true;
    auto cue = add_cue("tick", 0.05f);
    AnimationRender r;
    r.set_animation(animation);
    r.update(1.9f);
    EXPECT_EQ(count("play"), 1);
    // [1.9, 2.1) and [−0.1, 0.1): the cue at 0.05 starts again.
    r.update(0.2f);
    EXPECT_EQ(count("play"), 2);
    EXPECT_EQ(r.started_sounds().size(), 2u);
    r.update(1.0f);
    EXPECT_EQ(count("play"), 2);
}

TEST_F(Render, LoopingCuesStartOnceAndStopAtTheirStopTime) {
    animation->loop = true;
    auto cue = add_cue("wind", 0.5f, true, 1.5f);
    cue->fade_in = true;
    AnimationRender r;
    r.set_animation(animation);
    r.update(1);
    EXPECT_EQ(count("play"), 1);
    EXPECT_EQ(count("fade_in"), 1);
    r.update(1);
    EXPECT_EQ(count("stop"), 1);
    // Stopped, but still listed: the next pass does not start it again.
    r.update(1);
    EXPECT_EQ(count("play"), 1);
    EXPECT_EQ(r.started_sounds().size(), 1u);
    r.set_time(0);
    EXPECT_TRUE(r.started_sounds().empty());
    r.update(1);
    EXPECT_EQ(count("play"), 2);
}

TEST_F(Render, SetTimeRestartsTheSoundsThatCoverIt) {
    auto short_cue = add_cue("short", 0.5f);
    auto long_cue = add_cue("long", 0.5f);
    long_cue->samples = {sounds.backend.load_sound("s/b", false)};
    auto looping = add_cue("loop", 0.5f, true);
    auto later = add_cue("later", 5);
    AnimationRender r;
    r.set_animation(animation);
    r.set_time(2);
    // The short sample ended at 1.0; the long one and the looping one play on from 1.5 s.
    ASSERT_EQ(r.started_sounds().size(), 2u);
    EXPECT_EQ(r.started_sounds()[0].first.lock(), long_cue);
    EXPECT_EQ(r.started_sounds()[1].first.lock(), looping);
    EXPECT_EQ(count("position"), 2);
    EXPECT_NE(std::find(sounds.backend.calls.begin(), sounds.backend.calls.end(), "position 1 1.500000"),
              sounds.backend.calls.end());
    EXPECT_EQ(count("fade_in"), 2);

    r.set_sounds_enabled(false);
    r.set_time(2);
    EXPECT_TRUE(r.started_sounds().empty());
    EXPECT_EQ(count("stop"), 2);
    // update does not ask sounds_enabled.
    r.update(4);
    EXPECT_EQ(r.started_sounds().size(), 1u);
}

TEST_F(Render, CuesWithoutSamplesAndLoopsWithoutLengthAreSkipped) {
    auto silent = add_cue("silent", 0.1f);
    silent->samples.clear();
    AnimationRender r;
    r.set_animation(animation);
    r.update(1);
    r.set_time(1);
    EXPECT_EQ(count("play"), 0);
    // A looping animation of play time 0 does not loop.
    Animation* a = animation.get();
    a->objects.clear();
    a->loop = true;
    add_cue("once", 0.5f);
    AnimationRender again;
    again.set_animation(animation);
    again.update(1);
    again.update(1);
    EXPECT_EQ(count("play"), 1);
}

TEST_F(Render, DestructionFadesTheSoundsOut) {
    add_cue("a", 0.1f);
    {
        AnimationRender r;
        r.set_animation(animation);
        r.update(1);
    }
    EXPECT_EQ(count("fade_out"), 1);
    EXPECT_NE(std::find(sounds.backend.calls.begin(), sounds.backend.calls.end(), "fade_out 1 stop 0.008000"),
              sounds.backend.calls.end());
}

TEST_F(Render, Placement) {
    AnimationRender r;
    r.set_animation(animation);
    r.set_position(100, 50);
    r.set_scale(2);
    r.set_mirror(true);
    const Matrix4<float> m = r.get_transformation();
    EXPECT_FLOAT_EQ(m.m[0][0], -2);
    EXPECT_FLOAT_EQ(m.m[1][1], 2);
    EXPECT_FLOAT_EQ(r.get_screen_origin().x, 100);

    // A rotation of exactly 0 skips the pivot steps; a quarter turn turns about the centre.
    AnimationRender turned;
    turned.set_rotation(1.5707964f, {10, 0});
    const auto p = turned.get_transformation().transform_point({20, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, 10, 1e-5f);

    // A child follows a node of its parent's animation; the parent's mirror does not reach it.
    animation->nodes["hand"].set_position({5, 5, 0});
    AnimationRender parent;
    parent.set_animation(animation);
    parent.set_position(10, 20);
    parent.set_mirror(true);
    AnimationRender child;
    child.set_parent(&parent, "hand");
    const auto origin = child.get_screen_origin();
    EXPECT_FLOAT_EQ(origin.x, 15);
    EXPECT_FLOAT_EQ(origin.y, 15);
    child.clear_parent();
    EXPECT_FLOAT_EQ(child.get_screen_origin().x, 0);
}

TEST_F(Render, QueriesThroughThePlacement) {
    AnimationRender r;
    r.set_animation(animation);
    r.set_position(100, 50);
    EXPECT_EQ(r.out_box(), kolta::math::Box2<float>(100, 50, 120, 60));
    EXPECT_TRUE(r.hit_test(105, 55));
    EXPECT_FALSE(r.hit_test(95, 55));
    EXPECT_EQ(r.get_pixel({3, 3}) >> 24, 0xFFu);
    r.set_mirror(true);
    EXPECT_EQ(r.out_box(), kolta::math::Box2<float>(80, 50, 100, 60));
    EXPECT_EQ(r.get_pixel({-3, 3}) >> 24, 0xFFu);
    EXPECT_EQ(r.get_pixel({3, 3}), 0u);
}

TEST_F(Render, TextureOverridesApplyWhenDrawing) {
    AnimationRender r;
    r.set_animation(animation);
    auto green = solid_image(4, 4, 0xFF00FF00);
    r.set_texture("Q", green);
    EXPECT_NE(animation->objects[0]->material.diffuse_map.image, green);
    Fw::MemoryImage target;
    target.Create(32, 32);
    {
        Fw::Graphics g(&target);
        r.render(g);
    }
    EXPECT_EQ(animation->objects[0]->material.diffuse_map.image, green);
    EXPECT_GE((target.GetBits()[5 * 32 + 5] >> 8) & 0xFF, 0xF8u);
    EXPECT_EQ((target.GetBits()[5 * 32 + 5] >> 16) & 0xFF, 0u);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/images/graphics.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"

namespace {

using namespace a3d_test;
using kolta::math::Matrix4;

// A destination that records every triangle draw with the state it was made in.
class RecordingImage : public Fw::Image {
public:
    struct Draw {
        Fw::Image* texture;
        int count;
        Fw::Color color;
        int draw_mode;
        bool two_sided, wrap_u, wrap_v, mask_wrap_u;
        Fw::Image* mask;
        bool fog;
        float fog_density;
        std::vector<Fw::TriVertex> first_triangle;
        bool three_d;
        Matrix4<float> world, view;
        std::vector<Fw::TriVertex> vertices;
    };

    RecordingImage(int w, int h) {
        mWidth = w;
        mHeight = h;
    }
    void BlitTriangles(Fw::Image* texture, const Fw::TriVertex (*triangles)[3], int32_t count, const Fw::Rect&,
                       const Fw::Color& color, int32_t draw_mode, float, float, bool) override {
        record(texture, count, color, draw_mode, false);
        draws.back().first_triangle.assign(triangles[0], triangles[0] + 3);
        draws.back().vertices.assign(triangles[0], triangles[0] + 3 * count);
    }
    void BlitTriangles3D(Fw::Image* texture, const Fw::TriVertex* const* triangles, int32_t count, const Fw::Rect&,
                         const Fw::Color& color, int32_t draw_mode, float, float, bool) override {
        record(texture, count, color, draw_mode, true);
        draws.back().first_triangle.assign(triangles[0], triangles[0] + 3);
    }

    std::vector<Draw> draws;

private:
    void record(Fw::Image* texture, int count, const Fw::Color& color, int draw_mode, bool three_d) {
        const Fw::Graphics* g = GetDrawingContext();
        draws.push_back(Draw{texture, count, color, draw_mode, g->GetTwoSided(), g->GetWrapU(), g->GetWrapV(),
                             g->mMaskWrapU, g->mMaskImage, g->GetFogEnabled(), g->GetFogDensity(), {}, three_d,
                             Matrix4<float>(g->GetWorldMatrix()), Matrix4<float>(g->GetViewMatrix()), {}});
    }
};

// Screen-space vertices set directly, so that batching can be counted by triangles.
std::shared_ptr<Object> triangles_object(int triangles, std::shared_ptr<Fw::Image> image) {
    auto object = quad_object("t", 0, -10, 10, 0, 0, std::move(image));
    std::vector<std::uint16_t> indices;
    for (int i = 0; i < triangles; ++i) indices.insert(indices.end(), {0, 1, 2});
    object->mesh.set_indices(indices);
    return object;
}

class AnimationDraw : public ::testing::Test {
protected:
    RecordingImage target{640, 480};
    std::shared_ptr<Fw::Image> pow2 = solid_image(256, 256, 0xFFFFFFFF);
    std::shared_ptr<Fw::Image> odd = solid_image(200, 256, 0xFFFFFFFF);
    Animation animation;
};

TEST_F(AnimationDraw, ColourAlphaAndDrawModes) {
    auto q = quad_object("q", 0, -10, 10, 0, 0, pow2);
    q->material.diffuse_color = Fw::Color(200, 100, 50, 255);
    animation.objects.push_back(q);
    Fw::Graphics g(&target);
    animation.render(g, Matrix4<float>(), 0, 128, 128, 128, 128);
    ASSERT_EQ(target.draws.size(), 1u);
    EXPECT_EQ(target.draws[0].color, Fw::Color(100, 50, 25, 128));
    EXPECT_EQ(target.draws[0].count, 2);
    EXPECT_EQ(target.draws[0].draw_mode, 0);

    q->material.set_alpha(0.5f);
    animation.render(g, Matrix4<float>(), 1, 255, 255, 255, 128);
    EXPECT_EQ(target.draws[1].color.mAlpha, 64);

    // A forced mode applies to every chunk; a filter keeps only its mode's chunks.
    animation.render(g, Matrix4<float>(), 1, 255, 255, 255, 255, 1);
    EXPECT_EQ(target.draws[2].draw_mode, 1);
    animation.render(g, Matrix4<float>(), 1, 255, 255, 255, 255, -1, 1);
    EXPECT_EQ(target.draws.size(), 3u);
    q->material.set_draw_mode(1);
    animation.render(g, Matrix4<float>(), 1, 255, 255, 255, 255, -1, 1);
    EXPECT_EQ(target.draws.size(), 4u);
    EXPECT_EQ(target.draws[3].draw_mode, 1);
}

TEST_F(AnimationDraw, BatchingNeedsPowerOfTwoTexturesAndRoom) {
    struct Case {
        int first, second;
        bool pow2_texture;
        std::size_t calls;
    } cases[] = {
        {2, 2, true, 1}, {2, 2, false, 2}, {1000, 10, true, 1}, {1001, 10, true, 2}, {4000, 1001, true, 2},
    };
    for (const Case& c : cases) {
        Animation a;
        a.objects = {triangles_object(c.first, c.pow2_texture ? pow2 : odd),
                     triangles_object(c.second, c.pow2_texture ? pow2 : odd)};
        RecordingImage dest(640, 480);
        Fw::Graphics g(&dest);
        a.render(g, Matrix4<float>(), 0, 255, 255, 255, 255);
        EXPECT_EQ(dest.draws.size(), c.calls) << c.first << " + " << c.second;
        int total = 0;
        for (const auto& d : dest.draws) total += d.count;
        EXPECT_EQ(total, c.first + c.second);
    }
    // A chunk over the batch limit is not drawn on this path.
    Animation big;
    big.objects = {triangles_object(5001, pow2)};
    RecordingImage dest(640, 480);
    Fw::Graphics g(&dest);
    big.render(g, Matrix4<float>(), 0, 255, 255, 255, 255);
    EXPECT_TRUE(dest.draws.empty());
}

TEST_F(AnimationDraw, DifferentStateBreaksTheBatch) {
    auto a = quad_object("a", 0, -10, 10, 0, 0, pow2);
    auto b = quad_object("b", 20, -10, 30, 0, 0, pow2);
    b->material.set_two_sided(true);
    animation.objects = {a, b};
    Fw::Graphics g(&target);
    animation.render(g, Matrix4<float>(), 0, 255, 255, 255, 255);
    ASSERT_EQ(target.draws.size(), 2u);
    EXPECT_FALSE(target.draws[0].two_sided);
    EXPECT_TRUE(target.draws[1].two_sided);
    // Wrap flags alone do not break a batch.
    b->material.set_two_sided(false);
    b->material.diffuse_map.wrap_u = false;
    target.draws.clear();
    animation.render(g, Matrix4<float>(), 1, 255, 255, 255, 255);
    EXPECT_EQ(target.draws.size(), 1u);
}

TEST_F(AnimationDraw, OffscreenBatchesAreDroppedAndPlacementApplies) {
    animation.objects = {quad_object("q", 0.5f, -10.5f, 10.5f, -0.5f, 0, pow2)};
    Fw::Graphics g(&target);
    Matrix4<float> far_away = Matrix4<float>::translation({5000, 0, 0});
    animation.render(g, far_away, 0, 255, 255, 255, 255);
    EXPECT_TRUE(target.draws.empty());
    // Mirrored at scale 2 at (100, 50): the chunk point (10, 10) lands on (80, 70).
    animation.render_mirrored(g, 100, 50, 0, 2, 255, 255, 255, 255);
    ASSERT_EQ(target.draws.size(), 1u);
    bool found = false;
    for (const auto& v : target.draws[0].vertices) found = found || (v.x == 80 && v.y == 70);
    EXPECT_TRUE(found);
    target.draws.clear();
    animation.render_at(g, 10, 20, 0, 1, 255, 255, 255, 255, -1);
    EXPECT_FLOAT_EQ(target.draws[0].first_triangle[0].x, 10);
    EXPECT_FLOAT_EQ(target.draws[0].first_triangle[0].y, 20);
}

TEST_F(AnimationDraw, StateComesBackAfterBothPaths) {
    auto q = quad_object("q", 0, -10, 10, 0, 0, pow2);
    q->material.opacity_map.image = solid_image(4, 4, 0xFF000000);
    q->material.opacity_map.wrap_u = false;
    animation.objects = {q};
    animation.fog.set_enabled(true);
    animation.fog.set_density(0.5f);
    Fw::Graphics g(&target);
    g.SetColor(Fw::Color(1, 2, 3, 4));
    g.SetDrawMode(2);
    g.SetTwoSided(true);
    g.SetWrapU(true);
    g.SetMaskWrapU(true);
    for (bool three_d : {false, true}) {
        animation.draw_3d = three_d;
        target.draws.clear();
        animation.render(g, Matrix4<float>(), 0, 255, 255, 255, 255);
        ASSERT_EQ(target.draws.size(), 1u);
        const auto& d = target.draws[0];
        EXPECT_EQ(d.three_d, three_d);
        EXPECT_EQ(d.mask, q->material.opacity_map.image.get());
        EXPECT_FALSE(d.two_sided);
        EXPECT_FALSE(d.mask_wrap_u);
        EXPECT_TRUE(d.fog);
        EXPECT_FLOAT_EQ(d.fog_density, 0.5f);
        EXPECT_EQ(g.GetColor(), Fw::Color(1, 2, 3, 4));
        EXPECT_EQ(g.GetDrawMode(), 2);
        EXPECT_TRUE(g.GetTwoSided());
        EXPECT_TRUE(g.GetWrapU());
        EXPECT_TRUE(g.mMaskWrapU);
        EXPECT_FALSE(g.GetColorizeImages());
        EXPECT_FALSE(g.GetFogEnabled());
        EXPECT_EQ(g.mMaskImage, nullptr);
    }
}

TEST_F(AnimationDraw, ThreeDPathDrawsEachChunkWithItsMatrices) {
    auto a = quad_object("a", 0, 0, 10, 10, 0, pow2);
    auto b = quad_object("b", 0, 0, 10, 10, 5, pow2);
    a->transformation.set_position({3, 0, 0});
    a->transformation.update(0);
    animation.objects = {a, b};
    animation.draw_3d = true;
    Fw::Graphics g(&target);
    animation.render(g, Matrix4<float>(), 0, 255, 255, 255, 255);
    ASSERT_EQ(target.draws.size(), 2u);
    // Farthest first, one call each, untransformed vertices with the world matrix.
    EXPECT_FLOAT_EQ(target.draws[0].first_triangle[2].z, 5);
    EXPECT_FLOAT_EQ(target.draws[1].world.m[3][0], 3);
    EXPECT_FLOAT_EQ(target.draws[1].first_triangle[0].x, 0);
}

class DeviceDraw : public a3d_test::DeviceFixture {};

TEST_F(DeviceDraw, FlatQuadCoversTheSamePixelsOnBothPaths) {
    Animation a;
    a.objects = {quad_object("q", 0, -40, 60, 0, 0, solid_image(16, 16, 0xFFFF0000))};
    auto draw_at = [&](bool three_d) {
        a.draw_3d = three_d;
        return frame([&](Fw::Graphics& g) { a.render_at(g, 100, 50, 0, 1, 255, 255, 255, 255, -1); });
    };
    const auto flat = draw_at(false);
    const auto deep = draw_at(true);
    ASSERT_EQ(flat.size(), 320u * 240u);
    EXPECT_EQ(covered(flat), 60 * 40);
    EXPECT_EQ(flat, deep);
    EXPECT_EQ(flat[std::size_t(50) * 320 + 100] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(flat[std::size_t(89) * 320 + 159] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(flat[std::size_t(90) * 320 + 159] & 0xFFFFFF, 0u);
}

TEST_F(DeviceDraw, OneSidedQuadDrawnMirroredIsCulled) {
    Animation a;
    auto q = quad_object("q", 0, -40, 60, 0, 0, solid_image(16, 16, 0xFF00FF00));
    a.objects = {q};
    for (bool three_d : {false, true}) {
        a.draw_3d = three_d;
        q->material.set_two_sided(false);
        const auto straight = frame([&](Fw::Graphics& g) { a.render_at(g, 100, 50, 0, 1, 255, 255, 255, 255, -1); });
        const auto mirrored = frame([&](Fw::Graphics& g) { a.render_mirrored(g, 200, 50, 0, 1, 255, 255, 255, 255); });
        EXPECT_EQ(covered(straight), 60 * 40) << three_d;
        EXPECT_EQ(covered(mirrored), 0) << three_d;
        q->material.set_two_sided(true);
        const auto both = frame([&](Fw::Graphics& g) { a.render_mirrored(g, 200, 50, 0, 1, 255, 255, 255, 255); });
        EXPECT_EQ(covered(both), 60 * 40) << three_d;
    }
}

}  // namespace

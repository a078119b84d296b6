#include <gtest/gtest.h>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/texture_cache.h"

namespace {

using namespace a3d_test;
using kolta::fw::a3d::Camera;
using kolta::fw::a3d::CameraSwitch;
using kolta::math::Matrix4;

class RenderChunks : public ::testing::Test {
protected:
    std::shared_ptr<Object> add_quad(const std::string& name, float z = 0) {
        auto q = quad_object(name, 0, 0, 10, 10, z, image);
        animation.objects.push_back(q);
        return q;
    }
    // A morph of two frames; frame 1 lies 10 to the right of frame 0, and its colours differ.
    std::shared_ptr<Object> add_morph() {
        auto m = quad_object("morph", 0, 0, 10, 10, 0, image);
        m->set_kind(Object::morph_mesh);
        m->morph.frames = {m->mesh.vertices, m->mesh.vertices};
        for (MeshVertex& v : m->morph.frames[0]) v.color = 0xFF0000F0;
        for (MeshVertex& v : m->morph.frames[1]) {
            v.x += 10;
            v.color = 0x01000010;
        }
        m->morph.indices = m->mesh.indices;
        m->morph.centers = {{0, 0, 0}, {10, 0, 0}};
        m->morph.keys.insert({0, 1});
        m->morph.keys.insert({1, 3});
        animation.objects.push_back(m);
        return m;
    }

    std::shared_ptr<Fw::Image> image = solid_image(4, 4, 0xFFFFFFFF);
    Animation animation;
};

TEST_F(RenderChunks, OnlyTexturedVisibleOpaqueObjects) {
    add_quad("shown");
    add_quad("no image")->material.diffuse_map.image.reset();
    add_quad("transparent")->material.set_alpha(0);
    add_quad("hidden")->visibility = 0;
    animation.get_render_chunks(0);
    animation.get_render_chunks_ut(0, Matrix4<float>());
    ASSERT_EQ(animation.chunks.size(), 1u);
    ASSERT_EQ(animation.chunks_ut.size(), 1u);
    EXPECT_EQ(animation.chunks[0]->vertices.size(), 6u);
    EXPECT_EQ(animation.chunks_ut[0]->vertices.size(), 6u);
    EXPECT_EQ(animation.chunks_ut[0]->object, animation.objects[0].get());
    EXPECT_FLOAT_EQ(animation.chunks_ut[0]->vertices[0].rhw, 1);
}

TEST_F(RenderChunks, ScreenSpaceWithoutCamera) {
    auto q = add_quad("q");
    q->mesh.vertices[0] = {10, 20, 0, 0.25f, 0.5f, 0xFF123456};
    q->visibility = 0.5f;
    q->material.set_alpha(0.5f);
    animation.get_render_chunks(0);
    const auto& v = animation.chunks[0]->vertices[0];
    EXPECT_FLOAT_EQ(v.x, 9.5f);
    EXPECT_FLOAT_EQ(v.y, -20.5f);
    EXPECT_FLOAT_EQ(v.z, 0);
    EXPECT_FLOAT_EQ(v.rhw, 1);
    EXPECT_FLOAT_EQ(v.u, 0.25f);
    EXPECT_EQ(v.color, 0xFF123456u);
    EXPECT_FLOAT_EQ(animation.chunks[0]->alpha, 0.25f);

    // An object with nothing to draw leaves an empty chunk without a camera.
    add_quad("nothing")->set_kind(Object::nothing);
    animation.get_render_chunks(1);
    ASSERT_EQ(animation.chunks.size(), 2u);
    EXPECT_FLOAT_EQ(animation.chunks[1]->max_z, -1000000);
    EXPECT_TRUE(animation.chunks[1]->vertices.empty());
}

TEST_F(RenderChunks, CachedByTimeAndView) {
    add_quad("q");
    animation.get_render_chunks(1);
    const auto* first = animation.chunks[0].get();
    animation.objects[0]->material.set_alpha(0.5f);
    animation.get_render_chunks(1);
    EXPECT_FLOAT_EQ(animation.chunks[0]->alpha, 1);
    animation.get_render_chunks(2);
    EXPECT_FLOAT_EQ(animation.chunks[0]->alpha, 0.5f);
    // The chunk objects are reused between builds.
    EXPECT_EQ(animation.chunks[0].get(), first);

    animation.get_render_chunks_ut(1, Matrix4<float>());
    // Held here, so that a rebuilt chunk cannot take the old one's memory.
    const auto ut = animation.chunks_ut[0];
    animation.get_render_chunks_ut(1, Matrix4<float>());
    EXPECT_EQ(animation.chunks_ut[0], ut);
    animation.get_render_chunks_ut(1, Matrix4<float>::translation({0, 0, 1}));
    EXPECT_NE(animation.chunks_ut[0], ut);
}

TEST_F(RenderChunks, CameraDropsChunksThatProjectBelowZero) {
    add_quad("close", 0);
    auto camera = std::make_shared<Camera>();
    camera->viewport[2] = 100;
    camera->viewport[3] = 100;
    camera->near_z = 100;
    camera->far_z = 1000;
    camera->set_fov(1);
    // Looking down -y from above the quad, nearer than the near plane: z below 0.
    camera->transformation.set_position({0, 60, 0});
    animation.cameras["c"] = camera;
    animation.camera_switch = std::make_shared<CameraSwitch>();
    animation.camera_switch->insert({"c", 0});
    animation.get_render_chunks(0);
    EXPECT_TRUE(animation.chunks.empty());
    camera->transformation.set_position({0, 200, 0});
    animation.get_render_chunks(1);
    ASSERT_EQ(animation.chunks.size(), 1u);
    EXPECT_GT(animation.chunks[0]->max_z, 0);
}

TEST_F(RenderChunks, MorphFramesBlendPerChannel) {
    auto m = add_morph();
    struct Case {
        float morph_time, x0;
        std::uint32_t color;
    } cases[] = {{0, 0, 0xFF0000F0}, {1, 0, 0xFF0000F0}, {2, 5, 0x80000080}, {3, 10, 0x01000010}, {9, 10, 0x01000010}};
    for (const Case& c : cases) {
        m->morph.set_morph_time(c.morph_time);
        animation.reset_caches();
        animation.get_render_chunks(0);
        const auto& v = animation.chunks[0]->vertices[0];
        EXPECT_FLOAT_EQ(v.x, c.x0 - 0.5f) << c.morph_time;
        EXPECT_EQ(v.color, c.color) << c.morph_time;
        animation.get_render_chunks_ut(0, Matrix4<float>());
        EXPECT_FLOAT_EQ(animation.chunks_ut[0]->vertices[0].x, c.x0) << c.morph_time;
        EXPECT_FLOAT_EQ(animation.chunks_ut[0]->depth, 0);
    }
    // The depth point blends the frame centres.
    m->morph.set_morph_time(2);
    Matrix4<float> x_to_z;
    x_to_z.m[0][0] = 0;
    x_to_z.m[0][2] = 1;
    animation.reset_caches();
    animation.get_render_chunks_ut(0, x_to_z);
    EXPECT_FLOAT_EQ(animation.chunks_ut[0]->depth, 5);
}

TEST_F(RenderChunks, PivotNodeDecidesTheDepth) {
    auto near = add_quad("near", 0);
    near->pivot_node = "far_away";
    near->depth_bias = 2;
    animation.nodes["far_away"].set_position({0, 0, 40});
    animation.get_render_chunks_ut(0, Matrix4<float>());
    EXPECT_FLOAT_EQ(animation.chunks_ut[0]->depth, 42);
    near->mesh.center = {0, 0, -100};
    animation.reset_caches();
    animation.get_render_chunks_ut(0, Matrix4<float>());
    EXPECT_FLOAT_EQ(animation.chunks_ut[0]->depth, 42);
}

TEST_F(RenderChunks, FrameQuadWithoutFrameIsEmptyAndReportedOnce) {
    CapturedChannel log(kolta::fw::a3d::animation_log(), "frame_quad.log");
    auto sprite = add_quad("sprite");
    sprite->set_kind(Object::frame_quad);
    animation.get_render_chunks(0);
    animation.get_render_chunks_ut(0, Matrix4<float>());
    animation.get_render_chunks(1);
    ASSERT_EQ(animation.chunks.size(), 1u);
    EXPECT_TRUE(animation.chunks[0]->vertices.empty());
    EXPECT_TRUE(animation.chunks_ut[0]->vertices.empty());
    const std::string text = log.text();
    EXPECT_NE(text.find("\"sprite\" has no frame 0"), std::string::npos);
    EXPECT_EQ(text.find("no frame", text.find("no frame") + 1), std::string::npos);

    // With a frame it stands up: a quarter turn about x, then the screen flip.
    sprite->material.diffuse_map.add_frame("f");
    sprite->material.diffuse_map.frame_images = {solid_image(20, 10, 0xFFFFFFFF)};
    animation.get_render_chunks(2);
    ASSERT_EQ(animation.chunks[0]->vertices.size(), 6u);
    EXPECT_FLOAT_EQ(animation.chunks[0]->vertices[0].x, -10.5f);
    EXPECT_EQ(animation.chunks[0]->vertices[0].color, 0u);
}

}  // namespace

#include <gtest/gtest.h>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/ray.h"

namespace {

using namespace a3d_test;
using kolta::fw::a3d::sample_texel;
using kolta::math::Matrix4;
using kolta::math::Vector3;

// Each pixel holds its own position: 0xFF00XXYY.
std::shared_ptr<Fw::MemoryImage> position_image(int w, int h) {
    auto image = std::make_shared<Fw::MemoryImage>();
    std::vector<std::uint32_t> bits(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bits[std::size_t(y * w + x)] = 0xFF000000u | std::uint32_t(x << 8) | std::uint32_t(y);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

TEST(SampleTexel, WrapsOnlyPowerOfTwoTextures) {
    const Matrix4<float> identity;
    auto square = position_image(64, 64);
    auto wide = position_image(60, 64);
    struct Case {
        Fw::Image* image;
        float u, v;
        bool wrap_u, wrap_v;
        int x, y;
    } cases[] = {
        {square.get(), 1.25f, -0.25f, true, true, 16, 47},
        {wide.get(), 1.25f, -0.25f, true, true, 59, 0},
        {square.get(), 1.25f, -0.25f, false, true, 63, 47},
        {square.get(), 1.0f, 1.0f, true, true, 63, 63},
        {square.get(), 0.5f, 0.5f, false, false, 32, 32},
    };
    for (const Case& c : cases) {
        const Fw::Color texel = sample_texel(identity, c.image, c.u, c.v, c.wrap_u, c.wrap_v);
        EXPECT_EQ(texel.mGreen, c.x) << c.u << " " << c.v;
        EXPECT_EQ(texel.mBlue, c.y) << c.u << " " << c.v;
    }
    EXPECT_EQ(sample_texel(identity, nullptr, 0, 0, true, true), Fw::Color(0, 0, 0, 0));
    // The texture matrix applies first.
    EXPECT_EQ(sample_texel(Matrix4<float>::diagonal(0.5f, 1, 1, 1), square.get(), 1, 0, true, true).mGreen, 32);
}

class Queries : public ::testing::Test {
protected:
    // Memory images draw triangles through the software fillers the application sets up.
    void SetUp() override { Fw::InitTriangleFillers(); }

    // A 20 × 10 quad on the screen at (0, 0): red on the left half, transparent on the right.
    std::shared_ptr<Object> add_quad(float z, std::shared_ptr<Fw::Image> image) {
        auto q = quad_object("q" + std::to_string(animation.objects.size()), 0.5f, -10.5f, 20.5f, -0.5f, z, image);
        animation.objects.push_back(q);
        return q;
    }
    std::shared_ptr<Fw::Image> half_clear = split_image(16, 16, 0xFFFF0000, 0x00000000);
    std::shared_ptr<Fw::Image> blue = solid_image(16, 16, 0xFF0000FF);
    Animation animation;
};

TEST_F(Queries, Dimensions) {
    EXPECT_EQ(animation.dimensions(0), kolta::math::Box2<float>(0, 0, 0, 0));
    add_quad(0, blue);
    animation.reset_caches();
    EXPECT_EQ(animation.dimensions(0), kolta::math::Box2<float>(0, 0, 20, 10));
    // All x negative: the right edge keeps its start value.
    auto left = quad_object("left", -30, -10, -20, 0, 0, blue);
    Animation only_left;
    only_left.objects.push_back(left);
    EXPECT_FLOAT_EQ(only_left.dimensions(0).right, 1.1754944e-38f);
}

TEST_F(Queries, SmallImagePixels) {
    add_quad(0, half_clear);
    // The software blend of an opaque red texel: opaque, red within rounding.
    const std::uint32_t red = animation.get_pixel(2, 5, 0, true, 1);
    EXPECT_EQ(red >> 24, 0xFFu);
    EXPECT_GE((red >> 16) & 0xFF, 0xF8u);
    EXPECT_EQ(red & 0xFFFF, 0u);
    EXPECT_EQ(animation.get_pixel(15, 5, 0, true, 1) >> 24, 0u);
    EXPECT_EQ(animation.get_pixel(20, 5, 0, true, 1), 0u);
    EXPECT_EQ(animation.get_pixel(2, 10, 0, true, 1), 0u);
    EXPECT_EQ(animation.get_pixel(-1, 5, 0, true, 1), 0u);
    Animation empty;
    EXPECT_EQ(empty.get_pixel(0, 0, 0, true, 1), 0u);
}

TEST_F(Queries, HitTestsTakeTheNearestOpaqueTexel) {
    auto near = add_quad(0, half_clear);
    auto far = add_quad(5, blue);
    auto hit = [&](float x, float y) { return animation.hit_test(0, {x, y, -10000}, {x, y, 10000}); };
    EXPECT_EQ(hit(3, 5), near.get());
    // A transparent texel lets the test fall through to the farther object.
    EXPECT_EQ(hit(15, 5), far.get());
    EXPECT_EQ(hit(25, 5), nullptr);
    // A callback decides alone; one that always refuses finds nothing.
    std::vector<Fw::Color> seen;
    EXPECT_EQ(animation.hit_test(0, {3, 5, -10000}, {3, 5, 10000}, [&](Object*, const Fw::Color& texel) {
        seen.push_back(texel);
        return false;
    }),
              nullptr);
    EXPECT_EQ(seen.size(), 2u);
    // The opacity map masks the diffuse texel.
    near->material.opacity_map.image = solid_image(4, 4, 0x00FFFFFF);
    animation.reset_caches();
    EXPECT_EQ(hit(3, 5), far.get());
}

TEST(SegmentTriangle, TwoSidedAndEdgeOn) {
    kolta::fw::a3d::SegmentHit h;
    const Vector3<float> c0{0, 0, 0}, c1{1, 0, 0}, c2{0, 1, 0};
    ASSERT_TRUE(kolta::fw::a3d::intersect_segment_triangle({0.25f, 0.25f, -1}, {0.25f, 0.25f, 1}, c0, c1, c2, h));
    EXPECT_FLOAT_EQ(h.t, 0.5f);
    EXPECT_FLOAT_EQ(h.u, 0.25f);
    EXPECT_FLOAT_EQ(h.v, 0.25f);
    EXPECT_TRUE(kolta::fw::a3d::intersect_segment_triangle({0.25f, 0.25f, 1}, {0.25f, 0.25f, -1}, c0, c1, c2, h));
    EXPECT_FALSE(kolta::fw::a3d::intersect_segment_triangle({-1, 0.5f, 0}, {2, 0.5f, 0}, c0, c1, c2, h));
    EXPECT_FALSE(kolta::fw::a3d::intersect_segment_triangle({0.9f, 0.9f, -1}, {0.9f, 0.9f, 1}, c0, c1, c2, h));
}

class ProbeOnDevice : public DeviceFixture {
protected:
    void TearDown() override {
        kolta::fw::a3d::release_pixel_probe();
        DeviceFixture::TearDown();
    }
};

TEST_F(ProbeOnDevice, RenderTargetProbeStartsClearEveryTime) {
    Animation a;
    a.objects.push_back(quad_object("q", 0.5f, -10.5f, 20.5f, -0.5f, 0, split_image(16, 16, 0xFFFF0000, 0)));
    EXPECT_EQ(a.get_pixel(2, 5, 0, false, 1), 0xFFFF0000u);
    // Over a transparent texel the probe reports nothing, not the previous probe's red.
    EXPECT_EQ(a.get_pixel(15, 5, 0, false, 1) >> 24, 0u);
    EXPECT_EQ(a.get_pixel(3, 5, 0, false, 1), 0xFFFF0000u);
    a.draw_3d = true;
    a.reset_caches();
    EXPECT_EQ(a.get_pixel(3, 5, 0, false, 1), 0xFFFF0000u);
    EXPECT_EQ(a.get_pixel(15, 5, 0, false, 1) >> 24, 0u);
}

}  // namespace

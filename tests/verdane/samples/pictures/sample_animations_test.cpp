#include "verdane/samples/pictures/sample_animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "verdane/samples/fakes.h"
#include "kolta/fw_helpers/rand.h"

namespace {

using kolta::verdane::kSampleAnimationHeight;
using kolta::verdane::kSampleAnimationWidth;

using samples_fakes::PngTextures;

// The samples as samplegen writes them, read back from the disk and drawn on the game's
// device path.
class SampleAnimations : public a3d_test::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        folder = (std::filesystem::current_path() / "sample_animations").string();
        std::filesystem::remove_all(folder);
        std::string error;
        ASSERT_TRUE(kolta::verdane::write_sample_animations(folder, error)) << error;
        kolta::fw::a3d::TextureCache::instance().clear();
    }
    void TearDown() override {
        kolta::fw::a3d::TextureCache::instance().clear();
        DeviceFixture::TearDown();
    }

    std::string folder;
};

TEST_F(SampleAnimations, TheWindmillTurnsMorphsAndStartsItsCue) {
    a3d_test::ScopedSounds sounds;
    std::ofstream(folder + "/" + kolta::verdane::kSampleCueSample) << "RIFF";
    PngTextures textures;
    auto animation =
        kolta::fw::a3d::load_animation_shared(folder + "/" + kolta::verdane::kSampleAnimationPath, 0, textures);
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->objects.size(), 2u);
    EXPECT_FLOAT_EQ(animation->play_time(), kolta::verdane::kSampleAnimationPlayTime);
    EXPECT_TRUE(animation->loop);
    ASSERT_EQ(animation->sounds.size(), 1u);
    EXPECT_EQ(animation->sounds[0]->samples.size(), 1u);
    for (const auto& object : animation->objects) EXPECT_TRUE(object->material.diffuse_map.image) << object->name;

    kolta::fw::a3d::AnimationRender render;
    render.set_animation(animation);
    render.set_position(40, 20);
    auto at = [&](float t) {
        render.set_time(t);
        return frame([&](Fw::Graphics& g) { render.render(g); });
    };
    const auto start = at(0), turned = at(0.25f), swollen = at(1);
    // Everything stays inside the camera's viewport at the render's position.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inside = x >= 40 && x < 40 + kSampleAnimationWidth && y >= 20 && y < 20 + kSampleAnimationHeight;
            if (!inside) {
                ASSERT_EQ(start[std::size_t(y * 320 + x)] & 0xFFFFFF, 0u) << x << ", " << y;
            }
        }
    EXPECT_GT(covered(start), 3000);
    EXPECT_NE(start, turned);
    EXPECT_GT(covered(swollen), covered(start));

    render.set_time(0);
    render.update(0.6f);
    EXPECT_EQ(render.started_sounds().size(), 1u);
}

TEST_F(SampleAnimations, TheCursorPointsFromItsTipAndSparkles) {
    PngTextures textures;
    auto animation =
        kolta::fw::a3d::load_animation_shared(folder + "/" + kolta::verdane::kSampleCursorPath, 0, textures);
    ASSERT_TRUE(animation);
    for (const auto& object : animation->objects) EXPECT_TRUE(object->material.diffuse_map.image) << object->name;
    kolta::fw::A3DCursorDrawer drawer(animation);
    auto at = [&](float elapsed) {
        drawer.update(elapsed);
        return frame([&](Fw::Graphics& g) { drawer.draw(&g, 100, 80); });
    };
    const auto start = at(0), swollen = at(0.5f), again = at(0.5f);
    // The pointer hangs down and right of the hot spot; only the sparkle reaches past it.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool near = x >= 90 && x < 100 + 24 && y >= 70 && y < 80 + 24;
            if (!near) {
                ASSERT_EQ(swollen[std::size_t(y * 320 + x)] & 0xFFFFFF, 0u) << x << ", " << y;
            }
        }
    EXPECT_NE(start[std::size_t(90 * 320 + 102)] & 0xFFFFFF, 0u);
    EXPECT_GT(covered(swollen), covered(start));
    // A second later it looks as it did at the start.
    EXPECT_EQ(again, start);
}

TEST_F(SampleAnimations, TheSparksRiseFromTheirPoint) {
    Fw::SeedRand(3);
    auto spark = a3d_test::solid_image(8, 8, 0xFFFFFFFF);
    kolta::fw::hgeParticleSystem sparks(folder + "/" + kolta::verdane::kSampleParticlesPath, spark, 100);
    EXPECT_EQ(sparks.info().emission, kolta::verdane::sample_particles().emission);
    sparks.start_at(160, 200);
    for (int i = 0; i < 50; ++i) sparks.update(0.01f);
    ASSERT_GT(sparks.alive(), 20);
    float lowest = 0;
    for (int i = 0; i < sparks.alive(); ++i) lowest = std::max(lowest, sparks.particle(i).y);
    EXPECT_LT(lowest, 204);
    EXPECT_GT(covered(frame([&](Fw::Graphics& g) { sparks.draw(g); })), 10);
}

}  // namespace

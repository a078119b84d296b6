#include "verdane/samples/pictures/sample_dialog_assets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "verdane/samples/fakes.h"

namespace {

using kolta::verdane::kTalkerSize;

using samples_fakes::PngTextures;

class SampleDialogAssets : public a3d_test::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        // The pixel queries draw in software.
        Fw::InitTriangleFillers();
        folder = (std::filesystem::current_path() / "sample_dialog_assets").string();
        std::filesystem::remove_all(folder);
        std::string error;
        ASSERT_TRUE(kolta::verdane::write_sample_dialog_assets(folder, error)) << error;
        kolta::fw::a3d::TextureCache::instance().clear();
    }
    void TearDown() override {
        kolta::fw::a3d::TextureCache::instance().clear();
        DeviceFixture::TearDown();
    }

    std::string folder;
};

TEST_F(SampleDialogAssets, TheTalkerIsARoundFaceWhoseMouthOpensAndClosesInTwoFrames) {
    PngTextures textures;
    auto animation =
        kolta::fw::a3d::load_animation_shared(folder + "/" + kolta::verdane::kTalkerAnimationPath, 0, textures);
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->objects.size(), 2u);
    for (const auto& object : animation->objects) EXPECT_TRUE(object->material.diffuse_map.image) << object->name;
    EXPECT_EQ(animation->objects[1]->morph.frames.size(), 2u);
    EXPECT_FLOAT_EQ(animation->play_time(), kolta::verdane::kTalkerPlayTime);
    // Opaque on the face, transparent in the corners that the round face leaves out.
    EXPECT_NE(animation->get_pixel(float(kTalkerSize) / 2, 12, 0, true, 1) >> 24, 0u);
    EXPECT_EQ(animation->get_pixel(1, 1, 0, true, 1) >> 24, 0u);
    // The mouth covers more of the face half-way than at the start.
    const float mid = kolta::verdane::kTalkerPlayTime / 2;
    EXPECT_NE(animation->get_pixel(32, 50, mid, true, 1), animation->get_pixel(32, 50, 0, true, 1));
    const auto button = ImageLib::LoadPng(folder + "/" + kolta::verdane::kDialogButtonPath);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->width, kolta::verdane::kDialogButtonWidth);
    EXPECT_EQ(button->height, kolta::verdane::kDialogButtonHeight);
}

TEST_F(SampleDialogAssets, TheControlDialogsPicturesAreAMeadowAndASunOnNothing) {
    const auto meadow = ImageLib::LoadPng(folder + "/" + kolta::verdane::kControlDialogMeadowPath);
    ASSERT_TRUE(meadow);
    EXPECT_EQ(meadow->width, kolta::verdane::kControlDialogMeadowWidth);
    EXPECT_EQ(meadow->height, kolta::verdane::kControlDialogMeadowHeight);
    for (const uint32_t pixel : meadow->bits) ASSERT_EQ(pixel >> 24, 0xFFu) << "opaque everywhere";
    const auto sun = ImageLib::LoadPng(folder + "/" + kolta::verdane::kControlDialogSunPath);
    ASSERT_TRUE(sun);
    const int size = kolta::verdane::kControlDialogSunSize;
    ASSERT_EQ(sun->width, size);
    EXPECT_EQ(sun->bits[size / 2 * size + size / 2] >> 24, 0xFFu) << "the disc";
    EXPECT_EQ(sun->bits[1 * size + 3] >> 24, 0u) << "the corner";
}

}  // namespace

#include "verdane/samples/pictures/sample_farm_screens.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "verdane/samples/fakes.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::verdane;

// The pictures' sizes and their clear corners (the long load's frame and bar fill theirs); the frame's rim is as wide as the frame
// style says and its middle is light.
TEST(SampleFarmScreens, ThePicturesHaveTheirSizesAndClearCorners) {
    const struct {
        const char* path;
        int width, height;
        bool clear_corner = true;
    } cases[] = {{kWindowFramePath, kWindowFrameSize, kWindowFrameSize},
                 {kFarmDialogButtonPath, kFarmDialogButtonWidth, kFarmDialogButtonHeight},
                 {kPauseBackPath, kPauseBackWidth, kPauseBackHeight},
                 {"data/change_loading_a3d/leaf.png", kChangeLoadingLeafSize, kChangeLoadingLeafSize},
                 {"data/load_a3d/front_mask.png", 1024, 768, false},
                 {"data/load_a3d/progress.png", kLoadingBarWidth, kLoadingBarHeight, false},
                 {"data/load_a3d/tower.png", kWindmillTowerWidth, kWindmillTowerHeight},
                 {"data/load_a3d/sails.png", kWindmillSailsSize, kWindmillSailsSize}};
    ASSERT_EQ(farm_screen_image_paths().size(), std::size(cases));
    for (const auto& c : cases) {
        auto image = make_farm_screen_image(c.path);
        ASSERT_TRUE(image) << c.path;
        EXPECT_EQ(image->width, c.width) << c.path;
        EXPECT_EQ(image->height, c.height) << c.path;
        if (c.clear_corner) {
            EXPECT_EQ(image->Row(0)[0], 0u) << c.path;
        }
    }
    EXPECT_FALSE(make_farm_screen_image("data/game/other.png"));
    auto frame = make_farm_screen_image(kWindowFramePath);
    const int middle = kWindowFrameSize / 2;
    EXPECT_EQ(frame->Row(middle)[kWindowFrameBorder - 1], 0xFF3A2410u) << "the inner rim ends the border";
    EXPECT_EQ(frame->Row(middle)[middle] >> 24, 0xFFu) << "the parchment hides what lies under the dialog";
    EXPECT_GT((frame->Row(middle)[middle] >> 16) & 0xFF, 200u);
}

class SampleFarmScreensDrawn : public a3d_test::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        folder = (fs::current_path() / "sample_farm_screens").string();
        fs::remove_all(folder);
        kolta::fw::a3d::TextureCache::instance().clear();
    }
    void TearDown() override {
        kolta::fw::a3d::TextureCache::instance().clear();
        DeviceFixture::TearDown();
    }
    std::string folder;
};

TEST_F(SampleFarmScreensDrawn, SamplegenWritesThePicturesAndTheLoadingAnimation) {
    std::string error;
    ASSERT_TRUE(write_sample_farm_screens(folder, error)) << error;
    for (const std::string& path : farm_screen_image_paths()) {
        auto image = ImageLib::LoadPng(folder + "/" + path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->bits, make_farm_screen_image(path)->bits) << path;
    }
    samples_fakes::PngTextures textures;
    auto animation = kolta::fw::a3d::load_animation_shared(folder + "/" + kChangeLoadingAnimationPath, 0, textures);
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->objects.size(), 1u);
    EXPECT_TRUE(animation->objects[0]->material.diffuse_map.image) << "leaf.png beside it";
    EXPECT_FLOAT_EQ(animation->play_time(), kChangeLoadingPeriod);
}

// A long load's front mask is a frame round the window, see-through in the middle; its
// progress bar plays for one second, so that the loading screen can set it to the share
// loaded. Both find their pictures beside them.
TEST_F(SampleFarmScreensDrawn, SamplegenWritesALongLoadsFrontMaskAndProgressBar) {
    std::string error;
    ASSERT_TRUE(write_sample_farm_screens(folder, error)) << error;
    samples_fakes::PngTextures textures;
    for (const char* path : {kLoadingFrontMaskPath, kLoadingProgressPath}) {
        auto animation = kolta::fw::a3d::load_animation_shared(folder + "/" + path, 0, textures);
        ASSERT_TRUE(animation) << path;
        ASSERT_EQ(animation->objects.size(), 1u) << path;
        EXPECT_TRUE(animation->objects[0]->material.diffuse_map.image) << path;
    }
    auto progress = kolta::fw::a3d::load_animation_shared(folder + "/" + kLoadingProgressPath, 0, textures);
    EXPECT_FLOAT_EQ(progress->play_time(), 1.0f);
    auto mask = make_farm_screen_image("data/load_a3d/front_mask.png");
    EXPECT_EQ(mask->Row(384)[512], 0u) << "the middle shows the animation below";
    EXPECT_EQ(mask->Row(384)[5] >> 24, 0xFFu) << "the frame is opaque";
    EXPECT_EQ(mask->Row(384)[kLoadingFrameBorder] >> 24, 0u);
}

// Without a camera the leaf turns about the window's middle: drawn in a 320 x 240 window
// it stays round the middle and looks different a quarter period on.
TEST_F(SampleFarmScreensDrawn, TheLeafTurnsAboutTheWindowsMiddle) {
    std::string error;
    ASSERT_TRUE(write_sample_farm_screens(folder, error)) << error;
    const std::string file = folder + "/data/change_loading_a3d/small.a3d";
    ASSERT_TRUE(kolta::fw::a3d::save_animation_file(file, *make_change_loading_animation(320, 240), error)) << error;
    samples_fakes::PngTextures textures;
    auto animation = kolta::fw::a3d::load_animation_shared(file, 0, textures);
    ASSERT_TRUE(animation);
    kolta::fw::a3d::AnimationRender render;
    render.set_animation(animation);
    const auto at = [&](float t) {
        render.set_time(t);
        return frame([&](Fw::Graphics& g) { render.render(g); });
    };
    const auto start = at(0), turned = at(kChangeLoadingPeriod / 8);
    const int reach = kChangeLoadingLeafSize * 3 / 4;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (std::abs(x - 160) > reach || std::abs(y - 120) > reach) {
                ASSERT_EQ(start[std::size_t(y * 320 + x)] & 0xFFFFFF, 0u) << x << ", " << y;
            }
    EXPECT_GT(covered(start), 1500);
    EXPECT_NE(start, turned);
}

}  // namespace

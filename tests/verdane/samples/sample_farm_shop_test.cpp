#include "verdane/samples/sample_farm_shop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/texture_cache.h"
#include "verdane/samples/fakes.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::verdane;

// The farm fills the screen; the round buttons are discs (clear corners, opaque middle) and
// the red set differs from the plain one; every icon of the sample shop's items has its
// size.
TEST(SampleFarmShop, ThePicturesHaveTheirSizesAndShapes) {
    auto farm = make_farm_shop_image(kShopFarmPicturePath);
    ASSERT_TRUE(farm);
    EXPECT_EQ(farm->width, kShopFarmWidth);
    EXPECT_EQ(farm->height, kShopFarmHeight);
    EXPECT_EQ(farm->Row(kShopFarmHeight - 1)[0] >> 24, 0xFFu) << "opaque";
    const char* const faces[] = {"normal", "active", "selected", "red_normal", "red_active", "red_selected"};
    for (const char* face : faces) {
        const std::string path = std::string("data/buttons/round_medival_button_") + face + ".png";
        auto button = make_farm_shop_image(path);
        ASSERT_TRUE(button) << path;
        EXPECT_EQ(button->width, kRoundButtonSize) << path;
        EXPECT_EQ(button->Row(0)[0], 0u) << path;
        EXPECT_EQ(button->Row(kRoundButtonSize / 2)[kRoundButtonSize / 2] >> 24, 0xFFu) << path;
    }
    const int m = kRoundButtonSize / 2;
    EXPECT_NE(make_farm_shop_image("data/buttons/round_medival_button_normal.png")->Row(m)[m],
              make_farm_shop_image("data/buttons/round_medival_button_red_normal.png")->Row(m)[m]);
    for (const char* name : {"ridge", "water_storage_2", "water_storage_3", "product_storage_2", "well_2", "fountain_1"}) {
        const std::string path = std::string("data/shop_items/small_icons/location_1/") + name + ".png";
        auto icon = make_farm_shop_image(path);
        ASSERT_TRUE(icon) << path;
        EXPECT_EQ(icon->width, kSmallIconSize) << path;
    }
    EXPECT_FALSE(make_farm_shop_image("data/game/other.png"));
}

class SampleFarmShopWritten : public a3d_test::DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        folder = (fs::current_path() / "sample_farm_shop").string();
        fs::remove_all(folder);
        kolta::fw::a3d::TextureCache::instance().clear();
    }
    void TearDown() override {
        kolta::fw::a3d::TextureCache::instance().clear();
        fs::remove_all(folder);
        DeviceFixture::TearDown();
    }
    std::string folder;
};

// Every picture is written as painted, and the "new" mark finds its star beside it and
// pulses once a second.
TEST_F(SampleFarmShopWritten, SamplegenWritesThePicturesAndTheNewMark) {
    std::string error;
    ASSERT_TRUE(write_sample_farm_shop(folder, error)) << error;
    for (const std::string& path : farm_shop_image_paths()) {
        auto image = ImageLib::LoadPng(folder + "/" + path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->bits, make_farm_shop_image(path)->bits) << path;
    }
    samples_fakes::PngTextures textures;
    auto animation = kolta::fw::a3d::load_animation_shared(folder + "/" + kNewMarkAnimationPath, 0, textures);
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->objects.size(), 1u);
    EXPECT_TRUE(animation->objects[0]->material.diffuse_map.image) << kNewMarkTexture << " beside it";
    EXPECT_FLOAT_EQ(animation->play_time(), kNewMarkPeriod);
}

}  // namespace

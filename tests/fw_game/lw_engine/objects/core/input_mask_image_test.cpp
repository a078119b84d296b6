#include "fw_game/lw_engine/objects/core/input_mask_image.h"

#include <gtest/gtest.h>

#include <new>

#include "fw_game/lw_engine/fakes.h"
#include "resources/fw_media.h"

using namespace lw_engine_fakes;

namespace {

TEST(InputMaskImage, KeepsOneBitPerPixelFromTheAlpha) {
    auto source = filled_image(2, 2, 0);
    const uint32_t alphas[] = {0x00FFFFFFu, 0x01000000u, 0xFF000000u, 0x00000000u};
    for (int i = 0; i < 4; ++i) source->GetBits()[i] = alphas[i];
    auto mask = mask_of(source);
    EXPECT_EQ(mask->bit_count(), 4u);
    EXPECT_FALSE(mask->bit(0, 0));
    EXPECT_TRUE(mask->bit(1, 0));
    EXPECT_TRUE(mask->bit(0, 1));
    EXPECT_FALSE(mask->bit(1, 1));
    EXPECT_FALSE(mask->bit(-1, 0));
    EXPECT_EQ(mask->get_pixel(1, 0).mAlpha, 255);
    EXPECT_EQ(mask->get_pixel(0, 0).mAlpha, 0);
    EXPECT_EQ(mask->get_pixel(2, 0).mAlpha, 0);
    EXPECT_EQ(mask->GetMemorySize(), 108);
    auto image = mask->to_image();
    ASSERT_TRUE(image);
    const uint32_t expected[] = {0, 0xFF000000u, 0xFF000000u, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image->GetBits()[i], expected[i]) << i;
    InputMaskImage empty;
    EXPECT_EQ(empty.to_image(), nullptr);
}

// A manager made at the address of one already gone (as the allocator often hands out) is
// still a new manager without the mask loader, and gets it at its first mask.
TEST(InputMaskImage, AManagerMadeWhereAGoneOneLivedGetsTheLoaderToo) {
    alignas(kolta::resources::ResourceManager) unsigned char storage[sizeof(kolta::resources::ResourceManager)];
    for (int round = 0; round < 2; ++round) {
        auto* manager = new (storage) kolta::resources::ResourceManager();
        Fw::RegisterMediaLoaders(*manager);
        Fw::SetMediaResourceManager(manager);
        EXPECT_EQ(get_input_mask("data/objects/engine_hall/missing_input"), nullptr);
        EXPECT_TRUE(manager->has_loader(input_mask_resource_type())) << round;
        Fw::SetMediaResourceManager(nullptr);
        manager->~ResourceManager();
    }
}

class InputMaskResourceTest : public SceneObjectsTest {};

TEST_F(InputMaskResourceTest, OnlyInputsNamesLoadAsMasks) {
    EXPECT_TRUE(LWResourcesLoader::is_input_mask_name("inputs/door_input"));
    EXPECT_FALSE(LWResourcesLoader::is_input_mask_name("inputs/door"));
    EXPECT_FALSE(LWResourcesLoader::is_input_mask_name("objects/inputs/door_input"));
    SceneResourcesObject hall;
    hall.prepare_load("engine_hall");
    auto mask = std::dynamic_pointer_cast<InputMaskImage>(hall.image("inputs/vase_input"));
    ASSERT_TRUE(mask);
    EXPECT_FALSE(mask->bit(32, 0)) << "the neck is not clickable";
    EXPECT_TRUE(mask->bit(32, 60));
    EXPECT_FALSE(std::dynamic_pointer_cast<InputMaskImage>(hall.image("vase")));
    EXPECT_EQ(get_input_mask("data/objects/engine_hall/missing_input"), nullptr);
}

}  // namespace

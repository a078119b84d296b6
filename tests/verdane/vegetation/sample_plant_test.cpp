// A plant of the sample farm "location_1", headless: it grows products while it grows
// thirsty, gives them up to clicks and is watered from the inventory with a click.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/image_files/image_lib.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_location.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

class SamplePlantTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        kolta::crt_srand(5);
        use_sample_farm();
    }

    RecordingHost host;
    FakeGame game;
};

TEST_F(SamplePlantTest, ATulipGrowsIsWateredAndHarvested) {
    Farm farm(&game, sample_location);
    game.farm = &farm;
    auto tulip = std::make_shared<Vegetation>();
    tulip->init_kind("tulip", sample_location);
    tulip->create_functions();
    EXPECT_EQ(tulip->degrade_to_vegetation(), "daisy");
    ASSERT_EQ(tulip->product_nodes().node_count(), 2);
    ASSERT_TRUE(farm.plant_vegetation(tulip));
    Ridge* ridge = tulip->ridge();
    ASSERT_TRUE(ridge);

    tulip->update(0.1f);
    for (int i = 0; i < 100 && !tulip->is_hungry(); ++i) tulip->update(1.0f);
    ASSERT_TRUE(tulip->is_hungry());

    // Its producing behaviour hung products on its nodes meanwhile; a click at the plant
    // takes those within reach into the farm's storage.
    ASSERT_TRUE(tulip->product_nodes().has_products());
    const auto grown = tulip->product_nodes().products();
    for (const auto& product : grown) EXPECT_TRUE(product->name() == "apple" || product->name() == "pear");
    const PointF hanging = tulip->product_nodes().product_position(*grown.front());
    const PointI at{static_cast<int>(hanging.x + 0.5f), static_cast<int>(hanging.y + 0.5f)};
    EXPECT_EQ(tulip->cursor_at(at, *ridge, game), 2);
    EXPECT_TRUE(tulip->on_click(at, *ridge, game));
    EXPECT_FALSE(tulip->product_nodes().has_products());
    EXPECT_EQ(host.events.back(), "product_gathered " + grown.back()->name());
    EXPECT_EQ(farm.inventory_manager().items("product")->items_count(), static_cast<int>(grown.size()));

    game.add_item(std::make_shared<Water>());
    const PointI bed{ridge->position().x + 5, ridge->position().y + 5};
    EXPECT_EQ(tulip->cursor_at(bed, *ridge, game), 5);
    EXPECT_TRUE(tulip->on_click(bed, *ridge, game));
    EXPECT_FALSE(tulip->is_hungry());
    tulip->update(0.1f);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "poured 1"), host.events.end());
}

TEST_F(SamplePlantTest, ThePlantsAndProductsHaveTheirAnimationsAndTheTulipItsMask) {
    // Textures come with the game's image loading, which a unit test has not: each
    // animation gets a plain one in place of its picture.
    auto load = [](const std::string& file) {
        auto animation = kolta::fw::a3d::load_animation_shared(file, 0);
        if (animation)
            for (const auto& object : animation->objects)
                animation->set_texture(object->material.diffuse_map.name, a3d_test::solid_image(4, 4, 0xFFFFFFFFu));
        return animation;
    };
    for (const char* file : {"data/vegetations_a3d/daisy/daisy.a3d", "data/vegetations_a3d/tulip/tulip.a3d"}) {
        auto animation = load(file);
        ASSERT_TRUE(animation) << file;
        EXPECT_TRUE(animation->has_node("pivot_point")) << file;
        EXPECT_TRUE(animation->has_node("node_01")) << file;
        const auto box = animation->dimensions(0.0f);
        EXPECT_GT(box.bottom - box.top, 100.0f) << file;
    }
    for (const char* file : {"data/products_a3d/apple/apple.a3d", "data/products_a3d/pear/pear.a3d"})
        EXPECT_TRUE(kolta::fw::a3d::load_animation_shared(file, 0)) << file;
    auto mask = ImageLib::LoadPng("data/vegetations/masks/tulip.png");
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->width, 4);
    EXPECT_EQ(mask->Row(0)[1] >> 24, 249u);
    EXPECT_EQ(mask->Row(3)[2] >> 24, 250u);

    // Planted, the tulip stands its configured height tall and its node is in its crown.
    set_farm_animation_loader(load);
    Farm farm(&game, sample_location);
    game.farm = &farm;
    auto tulip = std::make_shared<Vegetation>();
    tulip->init_kind("tulip", sample_location);
    tulip->create_functions();
    ASSERT_TRUE(farm.plant_vegetation(tulip));
    ASSERT_TRUE(tulip->current_animation());
    EXPECT_NEAR(tulip->a3d_anim_dimensions().y * tulip->zoom(), 110.0f, 0.01f);
    EXPECT_LT(tulip->object_position("node_01").y, -50.0f) << "above the foot, screen y upwards";
    set_farm_animation_loader({});
}

}  // namespace

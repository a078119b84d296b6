// A plant of the sample farm "location_1", headless: it grows products while it grows
// thirsty, gives them up to clicks and is watered from the inventory with a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
#include "verdane/vegetation/hydro_vegetation_function.h"
#include "verdane/vegetation/vegetation.h"
#include "properties/fw_property_holder.h"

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

// The special plants' files: each animation a loader finds, the effects' names in the
// language database, and the sprinkler's script.
TEST_F(SamplePlantTest, TheSpecialPlantsHaveTheirAnimationsEffectsAndScript) {
    for (const char* file :
         {"data/vegetations_a3d/rainlily/rainlily.a3d", "data/vegetations_a3d/rainlily/capacity_1.a3d",
          "data/vegetations_a3d/rainlily/capacity_1_bg.a3d", "data/vegetations_a3d/rainlily/capacity_1_fg.a3d",
          "data/vegetations_a3d/rainlily/capacity_1_pa.a3d", "data/vegetations_a3d/snapweed/snapweed.a3d",
          "data/vegetations_a3d/snapweed/snapweed_eat_stad_1.a3d", "data/vegetations_a3d/snapweed/snapweed_return.a3d",
          "data/vegetations_a3d/snapweed/snapweed_catch.a3d", "data/vegetations_a3d/fern/fern.a3d",
          "data/vegetations_a3d/honeysuckle/honeysuckle.a3d", "data/vegetations_a3d/sprinkler/sprinkler_spray.a3d",
          "data/think_a3d/think.a3d", "data/effects/vegetation/defence_take.a3d",
          "data/effects/vegetation/hydro_veg_near_lose.a3d", "data/effects/vegetation/without_water_take.a3d"})
        EXPECT_TRUE(kolta::fw::a3d::load_animation_shared(file, 0)) << file;
    std::ifstream script("scripts/sprinkle.lua");
    ASSERT_TRUE(script);

    // The language database the game reads names each effect's take and lose animation.
    // A copy of it: a database is written back when it is let go, and the game's own data
    // must stay as it is.
    std::filesystem::copy_file(std::string(KOLTA_TEST_DATA_DIR) + "/../../data/xml/en/properties_en.xml",
                               "properties_en.xml", std::filesystem::copy_options::overwrite_existing);
    register_database(kolta::fw::lang_property_manager_id, "properties_en.xml");
    for (const char* effect : {"defence", "hydro_veg_near", "without_water"}) {
        kolta::fw::FwPropertyHolder holder(std::string("root/vegetation/effects/") + effect,
                                           kolta::fw::lang_property_manager_id);
        EXPECT_EQ(holder.value("on_effect_take_anim_name", ""), std::string(effect) + "_take");
        EXPECT_EQ(holder.value("on_effect_lose_anim_name", ""), std::string(effect) + "_lose");
    }

    // Each kind builds its behaviours from the sample's keys.
    Farm farm(&game, sample_location);
    game.farm = &farm;
    for (const char* kind : {"rainlily", "snapweed", "fern", "honeysuckle"}) {
        auto plant = std::make_shared<Vegetation>();
        plant->init_kind(kind, sample_location);
        plant->create_functions();
        EXPECT_FALSE(plant->behaviours().empty()) << kind;
    }
}

// A headless day on the sample farm: rain fills the rain lily, which waters the thirsty
// daisy beside it, and the snapweed lures a beetle, catches it and eats it.
TEST_F(SamplePlantTest, ADayOfRainAndABeetleForTheSpecialPlants) {
    game.parts.real_bugs = true;
    Farm farm(&game, sample_location);
    game.farm = &farm;
    farm.bug_arriver().set_no_bugs(1);
    farm.start_day();
    std::vector<std::shared_ptr<Vegetation>> planted;
    for (const char* kind : {"rainlily", "daisy", "snapweed"}) {
        auto plant = std::make_shared<Vegetation>();
        plant->init_kind(kind, sample_location);
        plant->create_functions();
        ASSERT_TRUE(farm.plant_vegetation(plant)) << kind;
        planted.push_back(plant);
    }
    auto& lily = *planted[0];
    auto& daisy = *planted[1];
    auto& snapweed = *planted[2];
    // A frame as the game screen runs it, the field control advancing what the plants
    // show; the player keeps the lily and the snapweed watered, the daisy is left to the lily.
    auto frame = [&] {
        for (auto* kept : {&lily, &snapweed})
            if (kept->is_hungry()) kept->pour(0, false);
        farm.update_rain(0.1f);
        farm.update(0.1f);
        for (const auto& plant : planted) plant->update_renderable(0.1f);
    };
    auto* hydro = [&]() -> HydroVegetationFunction* {
        for (const auto& b : lily.behaviours())
            if (auto* h = dynamic_cast<HydroVegetationFunction*>(b.get())) return h;
        return nullptr;
    }();
    ASSERT_TRUE(hydro);
    ASSERT_EQ(hydro->storages().size(), 1u);

    // Dry until the daisy is thirsty; the lily's storage stays empty.
    for (int i = 0; i < 600 && !daisy.is_hungry(); ++i) frame();
    ASSERT_TRUE(daisy.is_hungry());
    EXPECT_EQ(hydro->storages()[0].water, 0);

    // Then rain: a unit a second into the lily, which it hands to the daisy.
    farm.set_weather(2);
    farm.update_weather(nullptr);
    for (int i = 0; i < 400 && daisy.is_hungry(); ++i) frame();
    EXPECT_FALSE(daisy.is_hungry()) << "the lily watered its neighbour";
    ASSERT_TRUE(farm.is_raining());
    // With none thirsty, what the rain brings stays in the lily.
    for (int i = 0; i < 30 && farm.is_raining(); ++i) frame();
    EXPECT_GT(hydro->storages()[0].water, 0);
    EXPECT_FALSE(lily.is_dead());
    EXPECT_FALSE(snapweed.is_dead());

    // A beetle near the snapweed is lured to it, caught by a head when it bites and eaten.
    const PointI bed = snapweed.ridge()->center_position();
    auto beetle = farm.add_bug("beetle", {bed.x + 30, bed.y + 90});
    ASSERT_TRUE(beetle);
    bool lured = false;
    for (int i = 0; i < 600 && !beetle->caught(); ++i) {
        frame();
        lured = lured || beetle->request_priority() == 5;
    }
    EXPECT_TRUE(lured) << "the snapweed's lure of 5 reached the beetle";
    ASSERT_TRUE(beetle->caught());
    EXPECT_TRUE(std::find(farm.bugs().begin(), farm.bugs().end(), beetle) == farm.bugs().end());
    for (int i = 0; i < 100 && beetle->alive(); ++i) frame();
    EXPECT_FALSE(beetle->alive()) << "eaten";
}

}  // namespace

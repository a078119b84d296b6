// A plant of the sample farm "location_1", headless: it grows products while it grows
// thirsty, gives them up to clicks and is watered from the inventory with a click.
#include <gtest/gtest.h>

#include <algorithm>

#include "kolta/crt_rand.h"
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
        std::string error;
        ASSERT_TRUE(write_sample_location(".", error)) << error;
        register_database(kolta::fw::common_property_manager_id, "xml/farm_properties.xml");
        register_database("bugs", "xml/bugs.xml");
        register_database(sample_location, "xml/locations/location_1.xml");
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
    for (const auto& product : grown) EXPECT_TRUE(product->item_name() == "apple" || product->item_name() == "pear");
    const PointI at = ridge->center_position();
    EXPECT_EQ(tulip->cursor_at(at, *ridge, game), 2);
    EXPECT_TRUE(tulip->on_click(at, *ridge, game));
    EXPECT_FALSE(tulip->product_nodes().has_products());
    EXPECT_EQ(host.events.back(), "product_gathered " + grown.back()->item_name());
    EXPECT_EQ(farm.inventory_manager().kind_count("product"), static_cast<int>(grown.size()));

    game.add_item(std::make_shared<Water>());
    const PointI bed{ridge->position().x + 5, ridge->position().y + 5};
    EXPECT_EQ(tulip->cursor_at(bed, *ridge, game), 5);
    EXPECT_TRUE(tulip->on_click(bed, *ridge, game));
    EXPECT_FALSE(tulip->is_hungry());
    tulip->update(0.1f);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "poured 1"), host.events.end());
}

}  // namespace

// The sample farm's shop, bought from as a player would on location_1: the tank's next
// level, the ridge for sale and a unit of water on the field; the pictures the item card
// shows of what is on offer.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image_files/image_lib.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/startup/startup_data.h"
#include "verdane/shop/buy_ridges_screen.h"
#include "verdane/shop/change_capacity_shop_item.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/sample_buildings.h"
#include "verdane/shop/shop_item_registry.h"
#include "verdane/shop/shop_services.h"
#include "verdane/shop/storages.h"

namespace {

using namespace kolta::verdane;
using farm_fakes::FakeGame;

class SamplePurchasesTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        // Hit tests draw the picture under the cursor through the software fillers.
        Fw::InitTriangleFillers();
        use_sample_farm();
        std::string error;
        ASSERT_TRUE(write_startup_data(".", error)) << error;  // the items file with the ridge price
        set_shop_animation_source([](const std::string& path) {
            return kolta::fw::a3d::load_animation_shared(path, 0);
        });
        set_shop_statistics(&statistics.statistics);
        farm = std::make_unique<Farm>(&game, sample_location);
        game.farm = farm.get();
        game.set_current_location(sample_location);
    }
    void TearDown() override {
        game.farm = nullptr;
        farm.reset();
        set_farm_animation_loader(nullptr);
        set_shop_statistics(nullptr);
        set_shop_animation_source(nullptr);
        FarmDataTest::TearDown();
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
    farm_fakes::RecordingStatistics statistics;
};

TEST_F(SamplePurchasesTest, ATankLevelTheRidgeForSaleAndWaterOnTheField) {
    ShopItemRegistry registry(&game);
    game.money_ = 200;

    // The tank's second level, offered once its mark is set.
    auto tank_item = registry.find("water_storage");
    ASSERT_TRUE(tank_item);
    EXPECT_TRUE(tank_item->is_locked());
    game.set_mark("water_storage_2");
    tank_item = registry.find("water_storage");
    EXPECT_FALSE(tank_item->is_locked());
    const int tank_price = tank_item->price();
    EXPECT_EQ(tank_price, 40);
    const int capacity = farm->water_capacity();
    tank_item->buy();
    EXPECT_EQ(farm->water_storage().level(), 2);
    EXPECT_EQ(farm->water_capacity(), capacity + 15);
    EXPECT_EQ(game.money_, 160);
    EXPECT_EQ(statistics.lines().back(), "change_capacity_buy&name=location_1_water_storage_2");

    // The ridge for sale, bought by a click on it. The sample's ridges take their picture
    // from the farm's ridge decoration; a plain 96 x 60 one stands in for it here.
    set_farm_animation_loader([](const std::string& name) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        if (name != "data/game/farms/a3d/location_1/decoration/ridge/ridge_0.a3d") return nullptr;
        auto animation = std::make_shared<kolta::fw::a3d::Animation>();
        animation->objects.push_back(a3d_test::quad_object("ridge", 0, -60, 96, 0));
        animation->set_texture("ridge.png", a3d_test::solid_image(4, 4, 0xFF806040u));
        return animation;
    });
    game.set_mark("shop_ridges");
    auto ridges = std::dynamic_pointer_cast<RidgesShopItem>(registry.find("ridges"));
    ASSERT_TRUE(ridges);
    ASSERT_EQ(farm->not_installed_ridges().size(), 6u);
    const auto ridge = farm->not_installed_ridges().front();
    const std::size_t installed = farm->ridges().size();
    // The sample's price of 60, unless an earlier test of the process read the items file
    // first (it is read once).
    int price = -1;
    for (const auto& entry : ridges->entries())
        if (entry->ridge == ridge) price = entry->price;
    ASSERT_GE(price, 0);
    BuyRidgesScreen screen(ridges.get());
    const PointI middle{ridge->position().x + 48, ridge->position().y + 30};
    screen.on_mouse_move(middle.x, middle.y);
    screen.on_select_press();
    EXPECT_TRUE(ridge->is_installed());
    EXPECT_EQ(farm->ridges().size(), installed + 1);
    EXPECT_EQ(farm->not_installed_ridges().size(), 5u) << "the other ridges for sale stay";
    EXPECT_EQ(game.money_, 160 - price);
    EXPECT_EQ(screen.pops_requested(), 1);

    // A unit of water on the field, at the tank's water price.
    const int water = farm->water_storage().water_count();
    const int water_price = farm->water_storage().water_price();
    EXPECT_GT(water_price, 0);
    farm->water_storage().buy_water_in_field();
    EXPECT_EQ(farm->water_storage().water_count(), water + 1);
    EXPECT_EQ(game.money_, 160 - price - water_price);
}

// The card over the items panel shows the picture of the item in focus in a small frame
// whose place for it is 48 pixels square: every picture of the shop fills that place.
TEST_F(SamplePurchasesTest, EveryPictureOfTheShopFillsTheCardsPicturePlace) {
    const std::filesystem::path folder = std::filesystem::path("data") / "shop_items" / sample_location;
    int pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".png") continue;
        SCOPED_TRACE(file.path().string());
        const auto picture = ImageLib::LoadPng(file.path().string());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, kShopItemPictureSize);
        EXPECT_EQ(picture->height, kShopItemPictureSize);
        ++pictures;
    }
    // The tank's three levels, the barn's five, the well's three, the ridge for sale, the
    // fountain's three, the framed beds' two and the beehive's nine.
    EXPECT_EQ(pictures, 26);
}

}  // namespace

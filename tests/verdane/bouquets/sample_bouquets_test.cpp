// The sample farm's bouquets and decorations, played headless on location_1: a bouquet of
// an apple, a pear and a wing is filled and sold, and the fountain's first level is bought
// from the shop.
#include <filesystem>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_loader.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/decoration.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/items/items.h"
#include "verdane/shop/shop_item.h"
#include "verdane/shop/shop_item_registry.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace farm_fakes;

class SampleBouquetsTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_sample_farm();
        set_shop_statistics(&stats.statistics);
    }
    void TearDown() override {
        set_shop_statistics(nullptr);
        FarmDataTest::TearDown();
    }
    RecordingStatistics stats;
};

TEST_F(SampleBouquetsTest, TheSampleWritesTheBouquetAndDecorationFiles) {
    for (const char* file : {"data/bouquets_shop/bouquets_a3d/bouquet.a3d", "data/bouquets_shop/bouquets_a3d/PRICE_TEXT.PNG",
                             "data/bouquets_shop/stopwatch/stopwatch.a3d", "data/bouquets_shop/location_1/storadge_1.png",
                             "data/bouquets_shop/location_1/storadge_1_mask.png",
                             "data/game/farms/a3d/location_1/decoration/fountain/fountain_3.a3d",
                             "data/shop_items/location_1/fountain_1.png",
                             "data/game/farms/a3d/location_1/decoration/ridge/ridge_1.a3d",
                             "data/shop_items/location_1/ridge_1.png", "data/interface/money/location_1.png",
                             "data/sounds/decorations/location_1/on_buy_fountain.wav",
                             "data/sounds/decorations/location_1/on_buy_ridge.wav"})
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(SampleBouquetsTest, ABouquetIsFilledAndSoldAndAFountainLevelBought) {
    using namespace kolta::verdane;
    FakeGame game;
    Farm farm(&game, sample_location);
    game.farm = &farm;
    game.set_current_location(sample_location);
    game.set_mark("shop_dropped_bug_items");

    auto bouquet = std::make_shared<Bouquet>("buqet_1", "root/bouquets_screen/bouquet_points", &farm);
    for (const char* name : {"apple", "pear"})
        bouquet->add_place(std::make_shared<ProductBouquetItem>(std::make_shared<Product>(name, sample_location)));
    farm.add_bouquet(bouquet);
    bouquet->layout();
    bouquet->set_bug_items_count(1);
    ASSERT_EQ(bouquet->n_places(), 3);
    EXPECT_EQ(bouquet->place_position(1), (PointI{70, 60})) << "the sample's second place";
    EXPECT_FALSE(bouquet->can_be_salled());

    for (int j = 0; j < 2; ++j)
        bouquet->put_item(std::make_shared<ProductBouquetItem>(
                              std::make_shared<Product>(bouquet->request(j).inventory_item_name(), sample_location)),
                          j);
    auto wing = std::make_shared<DroppedBugBouquetItem>(std::make_shared<DroppedBugItem>("wing", sample_location));
    ASSERT_EQ(wing->bonuses().size(), 2u);
    bouquet->put_item(wing, 2);
    ASSERT_TRUE(bouquet->can_be_salled());

    // 8 + 10 through the common factor, then the wing's fifth and its experience.
    const int plain = static_cast<int>(CommonParam::instance().bouquet_price_k() * 18.0f + 0.5f);
    const int price = static_cast<int>(1.2f * static_cast<float>(plain) + 0.5f);
    EXPECT_EQ(farm.sell_bouquet(*bouquet, false), price);
    EXPECT_EQ(game.money(), price);
    EXPECT_EQ(game.hero_exp(), static_cast<int>(0.1f * static_cast<float>(price) + 0.5f) + 1);

    auto item = game.shop_items().find("fountain");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->has_offer());
    EXPECT_EQ(item->kind(), "fountain_1");
    EXPECT_EQ(item->price(), 60);
    item->buy();
    EXPECT_EQ(farm.decoration_level("fountain"), 1);
    EXPECT_EQ(game.money(), price - 60);
    EXPECT_FLOAT_EQ(farm.bonuses()->life_veg_per_add, 0.1f);
    ASSERT_FALSE(stats.lines().empty());
    EXPECT_NE(stats.lines().back().find("decoration_buy&name=location_1_fountain_1"), std::string::npos);
}

// Every ridge wears the ridge decoration: clicked on its picture, its plant at its centre,
// and a new look once the decoration's next level is bought.
TEST_F(SampleBouquetsTest, RidgesWearTheRidgeDecorationAndChangeWithItsLevel) {
    using namespace kolta::verdane;
    Fw::InitTriangleFillers();
    // Textures come with the game's image loading, which a unit test has not: each
    // animation gets a plain one in place of its picture.
    set_farm_animation_loader([](const std::string& file) {
        auto animation = kolta::fw::a3d::load_animation_shared(file, 0);
        if (animation)
            for (const auto& object : animation->objects)
                animation->set_texture(object->material.diffuse_map.name, a3d_test::solid_image(4, 4, 0xFF806040u));
        return animation;
    });
    FakeGame game;
    Farm farm(&game, sample_location);
    game.farm = &farm;
    game.set_current_location(sample_location);
    ASSERT_FALSE(farm.ridges().empty());
    Ridge& ridge = *farm.ridges().front();
    ridge.load_animation();
    ASSERT_TRUE(ridge.render() && ridge.render()->animation());
    const auto bare = ridge.render()->animation();
    const PointI corner = ridge.position();
    EXPECT_EQ(ridge.center_position(), (PointI{corner.x + 48, corner.y + 30}));
    EXPECT_TRUE(ridge.contains({corner.x + 48, corner.y + 30}));
    EXPECT_TRUE(ridge.contains({corner.x + 93, corner.y + 57}));
    EXPECT_FALSE(ridge.contains({corner.x + 96, corner.y + 30}));

    auto item = game.shop_items().find("ridge");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind(), "ridge_1");
    EXPECT_EQ(item->price(), 150);
    game.add_money(150);
    item->buy();
    EXPECT_EQ(farm.decoration_level("ridge"), 1);
    EXPECT_FLOAT_EQ(farm.bonuses()->hungry_multipler, 0.15f) << "framed beds keep their water";
    ridge.update(0.1f);
    ASSERT_TRUE(ridge.render()->animation());
    const auto framed = ridge.render()->animation();
    EXPECT_NE(framed, bare);
    ASSERT_TRUE(item->has_offer());
    EXPECT_EQ(item->kind(), "ridge_2");
    EXPECT_EQ(item->price(), 300);
    game.add_money(300);
    item->buy();
    EXPECT_EQ(farm.decoration_level("ridge"), 2);
    EXPECT_FALSE(item->has_offer()) << "the last level";
    EXPECT_FLOAT_EQ(farm.bonuses()->hungry_multipler, 0.3f);
    ridge.update(0.1f);
    ASSERT_TRUE(ridge.render()->animation());
    EXPECT_NE(ridge.render()->animation(), framed);
    set_farm_animation_loader({});
}

}  // namespace

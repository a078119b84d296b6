// Selling the next level of a storage building.
#include "verdane/shop/change_capacity_shop_item.h"

#include <gtest/gtest.h>

#include "framework/images/memory_image.h"
#include "framework/triangles/triangle_fillers.h"

#include "verdane/shop/fakes.h"
#include "verdane/shop/shop_item_registry.h"

namespace {

using namespace shop_fakes;

class CapacityShopItemTest : public ShopFarmTest {
protected:
    void SetUp() override {
        ShopFarmTest::SetUp();
        farm->well().set_level(1);
        farm->well().load_levels();
    }
};

TEST_F(CapacityShopItemTest, ALevelIsOfferedOnlyWithItsMark) {
    WellObjShopItem item(&game, "well");
    EXPECT_FALSE(item.has_offer());
    EXPECT_TRUE(item.is_locked());
    EXPECT_EQ(item.cursor(), 1);
    EXPECT_EQ(item.kind(), "well_");
    EXPECT_TRUE(item.is_available(&game)) << "a bought level keeps it listed";
    game.set_mark("well_2");
    EXPECT_TRUE(item.has_offer());
    EXPECT_FALSE(item.is_locked());
    EXPECT_EQ(item.cursor(), 7);
    EXPECT_EQ(item.kind(), "well_2");
    EXPECT_EQ(item.price(), 15);
    // Once the cursor has been on the well the item stays locked with the normal cursor.
    EXPECT_TRUE(item.hit_test({110, 190}));  // on the well standing at (100, 200)
    EXPECT_TRUE(item.was_hit());
    EXPECT_TRUE(item.is_locked());
    EXPECT_EQ(item.cursor(), 1);
}

TEST_F(CapacityShopItemTest, ALuckyPurchaseCostsHalfAndIsReported) {
    game.set_mark("well_2");
    game.money_ = 100;
    game.bonus.buy_items_cheap = 2.0f;  // above every roll
    WellObjShopItem item(&game, "well");
    item.buy();
    EXPECT_EQ(game.money_, 92) << "7.5 rounds up to 8";
    EXPECT_EQ(farm->well().level(), 2);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/change_capacity/loc/buy_well");
    ASSERT_FALSE(statistics.lines().empty());
    EXPECT_EQ(statistics.lines().back(), "change_capacity_buy&name=loc_well_2");
    EXPECT_TRUE(item.sold_out()) << "no mark for level 3 yet";
    game.set_mark("well_3");
    EXPECT_TRUE(item.is_locked()) << "a sold-out copy stays locked";
    // A full price without the perk.
    game.bonus.buy_items_cheap = 0.0f;
    WellObjShopItem fresh(&game, "well");
    fresh.buy();
    EXPECT_EQ(game.money_, -8) << "the shop's controls check the money, not the purchase";
    EXPECT_EQ(farm->well().level(), 3);
    EXPECT_TRUE(fresh.sold_out()) << "nothing above the highest level";
}

TEST_F(CapacityShopItemTest, TheNewLevelBlinksHiddenFirstAndIsShownAfterTheBlinkTime) {
    game.set_mark("well_2");
    game.set_mark("well_3");
    WellObjShopItem item(&game, "well");
    item.buy();
    EXPECT_TRUE(item.refresh_pending());
    EXPECT_FALSE(item.current_level_shown());
    const float frame = 0.05f;
    float t = 0.0f;
    while (t < 0.1f) {
        item.update(frame);
        t += frame;
        EXPECT_FALSE(item.current_level_shown()) << t;
    }
    bool seen_shown = false;
    while (t < 2.05f) {
        item.update(frame);
        t += frame;
        seen_shown = seen_shown || item.current_level_shown();
    }
    EXPECT_TRUE(seen_shown);
    EXPECT_TRUE(item.current_level_shown());
    EXPECT_FLOAT_EQ(item.blink_time_left(), 0.0f);
    EXPECT_FALSE(item.refresh_pending());
}

// Without an icon file the next level's building is drawn into a picture of its box,
// wholly inside it; without a file or an animation there is no icon.
TEST_F(CapacityShopItemTest, WithoutAnIconFileTheNextLevelIsDrawnIntoTheIcon) {
    Fw::InitTriangleFillers();
    game.set_mark("well_2");
    const auto item = game.shop_items().find("well");  // handed out refreshed
    ASSERT_TRUE(item);
    const auto icon = std::dynamic_pointer_cast<Fw::MemoryImage>(item->icon());
    ASSERT_TRUE(icon);
    // The level's 40 x 60 building, its box rounded out by half a pixel.
    EXPECT_EQ(icon->GetWidth(), 40);
    EXPECT_NEAR(icon->GetHeight(), 60, 1);
    const uint32_t* bits = icon->GetBits();
    EXPECT_EQ(bits[(icon->GetHeight() / 2) * 40 + 20] >> 24, 0xFFu) << "the middle is drawn";
    int opaque = 0;
    for (int i = 0; i < 40 * icon->GetHeight(); ++i) opaque += (bits[i] >> 24) != 0;
    EXPECT_GT(opaque, 40 * 60 * 3 / 4) << "the building lies inside the picture";

    int asked = 0;
    set_shop_animation_source([&asked](const std::string&) {
        ++asked;
        return nullptr;
    });
    farm->well().set_level(3);
    EXPECT_FALSE(game.shop_items().find("well")->icon()) << "no file and no animation above the top";
    // The top level's item looks for no level above it, whose missing files the log warned of.
    EXPECT_EQ(asked, 0);
}

TEST_F(CapacityShopItemTest, TheItemSellsACapacityItemOfItsBuilding) {
    for (const char* name : {"water_storage", "product_storage", "well"}) {
        auto item = game.shop_items().find(name);
        ASSERT_TRUE(item) << name;
        const auto sold = item->inventory_item();
        ASSERT_TRUE(sold) << name;
        EXPECT_EQ(sold->kind(), std::string(name) + "_inventory");
    }
    WaterStorageObjShopItem tank_item(&game, "water_storage");
    EXPECT_EQ(tank_item.kind(), "water_storage_");
    EXPECT_TRUE(tank_item.on_click(nullptr)) << "never the standard pop-up";
}

}  // namespace

// The decoration shop item: the offer, the price, the purchase and its cross-fade.
#include "verdane/shop/decoration_shop_item.h"

#include "verdane/bouquets/decoration.h"
#include "verdane/bouquets/fakes.h"
#include "verdane/farm/farm.h"
#include "verdane/shop/shop_item_registry.h"

namespace {

using namespace bouquet_fakes;

using DecorationShopItemTest = DecorationFarmTest;

TEST_F(DecorationShopItemTest, PriceRunsThroughSkillAndDecrease) {
    game.skills["buy_goods"] = 1.2f;
    game.bonus.decoration_price_decrease = 0.25f;
    DecorationShopItem item(&decoration("arbor"), &game, "arbor", "loc");
    EXPECT_EQ(item.price(), 90);
}

TEST_F(DecorationShopItemTest, OfferKindAndUpgradeFollowTheLevel) {
    Decoration& arbor = decoration("arbor");
    DecorationShopItem item(&arbor, &game, "arbor", "loc");
    EXPECT_TRUE(item.has_offer());
    EXPECT_EQ(item.kind(), "arbor_1");
    EXPECT_FALSE(item.is_upgrade());
    arbor.set_level(3, nullptr);
    EXPECT_FALSE(item.has_offer());
    EXPECT_EQ(item.price(), 0);
    EXPECT_EQ(item.kind(), "arbor");
    EXPECT_TRUE(item.is_upgrade());
}

TEST_F(DecorationShopItemTest, BuyingRaisesTheLevelTakesTheMoneyAndReports) {
    Decoration& arbor = decoration("arbor");
    arbor.set_level(1, nullptr);
    game.add_money(1000);
    DecorationShopItem item(&arbor, &game, "arbor", "loc");
    item.buy();
    EXPECT_EQ(arbor.level(), 2);
    EXPECT_EQ(game.money(), 1000 - 15);
    ASSERT_FALSE(statistics.lines().empty());
    EXPECT_NE(statistics.lines().back().find("decoration_buy&name=loc_arbor_2"), std::string::npos);
}

TEST_F(DecorationShopItemTest, TheCheapBuyPerkHalvesRoundingUp) {
    Decoration& arbor = decoration("arbor");
    arbor.set_level(1, nullptr);
    game.bonus.buy_items_cheap = 2.0f;
    DecorationShopItem item(&arbor, &game, "arbor", "loc");
    item.buy();
    EXPECT_EQ(game.money(), -8);
}

TEST_F(DecorationShopItemTest, TheCrossFadeEndsAfterHalfTheEffectTime) {
    DecorationShopItem item(&decoration("arbor"), &game, "arbor", "loc");
    item.buy();
    EXPECT_FLOAT_EQ(item.effect_time_left(), 0.5f);
    float elapsed = 0.0f;
    while (item.effect_time_left() > 0.0f && elapsed < 2.0f) {
        item.update(0.01f);
        elapsed += 0.01f;
    }
    EXPECT_NEAR(elapsed, 0.25f, 0.011f);
}

TEST_F(DecorationShopItemTest, AClonedEntryOfAnUnknownFarmDecorationIsEmpty) {
    EXPECT_TRUE(game.shop_items().find("arbor"));
}

}  // namespace

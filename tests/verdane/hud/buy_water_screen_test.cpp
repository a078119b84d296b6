// The water purchase: one unit, buy-all limited by room and money, the cheap-buy perk's
// half price rounded half up, the statistics events, and a full tank that takes no more.
#include "verdane/hud/buy_water_screen.h"

#include <gtest/gtest.h>

#include "verdane/hud/tank_farm_fixture.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/string_button.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::BuyWaterScreen;

// The price of one unit is the test's.
class PricedScreen : public BuyWaterScreen {
public:
    PricedScreen(FakeGame& game, int price) : BuyWaterScreen(game), price_(price) {}
    int unit_price() const override { return price_; }

private:
    int price_;
};

class BuyWaterScreenTest : public TankFarmTest {
protected:
    void SetUp() override {
        TankFarmTest::SetUp();
        kolta::verdane::set_shop_statistics(&posted.statistics);
    }
    void TearDown() override {
        kolta::verdane::set_shop_statistics(nullptr);
        TankFarmTest::TearDown();
    }
    int water() { return farm->inventory_manager().items_count(Water()); }
    void fill(int units) {
        for (int i = 0; i < units; ++i) farm->inventory_manager().add(std::make_shared<Water>());
    }

    RecordingStatistics posted;
};

TEST_F(BuyWaterScreenTest, BuyAllTakesTheSmallerOfRoomAndMoney) {
    ASSERT_EQ(farm->water_capacity(), 10);
    const struct {
        int held, money, bought, money_left;
    } cases[] = {{5, 15, 3, 0}, {8, 50, 2, 40}, {0, 4, 0, 4}};
    for (const auto& c : cases) {
        farm->inventory_manager().remove(Water(), 100);
        fill(c.held);
        game.money_ = c.money;
        PricedScreen screen(game, 5);
        screen.buy_all();
        EXPECT_EQ(water(), c.held + c.bought) << c.held << " " << c.money;
        EXPECT_EQ(game.money_, c.money_left) << c.held << " " << c.money;
        EXPECT_TRUE(screen.closing());
    }
    EXPECT_EQ(posted.lines().back(), "buy_water&to=buy_all");
}

TEST_F(BuyWaterScreenTest, TheCheapBuyPerkHalvesThePriceRoundingHalfUp) {
    game.bonus.buy_items_cheap = 2.0f;  // always lucky
    game.money_ = 100;
    {
        PricedScreen screen(game, 5);
        screen.buy();
        EXPECT_EQ(game.money_, 97) << "2.5 costs 3";
    }
    game.money_ = 100;
    fill(7 - water());
    PricedScreen screen(game, 5);
    screen.buy_all();
    EXPECT_EQ(water(), 10);
    EXPECT_EQ(game.money_, 92) << "7.5 costs 8";
}

TEST_F(BuyWaterScreenTest, OneUnitOrTheNoMoneyAnswer) {
    game.money_ = 5;
    PricedScreen screen(game, 5);
    EXPECT_TRUE(screen.buy_all_button().is_enabled()) << "money for exactly one unit";
    screen.buy();
    EXPECT_EQ(water(), 1);
    EXPECT_EQ(game.money_, 0);
    EXPECT_TRUE(screen.needs_refresh());
    screen.on_calculate();
    EXPECT_FALSE(screen.needs_refresh());
    EXPECT_FALSE(screen.buy_all_button().is_enabled());
    screen.buy();
    EXPECT_EQ(water(), 1);
    EXPECT_EQ(game.money_, 0);
    const std::vector<std::string> expected{"buy_water", "buy_water&to=buy", "buy_water&to=no_money"};
    EXPECT_EQ(posted.lines(), expected);
}

// The amount paid rises from above the tank's count and its Buy button, which stand over the
// tank in the farm shop, so that it passes over neither; without the count placed, from the
// tank's centre.
TEST_F(BuyWaterScreenTest, TheMoneyPaidRisesClearOfTheTanksCountAndButton) {
    game.money_ = 100;
    WaterStorageObj& tank = farm->water_storage();
    {
        PricedScreen screen(game, 5);
        screen.buy();
        EXPECT_EQ(game.money_change_from, tank.center()) << "no count placed";
    }
    ASSERT_TRUE(tank.count_control());
    kolta::fw::Control shop;
    shop.add_child(*tank.count_control());
    tank.count_control()->set_position({24, 556});
    tank.count_control()->set_dimensions({180, 40});
    // Hidden under the water window, as it is while the window is up.
    tank.count_control()->set_visible(false);
    PricedScreen screen(game, 5);
    screen.buy();
    EXPECT_EQ(game.money_, 90);
    EXPECT_EQ(game.money_change_from.x, 24 + 90) << "over the count's middle";
    EXPECT_LT(game.money_change_from.y + 12, 556) << "above the count and its button";
    tank.count_control()->detach();
}

TEST_F(BuyWaterScreenTest, AFullTankTakesNoMoreAndCloses) {
    fill(9);
    game.money_ = 100;
    PricedScreen screen(game, 5);
    EXPECT_FALSE(screen.closing());
    screen.buy();
    screen.buy();
    EXPECT_EQ(water(), 10) << "the second press met a full tank";
    EXPECT_EQ(game.money_, 95);
    screen.on_calculate();
    EXPECT_TRUE(screen.closing()) << "the last free unit ends the dialog at the next frame";
    PricedScreen opened_full(game, 5);
    EXPECT_TRUE(opened_full.closing());
}

}  // namespace

// The sale pop-up of a planted ridge: the upgrade price (trade skill and difficulty,
// rounded half up) and the button's look beside the money, the upgrade paying exactly the
// price and turning the plant into its next kind, the refusal for too little money, the
// plants without an upgrade or that cannot be sold, the sale through the shop's
// operation, and the ways out.
#include "verdane/screens/between_days/sell_vegetation_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/screens/fakes.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::Farm;
using kolta::verdane::Ridge;
using kolta::verdane::SellVegetationScreen;
using kolta::verdane::Vegetation;

const char* const kCommon = R"(<root>
  <vegetations>
    <daisy price_buy="5" price_sell="3" upgrade_to_vegetation="tulip" upgrade_price="21" upgrade_time_min="100"
           upgrade_time_max="100"/>
    <tulip price_buy="20" price_sell="12"/>
    <stone price_buy="5" upgrade_to_vegetation="tulip" upgrade_price="10" upgrade_time_min="100"
           upgrade_time_max="100" can_sell="false"/>
    <fixed price_buy="5" upgrade_to_vegetation="tulip" upgrade_price="10" can_buy_upgrade="false"/>
  </vegetations>
  <difficult><dif_0_casual buy_price="2"/></difficult>
  <sell_vegetation_screen position="312; 214" dimensions="400; 300">
    <sell position="340; 470" dimensions="80; 30"/>
    <upgrade position="476; 470" dimensions="80; 30"/>
    <upgrade_no_money position="476; 470" dimensions="80; 30"/>
    <cancel position="612; 470" dimensions="80; 30"/>
  </sell_vegetation_screen>
  <common><blinking_not_enjoy_money blink_count="3" blink_delay="0.1"/></common>
</root>)";

const char* const kTexts = R"(<root><shop_screen_farm><sell_item_price text="Sell %price% %money%"/>
  <upgrade_item_price text="Upgrade %price% %money%"/></shop_screen_farm>
  <item_names daisy="Daisy" tulip="Tulip"/>
  <loc><money text="coins"/></loc></root>)";

class Below : public kolta::verdane::VDBasicScreen {
public:
    explicit Below(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/below", "shop_screen_farm") {}
};

class NoMoneyListener : public kolta::verdane::GameEventsListener {
public:
    void on_no_money(const kolta::verdane::PointI& p) override { points.push_back(p); }
    std::vector<kolta::verdane::PointI> points;
};

class SellVegetationScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(kCommon, "<root/>", kTexts);
        add_database("loc", "<root/>");
        game().set_current_location("loc");
        game().feedback().add_listener(&no_money);
        farm = std::make_unique<Farm>(&game(), "loc");
        game().farm = farm.get();
        ridge = std::make_shared<Ridge>(kolta::verdane::PointI{300, 400}, kolta::verdane::SizeI{40, 40}, nullptr, "",
                                        farm.get());
        system().push(std::make_shared<Below>(&system()));
        frame();
    }
    void TearDown() override {
        system().clear();
        screen.reset();
        game().feedback().remove_listener(&no_money);
        game().farm = nullptr;
        ridge.reset();
        farm.reset();
    }
    void plant(const char* kind) {
        auto grown = std::make_shared<Vegetation>(kind);
        grown->init_kind(kind, "loc");
        grown->create_functions();
        game().add_item(grown);
        ridge->set_vegetation(grown);
        grown->set_ridge(ridge.get(), "loc");
    }
    void open(int sell_price = 7) {
        screen = std::make_shared<SellVegetationScreen>(host(), game(), ridge, sell_price,
                                                        kolta::math::Point2<int>{300, 400});
        screen->set_on_sell([this] { ++sales; });
        system().push_over(screen);
        run(0.3f);
        ASSERT_EQ(top_name(), "sell_vegetation_screen");
    }
    static std::wstring text(kolta::verdane::StaticTextSpotPropFarm& control) {
        return control.text_spot().spot()->get_text();
    }

    NoMoneyListener no_money;
    std::unique_ptr<Farm> farm;
    std::shared_ptr<Ridge> ridge;
    std::shared_ptr<SellVegetationScreen> screen;
    int sales = 0;
};

TEST_F(SellVegetationScreenTest, TheUpgradePriceIsTheTradeSkillAndDifficultyTimesThePlantsPriceRoundedHalfUp) {
    struct Row {
        float skill;
        bool doubled;
        int price;
    };
    plant("daisy");
    for (const Row row : {Row{1.0f, false, 21}, Row{0.5f, false, 11}, Row{0.25f, false, 5}, Row{1.0f, true, 42},
                          Row{0.25f, true, 11}}) {
        game().skills["buy_goods"] = row.skill;
        kolta::verdane::DifficultSettings settings;
        std::optional<kolta::verdane::CurrentDifficult> current;
        if (row.doubled) current.emplace(settings);
        SellVegetationScreen window(host(), game(), ridge, 7, {0, 0});
        EXPECT_EQ(window.upgrade_price(), row.price) << row.skill << (row.doubled ? " doubled" : "");
    }
}

TEST_F(SellVegetationScreenTest, TheUpgradeButtonsLookFollowsTheMoneyAgainstThePrice) {
    struct Row {
        int money;
        const char* look;
    };
    plant("daisy");
    for (const Row row : {Row{20, "upgrade_no_money"}, Row{21, "upgrade_no_money"}, Row{22, "upgrade"}}) {
        game().money_ = row.money;
        SellVegetationScreen window(host(), game(), ridge, 7, {0, 0});
        ASSERT_NE(window.upgrade_button(), nullptr);
        EXPECT_EQ(window.upgrade_look(), row.look) << row.money;
    }
}

TEST_F(SellVegetationScreenTest, MoneyEqualToThePriceWearsTheNoMoneyLookYetUpgradesAndTakesAllTheMoney) {
    plant("daisy");
    game().add_money(21);
    open();
    EXPECT_EQ(text(screen->price_text()), L"Sell 7 coins");
    EXPECT_EQ(text(screen->upgrade_price_text()), L"Upgrade 21 coins");
    EXPECT_EQ(screen->name_text().text_spot().get_text_path(), "root/item_names/@daisy");
    EXPECT_EQ(screen->upgrade_look(), "upgrade_no_money");
    const auto kept = ridge->vegetation();
    screen->upgrade_button()->on_click();
    EXPECT_EQ(game().money(), 0);
    ASSERT_EQ(ridge->vegetation(), kept) << "the same plant, turned into its next kind";
    EXPECT_EQ(kept->name(), "tulip");
    EXPECT_TRUE(kept->previous_form()) << "the change from the daisy's look starts";
    EXPECT_TRUE(no_money.points.empty());
    EXPECT_EQ(sales, 0);
    EXPECT_TRUE(screen->closing());
    screen->upgrade_button()->on_click();
    EXPECT_EQ(game().money(), 0) << "a second press after the close started pays nothing";
    run(0.4f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
}

// The upgrade's price line names what the plant grows into.
TEST_F(SellVegetationScreenTest, TheUpgradeSaysWhatThePlantGrowsInto) {
    use_layout(kCommon, "<root/>",
               R"(<root><shop_screen_farm><sell_item_price text="Sell %price% %money%"/>)"
               R"(<upgrade_item_price text="Upgrade to %vegetation%: %price% %money%"/></shop_screen_farm>)"
               R"(<item_names daisy="Daisy" tulip="Tulip"/><loc><money text="coins"/></loc></root>)");
    add_database("loc", "<root/>");
    plant("daisy");
    game().add_money(50);
    open();
    EXPECT_EQ(text(screen->upgrade_price_text()), L"Upgrade to Tulip: 21 coins");
}

TEST_F(SellVegetationScreenTest, TooLittleMoneyGivesTheFeedbackBlinksThePriceRedAndTheWindowStays) {
    plant("daisy");
    game().add_money(20);
    open();
    screen->on_upgrade();
    ASSERT_EQ(no_money.points.size(), 1u);
    const auto at = screen->upgrade_button()->get_absolute_position();
    const auto size = screen->upgrade_button()->get_dimensions();
    EXPECT_EQ(no_money.points[0], (kolta::verdane::PointI{at.x + size.width / 2, at.y + size.height / 2}));
    int blinks = 0;
    bool shown = true;
    bool red_seen = false;
    for (int i = 0; i < 150; ++i) {
        frame();
        if (shown && !screen->blink().is_shown()) ++blinks;
        shown = screen->blink().is_shown();
        if (!shown && screen->upgrade_price_text().text_spot().spot()->get_color() == Fw::Color(255, 0, 0, 255))
            red_seen = true;
    }
    EXPECT_EQ(blinks, 3);
    EXPECT_TRUE(red_seen);
    EXPECT_EQ(game().money(), 20);
    EXPECT_EQ(ridge->vegetation()->name(), "daisy");
    EXPECT_EQ(top_name(), "sell_vegetation_screen");
}

TEST_F(SellVegetationScreenTest, WhatThePlantOffersDecidesTheButtonsAndTexts) {
    struct Row {
        const char* kind;
        bool upgrade;
        bool sale;
    };
    game().add_money(100);
    for (const Row row : {Row{"daisy", true, true}, Row{"tulip", false, true}, Row{"stone", true, false},
                          Row{"fixed", false, true}}) {
        plant(row.kind);
        SellVegetationScreen window(host(), game(), ridge, 7, {0, 0});
        EXPECT_EQ(window.upgrade_button() != nullptr, row.upgrade) << row.kind;
        EXPECT_EQ(window.upgrade_price_text().is_visible(), row.upgrade) << row.kind;
        EXPECT_EQ(window.upgrade_price() != 0, row.upgrade) << row.kind;
        EXPECT_EQ(window.sell_button().is_visible(), row.sale) << row.kind;
        EXPECT_EQ(window.price_text().is_visible(), row.sale) << row.kind;
        EXPECT_TRUE(window.cancel_button().is_visible()) << row.kind;
    }
}

TEST_F(SellVegetationScreenTest, SellRunsTheShopsOperationOnceAndCloses) {
    plant("daisy");
    open();
    screen->sell_button().on_click();
    screen->sell_button().on_click();
    EXPECT_EQ(sales, 1);
    EXPECT_TRUE(screen->closing());
    run(0.4f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
}

TEST_F(SellVegetationScreenTest, WithoutASaleOperationSellOnlyCloses) {
    plant("daisy");
    screen = std::make_shared<SellVegetationScreen>(host(), game(), ridge, 7, kolta::math::Point2<int>{0, 0});
    system().push_over(screen);
    run(0.3f);
    screen->on_sell();
    EXPECT_TRUE(screen->closing());
    EXPECT_TRUE(ridge->vegetation());
}

TEST_F(SellVegetationScreenTest, TheAcceptKeyDoesNothingTheCancelKeyCloses) {
    plant("daisy");
    game().add_money(100);
    open();
    key(13);
    run(0.3f);
    EXPECT_FALSE(screen->closing());
    EXPECT_EQ(top_name(), "sell_vegetation_screen");
    EXPECT_EQ(game().money(), 100);
    EXPECT_EQ(sales, 0);
    key(27);
    frame();
    EXPECT_TRUE(screen->closing());
    run(0.4f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    EXPECT_EQ(ridge->vegetation()->name(), "daisy");
}

}  // namespace

// The seedling shop over the farm shop: the price (trade skill and difficulty, rounded
// half up), the purchase at exactly the price, the cheap-buy perk charging half while the
// check keeps the full price, the refusal for too little money (three red blinks of the
// price, the window stays), a purchase with no ridge waiting, the entries' looks, a second
// click buying, the product slots, and the ways out.
#include "verdane/screens/between_days/buy_vegetation_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/controls/scrollable_panel.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/screens/fakes.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::BuyVegetationScreen;
using kolta::verdane::Farm;
using kolta::verdane::Ridge;

const char* const kCommon = R"(<root>
  <vegetations><rose price_buy="15" products_for_buy="a; b; c"/><lily price_buy="4" products_for_buy="x"/></vegetations>
  <difficult><dif_0_casual buy_price="2"/></difficult>
  <vegetaion_buy_screen>
    <buy_button position="100; 600" dimensions="80; 30"/>
    <buy_button_not_enjoy_money position="100; 600" dimensions="80; 30"/>
    <cancel_button position="300; 600" dimensions="80; 30"/>
    <buy_buttons_panel position="10; 10" dimensions="200; 300" y_offset="5"><buttons>
      <back dimensions="100; 20"/><back_no_money dimensions="100; 20"/>
      <back_selected dimensions="100; 20"/><back_selected_no_money dimensions="100; 20"/>
    </buttons></buy_buttons_panel>
  </vegetaion_buy_screen>
  <common><blinking_not_enjoy_money blink_count="3" blink_delay="0.1"/></common>
</root>)";

const char* const kTexts = R"(<root><shop_screen_farm>
  <buy_veg_buy text="Price %price% %money%" short_text="Price %price% %money%, you have %have%"/></shop_screen_farm>
  <loc><money text="coins"/></loc></root>)";

class Below : public kolta::verdane::VDBasicScreen {
public:
    explicit Below(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/below", "shop_screen_farm") {}
};

class BuyVegetationScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(kCommon, "<root/>", kTexts);
        add_database("loc", "<root/>");
        game().set_current_location("loc");
        farm = std::make_unique<Farm>(&game(), "loc");
        game().farm = farm.get();
        ridge = std::make_shared<Ridge>(kolta::verdane::PointI{300, 400}, kolta::verdane::SizeI{40, 40}, nullptr, "",
                                        farm.get());
        game().set_planting_ridge(ridge);
        system().push(std::make_shared<Below>(&system()));
        frame();
    }
    void TearDown() override {
        system().clear();
        screen.reset();
        game().farm = nullptr;
        ridge.reset();
        farm.reset();
    }
    void offer(std::initializer_list<const char*> kinds) {
        for (const char* kind : kinds) farm->buy_vegetation_set().push_back(kind);
    }
    void open() {
        screen = std::make_shared<BuyVegetationScreen>(host(), game(), kolta::math::Point2<int>{300, 400});
        system().push_over(screen);
        run(0.3f);
        ASSERT_EQ(top_name(), "vegetaion_buy_screen");
    }
    int plants_held() {
        const kolta::verdane::Vegetation probe("rose");
        return game().inventory_manager(probe).items_count(probe);
    }
    std::wstring price_line() { return screen->price_text().text_spot().spot()->get_text(); }

    std::unique_ptr<Farm> farm;
    std::shared_ptr<Ridge> ridge;
    std::shared_ptr<BuyVegetationScreen> screen;
};

TEST_F(BuyVegetationScreenTest, ThePriceIsTheBuyPriceTimesTheTradeSkillAndTheDifficultyRoundedHalfUp) {
    struct Row {
        float skill;
        bool doubled;
        int price;
    };
    offer({"rose"});
    for (const Row row : {Row{1.0f, false, 15}, Row{1.1f, false, 17}, Row{1.0f, true, 30}, Row{0.9f, true, 27},
                          Row{1.5f, false, 23}}) {
        game().skills["buy_goods"] = row.skill;
        kolta::verdane::DifficultSettings settings;
        std::optional<kolta::verdane::CurrentDifficult> current;
        if (row.doubled) current.emplace(settings);
        BuyVegetationScreen window(host(), game(), {0, 0});
        EXPECT_EQ(window.price(0), row.price) << row.skill << (row.doubled ? " doubled" : "");
    }
}

TEST_F(BuyVegetationScreenTest, MoneyEqualToThePricePlantsTheKindOnTheRidgeAndCloses) {
    offer({"rose", "lily"});
    game().add_money(15);
    open();
    EXPECT_EQ(screen->selected(), 0) << "the first kind is selected when the window opens";
    EXPECT_EQ(price_line(), L"Price 15 coins");
    EXPECT_FALSE(screen->no_money_look());
    EXPECT_TRUE(screen->buy_button().is_enabled());
    screen->on_buy();
    EXPECT_EQ(game().money(), 0);
    ASSERT_TRUE(ridge->vegetation());
    EXPECT_EQ(ridge->vegetation()->name(), "rose");
    EXPECT_EQ(plants_held(), 1);
    EXPECT_FALSE(game().planting_ridge());
    EXPECT_TRUE(game().have_mark("first_vegetation"));
    run(0.4f);
    EXPECT_EQ(top_name(), "shop_screen_farm") << "the window shrank away and popped";
    EXPECT_EQ(posted(), (std::vector<std::string>{"buy_vegetation&buy=rose"}));
}

TEST_F(BuyVegetationScreenTest, TheCheapBuyPerkChargesHalfRoundedUpWhileTheCheckKeepsTheFullPrice) {
    offer({"rose"});
    game().bonus.buy_items_cheap = 1.0f;
    game().add_money(14);
    open();
    screen->on_buy();
    EXPECT_EQ(game().money(), 14) << "14 is below the full price 15";
    EXPECT_FALSE(ridge->vegetation());
    game().add_money(1);
    screen->on_buy();
    EXPECT_EQ(game().money(), 15 - 8);
    EXPECT_TRUE(ridge->vegetation());
}

TEST_F(BuyVegetationScreenTest, TooLittleMoneyBlinksThePriceThreeTimesAndTheWindowStays) {
    offer({"rose", "lily"});
    game().add_money(10);
    open();
    EXPECT_TRUE(screen->no_money_look());
    EXPECT_EQ(screen->entry_look(0), "back_selected_no_money");
    EXPECT_EQ(screen->entry_look(1), "back");
    EXPECT_EQ(price_line(), L"Price 15 coins, you have 10") << "the red entry says why";
    screen->on_buy();
    EXPECT_EQ(posted(), (std::vector<std::string>{"buy_vegetation&buy=no_money"}));
    int blinks = 0;
    bool shown = true;
    bool red_seen = false;
    for (int i = 0; i < 150; ++i) {
        frame();
        if (shown && !screen->blink().is_shown()) ++blinks;
        shown = screen->blink().is_shown();
        if (!shown && screen->price_text().text_spot().spot()->get_color() == Fw::Color(255, 0, 0, 255))
            red_seen = true;
    }
    EXPECT_EQ(blinks, 3);
    EXPECT_TRUE(red_seen);
    EXPECT_EQ(top_name(), "vegetaion_buy_screen");
    EXPECT_EQ(game().money(), 10);
    EXPECT_FALSE(ridge->vegetation());
    EXPECT_EQ(plants_held(), 0);
    EXPECT_TRUE(game().planting_ridge());
}

TEST_F(BuyVegetationScreenTest, WithNoRidgeWaitingNothingIsBoughtOrChargedAndTheWindowCloses) {
    offer({"rose"});
    game().add_money(40);
    open();
    game().set_planting_ridge(nullptr);
    ridge.reset();
    screen->on_buy();
    EXPECT_EQ(game().money(), 40);
    EXPECT_EQ(plants_held(), 0);
    EXPECT_TRUE(screen->closing());
    run(0.4f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
}

// More kinds than the panel's height holds: the entries scroll in the panel laid out at
// "buy_buttons_panel", with its vertical bar; a short list shows no bar.
TEST_F(BuyVegetationScreenTest, ALongListScrollsInItsPanel) {
    // Each entry 100 x 20, as its back picture.
    std::string common = kCommon;
    for (const char* look : {"back", "back_no_money", "back_selected", "back_selected_no_money"}) {
        const std::string plain = std::string("<") + look + " dimensions=\"100; 20\"/>";
        common.replace(common.find(plain), plain.size(),
                       std::string("<") + look + "><back normal_image=\"entry\"/></" + look + ">");
    }
    use_layout(common, "<root/>", kTexts);
    add_database("loc", "<root/>");
    resources.images["entry"] = a3d_test::solid_image(100, 20, 0xFF808080u);
    offer({"rose", "lily"});
    open();
    auto& panel = screen->entries_panel();
    EXPECT_EQ(panel.get_position().x, 10);
    EXPECT_EQ(panel.get_dimensions().height, 300);
    EXPECT_FALSE(panel.is_bar_visible(kolta::fw::ScrollablePanel::vertical));
    system().clear();
    screen.reset();
    for (int i = 0; i < 10; ++i) offer({"rose", "lily"});
    system().push(std::make_shared<Below>(&system()));
    open();
    auto& long_panel = screen->entries_panel();
    kolta::fw::Control* content = long_panel.get_content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->get_dimensions().height, 22 * 25 - 5) << "22 entries of 20 with 5 between";
    EXPECT_TRUE(long_panel.is_bar_visible(kolta::fw::ScrollablePanel::vertical));
    const int top = screen->entry_button(21)->get_absolute_position().y;
    long_panel.scroll(0, -3, true);
    EXPECT_LT(screen->entry_button(21)->get_absolute_position().y, top) << "the list moves up";
}

TEST_F(BuyVegetationScreenTest, ASecondClickOnTheSelectedEntryBuysItAnotherOnlySelects) {
    offer({"rose", "lily"});
    game().add_money(100);
    open();
    EXPECT_EQ(screen->entry_button(0)->get_position().y, 0);
    EXPECT_EQ(screen->entry_button(1)->get_position().y, screen->entry_button(0)->get_dimensions().height + 5)
        << "stacked with the panel's offset 5";
    EXPECT_EQ(screen->product_slots(), 3u);
    screen->on_select(1);
    frame();
    EXPECT_EQ(screen->selected(), 1);
    EXPECT_EQ(screen->entry_look(0), "back");
    EXPECT_EQ(screen->entry_look(1), "back_selected");
    EXPECT_EQ(screen->product_slots(), 1u);
    EXPECT_EQ(price_line(), L"Price 4 coins");
    EXPECT_EQ(screen->name_text().text_spot().get_text_path(), "root/item_names/@lily");
    EXPECT_EQ(screen->description_text().text_spot().get_text_path(), "root/vegetation/lily/@description");
    EXPECT_FALSE(ridge->vegetation());
    screen->on_select(1);
    ASSERT_TRUE(ridge->vegetation());
    EXPECT_EQ(ridge->vegetation()->name(), "lily");
    EXPECT_EQ(game().money(), 96);
}

TEST_F(BuyVegetationScreenTest, AnEmptyOfferDisablesBuyingAndEscapeCancels) {
    open();
    EXPECT_EQ(screen->entry_count(), 0);
    EXPECT_EQ(screen->selected(), -1);
    EXPECT_FALSE(screen->buy_button().is_enabled());
    EXPECT_EQ(price_line(), L"");
    screen->on_buy();
    EXPECT_FALSE(screen->closing());
    key(27);
    frame();
    EXPECT_TRUE(screen->closing());
    EXPECT_FALSE(game().planting_ridge());
    run(0.4f);
    EXPECT_EQ(top_name(), "shop_screen_farm");
    EXPECT_EQ(posted(), (std::vector<std::string>{"buy_vegetation&buy=none"}));
}

TEST_F(BuyVegetationScreenTest, ATutorialDialogOnTheWindowSwallowsCancelAndBuy) {
    offer({"rose"});
    game().add_money(100);
    open();
    fake_host().tutorials.dialog = true;
    screen->on_cancel();
    screen->on_buy();
    EXPECT_FALSE(screen->closing());
    EXPECT_TRUE(game().planting_ridge()) << "a swallowed cancel leaves the ridge chosen";
    EXPECT_EQ(game().money(), 100);
    fake_host().tutorials.dialog = false;
    screen->on_cancel();
    EXPECT_TRUE(screen->closing());
}

}  // namespace

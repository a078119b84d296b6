// The global shop's window and its buy dialog: the price line in red and green by what the
// player holds, the placeholders of locations past the fifth left as they are, a game
// other than the adventure that buys nothing, and the window that lets its dialog go
// when it is on top again.
#include "verdane/screens/between_days/global_shop_screens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "verdane/screens/fakes.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::GlobalShopBuyItemScreen;
using kolta::verdane::GlobalShopItem;
using kolta::verdane::GlobalShopScreen;

constexpr const char* kShop = R"(<root><game><global_shop_items items_names="boots">
  <boots price_count="3">
    <prices><price.1 money_location="location_1" price_value="100"/>
            <price.2 money_location="location_2" price_value="50"/>
            <price.3 money_location="location_7" price_value="5"/></prices>
  </boots>
</global_shop_items></game></root>)";

constexpr const char* kTexts = R"(<root>
  <global_shop><price mask="[%have%%delimiter%%need% %money_type%]" delimiter="/" label="Price: %price%"/></global_shop>
  <location_1><money text="coins"/></location_1><location_2><money text="shells"/></location_2>
  <hint><can_buy_only_adventure_mode_text text="Adventure only"/></hint>
</root>)";

class GlobalShopScreensTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root/>", "<root/>", kTexts);
        add_database(kolta::verdane::global_shop_manager_id, kShop);
        item = std::make_shared<GlobalShopItem>("root/game/global_shop_items", "boots", &game());
    }
    void TearDown() override { system().clear(); }
    std::shared_ptr<GlobalShopItem> item;
};

TEST_F(GlobalShopScreensTest, ThePriceShowsWhatIsShortInRedAndWhatIsPaidInGreen) {
    game().add_money_at(120, "location_1");
    game().add_money_at(20, "location_2");
    game().add_money_at(5, "location_7");
    EXPECT_EQ(GlobalShopBuyItemScreen::price_text(game(), *item),
              L"Price: [#color=(FF00FF00)100#color=() coins]"
              L"[#color=(FFFF0000)20#color=()#color=(FFFF0000)/#color=()#color=(FFFF0000)50#color=() shells]"
              L"[#color=(FF00FF00)5#color=() %location_7%]");
}

TEST_F(GlobalShopScreensTest, OutsideTheAdventureNothingIsBought) {
    game().add_money_at(500, "location_1");
    game().add_money_at(500, "location_2");
    game().add_money_at(500, "location_7");
    auto dialog = std::make_shared<GlobalShopBuyItemScreen>(host(), game(), item);
    system().push(dialog);
    frame();
    EXPECT_FALSE(dialog->buy_button().is_enabled());
    ASSERT_NE(dialog->adventure_only_text(), nullptr);
    EXPECT_TRUE(dialog->ok_button().is_visible() == false);
    dialog->on_buy();
    EXPECT_FALSE(item->is_bought());
    EXPECT_EQ(game().money_at("location_1"), 500);
}

TEST_F(GlobalShopScreensTest, AnOwnedItemShowsOnlyOk) {
    game().add_money_at(500, "location_1");
    game().add_money_at(500, "location_2");
    game().add_money_at(500, "location_7");
    ASSERT_TRUE(item->buy());
    auto dialog = std::make_shared<GlobalShopBuyItemScreen>(host(), game(), item);
    EXPECT_TRUE(dialog->ok_button().is_visible());
    EXPECT_FALSE(dialog->buy_button().is_visible());
    EXPECT_FALSE(dialog->cancel_button().is_visible());
    EXPECT_FALSE(dialog->price().is_visible());
}

TEST_F(GlobalShopScreensTest, TheWindowLetsItsDialogGoWhenOnTopAgain) {
    auto shop = std::make_shared<GlobalShopScreen>(host(), game());
    system().push(shop);
    frame();
    shop->open_buy_item_screen(item);
    frame();
    ASSERT_NE(shop->buy_item_screen(), nullptr);
    EXPECT_EQ(top_name(), "global_shop_buy_item_screen");
    key(27);
    frames(3);
    EXPECT_EQ(top_name(), "global_shop_screen");
    EXPECT_EQ(shop->buy_item_screen(), nullptr);
}

}  // namespace

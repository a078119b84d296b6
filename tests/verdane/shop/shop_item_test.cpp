// The order in which the shop drives its items, the priced item's panel and the registry.
#include "verdane/shop/shop_item.h"

#include <gtest/gtest.h>

#include "verdane/shop/fakes.h"
#include "verdane/shop/price_shop_item.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_item_registry.h"

namespace {

using namespace shop_fakes;

class ShopItemListTest : public ::testing::Test {
protected:
    ShopItemList::Finder finder_of(std::vector<std::shared_ptr<ScriptedItem>>& items) {
        return [&items](const std::string& name) -> std::shared_ptr<ShopItem> {
            for (const auto& item : items)
                if (item->kind_word == name) return item;
            return nullptr;
        };
    }

    FakeGame game;
    RecordingShopControl control;
    ShopItemList list{control, game};
    std::vector<std::string> log;
};

TEST_F(ShopItemListTest, TheEarlierOfTwoHitItemsIsHoveredAndLeavingEveryItemRestoresTheCursor) {
    std::vector<std::shared_ptr<ScriptedItem>> items{std::make_shared<ScriptedItem>("a", &log),
                                                     std::make_shared<ScriptedItem>("b", &log)};
    list.fill({"a", "unknown", "b"}, finder_of(items));
    ASSERT_EQ(list.items().size(), 2u) << "unknown names are skipped";
    items[0]->hit = items[1]->hit = true;
    list.mouse_move({5, 5});
    EXPECT_EQ(list.hovered(), items[0].get());
    EXPECT_TRUE(items[0]->is_hovered());
    EXPECT_FALSE(items[1]->is_hovered());
    EXPECT_EQ(control.cursors.back(), 7);
    items[0]->hit = items[1]->hit = false;
    list.mouse_move({500, 500});
    EXPECT_EQ(list.hovered(), nullptr);
    EXPECT_EQ(log.back(), "a:leave");
    EXPECT_EQ(control.cursors.back(), 1);
}

TEST_F(ShopItemListTest, ALockedItemOpensNothingAndIsAskedNothingAfterTheLock) {
    std::vector<std::shared_ptr<ScriptedItem>> items{std::make_shared<ScriptedItem>("a", &log)};
    list.fill({"a"}, finder_of(items));
    items[0]->hit = true;
    items[0]->locked = true;
    log.clear();
    list.left_press({1, 1});
    EXPECT_TRUE(control.popups.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"a:on_click", "a:is_locked"}));
    // An item that handles its own click is not asked whether it is locked.
    items[0]->handles_click = true;
    log.clear();
    list.left_press({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"a:on_click"}));
}

TEST_F(ShopItemListTest, BuyingIsEnabledFromMoneyEqualToThePrice) {
    std::vector<std::shared_ptr<ScriptedItem>> items{std::make_shared<ScriptedItem>("a")};
    list.fill({"a"}, finder_of(items));
    items[0]->hit = true;
    struct Case {
        int money;
        bool enabled;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
        game.money_ = c.money;
        list.left_press({1, 1});
        ASSERT_FALSE(control.popups.empty());
        EXPECT_EQ(control.popups.back().second.buy_enabled, c.enabled) << c.money;
        EXPECT_EQ(control.popups.back().second.from, (PointI{1, 1}));
    }
    // Without icon and preview no pop-up is shown.
    items[0]->preview = false;
    const auto shown = control.popups.size();
    list.left_press({1, 1});
    EXPECT_EQ(control.popups.size(), shown);
}

TEST_F(ShopItemListTest, OnlyTheExactKindRidgeIsTheRidgesItem) {
    for (const char* kind : {"ridges", "ridge_2", "Ridge"}) {
        std::vector<std::shared_ptr<ScriptedItem>> items{std::make_shared<ScriptedItem>(kind)};
        list.fill({kind}, finder_of(items));
        EXPECT_EQ(list.ridges_item(), nullptr) << kind;
    }
    std::vector<std::shared_ptr<ScriptedItem>> items{std::make_shared<ScriptedItem>("ridge")};
    list.fill({"ridge"}, finder_of(items));
    EXPECT_EQ(list.ridges_item(), items[0].get());
}

class PricedItem : public PriceShopItem {
public:
    using PriceShopItem::PriceShopItem;
    int depth_key() const override { return 0; }
    void draw(Fw::Graphics&) override {}
    const std::wstring& title() override { return text; }
    int price() override { return 10; }
    std::shared_ptr<Fw::Image> icon() override { return nullptr; }
    const std::wstring& description() override { return text; }
    bool is_locked() override { return false; }
    std::string kind() override { return "priced"; }
    std::shared_ptr<ShopItem> clone() const override { return std::make_shared<PricedItem>(game(), name()); }
    int cursor() override { return 7; }
    std::wstring text;
};

TEST(PriceShopItem, UpdatesOnlyWhenTheMoneyChanged) {
    FakeGame game;
    game.money_ = 40;
    PricedItem item(&game, "tank", "1");
    EXPECT_EQ(item.name(), "tank_1");
    EXPECT_FALSE(item.update(0.1f));
    game.money_ = 5;
    EXPECT_TRUE(item.update(0.1f));
    EXPECT_EQ(item.seen_money(), 5);
    EXPECT_FALSE(item.update(0.1f));
    EXPECT_EQ(item.panel_image_name("buy", "cant"), "cant");
    game.money_ = 10;
    EXPECT_EQ(item.panel_image_name("buy", "cant"), "buy");
}

TEST(ShopItemRegistry, EveryFindIsAnIndependentRefreshedCopy) {
    FakeGame game;
    ShopItemRegistry& registry = game.shop_items();
    for (const char* name : {"water_storage", "product_storage", "well", "ridges"})
        EXPECT_TRUE(registry.contains(name)) << name;
    auto first = registry.find("ridges");
    auto second = registry.find("ridges");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    first->hover();
    EXPECT_FALSE(second->is_hovered());
    EXPECT_FALSE(registry.find("ridges")->is_hovered());
    EXPECT_EQ(first->kind(), "ridge");
    // The game's registry answers the catalogue's look-ups.
    EXPECT_TRUE(std::dynamic_pointer_cast<RidgesShopItem>(find_shop_item("ridges")));
}

TEST(ShopItemRegistry, UnknownAndEmptyNamesGiveNothing) {
    FakeGame game;
    ShopItemRegistry& registry = game.shop_items();
    EXPECT_FALSE(registry.find("x"));
    EXPECT_FALSE(find_shop_item("x"));
    registry.set("statue", nullptr);
    EXPECT_FALSE(registry.find("statue")) << "an empty prototype is an unknown name";
    registry.set("statue", std::make_shared<ScriptedItem>("statue"));
    EXPECT_EQ(registry.find("statue")->kind(), "statue");
    registry.erase("statue");
    registry.erase("never");
    EXPECT_FALSE(registry.contains("statue"));
    EXPECT_EQ(registry.size(), 4u);
}

}  // namespace

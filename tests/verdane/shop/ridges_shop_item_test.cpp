// Buying ridges, choosing a ridge for planting and selling the plants on ridges.
#include "verdane/shop/ridges_shop_item.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "verdane/farm/ridge.h"
#include "verdane/shop/buy_ridges_screen.h"
#include "verdane/shop/fakes.h"
#include "verdane/shop/water_storage.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/shop_button_ctrl.h"
#include "verdane/widgets/string_button.h"

namespace {

using namespace shop_fakes;
using farm_fakes::FakePlant;

// An entry hit on a plain rectangle of 100 x 50 at its position.
struct RectEntry : RidgeShopEntry {
    bool contains(const PointI& p) const override {
        return position.x <= p.x && p.x < position.x + 100 && position.y <= p.y && p.y < position.y + 50;
    }
};

class RidgesShopItemTest : public ShopFarmTest {
protected:
    void SetUp() override {
        ShopFarmTest::SetUp();
        farm->ridges().clear();
        farm->not_installed_ridges().clear();
    }
    std::shared_ptr<Ridge> installed_ridge() {
        auto ridge = std::make_shared<Ridge>(farm.get());
        ridge->set_installed(true);
        farm->add_ridge(ridge);
        return ridge;
    }
    std::shared_ptr<Ridge> ridge_for_sale() {
        auto ridge = std::make_shared<Ridge>(farm.get());
        farm->not_installed_ridges().push_back(ridge);
        return ridge;
    }
    // The item's entries again, each hit on its rectangle at the given place.
    void place_entries(const std::vector<PointI>& places) {
        auto& entries = item.entries();
        ASSERT_EQ(entries.size(), places.size());
        auto place = places.begin();
        for (auto& entry : entries) {
            auto moved = std::make_shared<RectEntry>();
            static_cast<RidgeShopEntry&>(*moved) = *entry;
            moved->position = *place++;
            entry = moved;
        }
    }
    RidgeShopEntry& entry(int index) { return **std::next(item.entries().begin(), index); }

    RidgesShopItem item{&game};
    RecordingShopControl control;
};

TEST(RidgePrice, IsRoundedInDoublePrecision) {
    FakeGame game;
    EXPECT_EQ(ridge_price(&game, 75), 75);
    game.skills["buy_goods"] = 1.5f;
    EXPECT_EQ(ridge_price(&game, 25), 38) << "37.5 rounds up";
    EXPECT_EQ(ridge_price(&game, 0), 0);
}

// The seedling shop's price read from the kind's properties is the one a plant of the kind
// asks, with the trade skill: in a run without the common database, and with it for a kind
// with its own price, one without (the default), a price that is no whole number and an
// unknown kind.
class VegetationBuyPriceTest : public farm_fakes::FarmDataTest {
protected:
    int asked(const std::string& kind) {
        Vegetation plant;
        plant.init_kind(kind, "loc");
        return shop_buy_price(&game, plant.base_buy_price());
    }
    FakeGame game;
};

TEST_F(VegetationBuyPriceTest, IsThePriceAPlantOfTheKindAsks) {
    game.skills["buy_goods"] = 1.5f;
    EXPECT_EQ(vegetation_buy_price(&game, "daisy"), asked("daisy")) << "no common database";
    EXPECT_EQ(vegetation_buy_price(&game, "daisy"), 15);
    use_databases(R"(<root><vegetations><daisy price_buy="10"/><tulip price_buy="25"/><fern life="3"/>
        <odd price_buy="7.9"/></vegetations></root>)");
    const struct {
        const char* kind;
        int price;  // -1: only the same as the plant's
    } rows[] = {{"daisy", 15}, {"tulip", 38}, {"fern", 15}, {"odd", -1}, {"nothing", 15}};
    for (const auto& row : rows) {
        EXPECT_EQ(vegetation_buy_price(&game, row.kind), asked(row.kind)) << row.kind;
        if (row.price >= 0) {
            EXPECT_EQ(vegetation_buy_price(&game, row.kind), row.price) << row.kind;
        }
    }
}

TEST_F(RidgesShopItemTest, RidgesForSaleAreListedWithTheMarkOnly) {
    installed_ridge();
    ridge_for_sale();
    item.refresh();
    EXPECT_EQ(item.entries().size(), 1u);
    EXPECT_FALSE(item.has_offer());
    game.set_mark("shop_ridges");
    item.refresh();
    ASSERT_EQ(item.entries().size(), 2u);
    EXPECT_TRUE(item.entries().front()->owned);
    EXPECT_FALSE(item.entries().back()->owned);
    EXPECT_TRUE(item.has_offer());
    EXPECT_EQ(item.kind(), "ridge");
}

class BuyRidgesTest : public RidgesShopItemTest {
protected:
    void SetUp() override {
        RidgesShopItemTest::SetUp();
        game.set_mark("shop_ridges");
        installed_ridge();
        first = ridge_for_sale();
        second = ridge_for_sale();
        item.refresh();
        // The two ridges for sale overlap around (350, 120).
        place_entries({{0, 0}, {300, 100}, {320, 110}});
    }
    std::shared_ptr<Ridge> first;
    std::shared_ptr<Ridge> second;
    BuyRidgesScreen screen{&item};
};

// The screen has no layout: without a size of its own its control drew nothing and took no
// click, so that no ridge for sale could be bought in the game.
TEST(BuyRidgesScreenTest, ItsControlCoversTheScreen) {
    const auto kept = kolta::fw::screen_dimensions();
    kolta::fw::set_screen_dimensions(1024, 768);
    BuyRidgesScreen screen{nullptr};
    EXPECT_EQ(screen.control().get_dimensions().width, 1024);
    EXPECT_EQ(screen.control().get_dimensions().height, 768);
    kolta::fw::set_screen_dimensions(kept.width, kept.height);
}

TEST_F(BuyRidgesTest, AClickBuysTheFirstRidgeUnderItAndClosesOnce) {
    entry(1).price = entry(2).price = 50;
    game.money_ = 10;
    screen.on_mouse_move(350, 120);
    EXPECT_TRUE(entry(1).highlighted);
    EXPECT_TRUE(entry(2).highlighted);
    screen.on_select_press();
    EXPECT_EQ(game.money_, 0) << "a price above the money takes it to 0";
    EXPECT_TRUE(first->is_installed());
    EXPECT_FALSE(second->is_installed());
    EXPECT_EQ(farm->not_installed_ridges().size(), 1u);
    EXPECT_EQ(screen.pops_requested(), 1);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/ridge_install");
}

TEST_F(BuyRidgesTest, ALuckyRollHalvesThePriceAndAMissBuysNothing) {
    struct Case {
        float chance;
        int paid;
    };
    for (const Case& c : {Case{0.0f, 75}, Case{2.0f, 38}}) {
        entry(1).owned = entry(2).owned = false;
        entry(1).price = 75;
        game.money_ = 100;
        game.bonus.buy_items_cheap = c.chance;
        screen.on_mouse_move(310, 105);
        screen.on_select_press();
        EXPECT_EQ(game.money_, 100 - c.paid) << c.chance;
    }
    const int pops = screen.pops_requested();
    screen.on_mouse_move(900, 900);
    screen.on_select_press();
    EXPECT_EQ(screen.pops_requested(), pops);
    screen.on_escape();
    EXPECT_EQ(screen.pops_requested(), pops + 1);
}

TEST_F(RidgesShopItemTest, PanelsStandUnderTheRidgeTheyServeAndGlideToTheNext) {
    installed_ridge();
    installed_ridge();
    item.refresh();
    place_entries({{200, 300}, {500, 300}});
    item.attach(&control);
    ShopButtonCtrl* panel = item.buy_panel();
    ASSERT_TRUE(panel);
    const int half = panel->get_dimensions().width / 2;
    EXPECT_EQ(panel->get_position(), (PointI{200 - half, 320})) << "the first place is taken at once";
    EXPECT_FALSE(panel->fading());
    EXPECT_TRUE(item.hit_test({510, 310}));
    EXPECT_EQ(item.buy_target(), entry(1).ridge);
    EXPECT_EQ(panel->get_position(), (PointI{200 - half, 320})) << "a later place is reached after the fade-out";
    item.update(0.125f);
    EXPECT_EQ(panel->get_position(), (PointI{500 - half, 320}));
    item.update(0.125f);
    EXPECT_FALSE(panel->fading());
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
    EXPECT_EQ(item.hovered_entry(), &entry(1));
    EXPECT_EQ(item.cursor(), 1) << "nothing to plant on this farm";
    EXPECT_FALSE(panel->is_visible()) << "nothing to plant: the buy panel stays hidden";
    EXPECT_FALSE(item.hit_test({900, 900}));
}

// A plant bought for the buy panel's ridge (the seedling window planted it): the panel
// goes on to the next empty ridge at the next update, not staying under the plant.
TEST_F(RidgesShopItemTest, ThePlantBoughtForThePanelsRidgeSendsThePanelToTheNextEmptyRidge) {
    auto first = installed_ridge();
    auto second = installed_ridge();
    item.refresh();
    place_entries({{200, 300}, {500, 300}});
    item.attach(&control);
    ASSERT_EQ(item.buy_target(), first);
    first->set_vegetation(std::make_shared<FakePlant>("daisy"));
    item.update(0.01f);
    EXPECT_EQ(item.buy_target(), second);
    second->set_vegetation(std::make_shared<FakePlant>("tulip"));
    item.update(0.01f);
    ASSERT_TRUE(item.buy_panel());
    EXPECT_FALSE(item.buy_panel()->is_visible()) << "no empty ridge left";
}

// Neighbouring ridges stand closer than a plate is wide: the Plant plate of the empty
// ridge and the Sell plate of the planted one beside it never cover each other: the one
// placed second stands under the other.
TEST_F(RidgesShopItemTest, ThePlantAndSellPlatesOfNeighbouringRidgesDoNotOverlap) {
    game.set_mark("shop_vegetation");
    installed_ridge();
    auto planted = installed_ridge();
    planted->set_vegetation(std::make_shared<FakePlant>("daisy"));
    item.refresh();
    farm->enable_buy_vegetation("daisy");
    place_entries({{200, 100}, {344, 100}});
    item.attach(&control);
    ShopButtonCtrl* buy = item.buy_panel();
    ShopButtonCtrl* sell = item.sell_panel();
    ASSERT_TRUE(buy && sell);
    ASSERT_TRUE(buy->is_visible() && sell->is_visible());
    // The sample's plates are 182 pixels wide.
    buy->set_dimensions({182, 36});
    sell->set_dimensions({182, 36});
    for (const PointI& hovered : {PointI{205, 110}, PointI{350, 110}, PointI{205, 110}, PointI{350, 110}}) {
        ASSERT_TRUE(item.hit_test(hovered));
        for (int i = 0; i < 8; ++i) item.update(0.125f);
        const PointI b = buy->get_position(), s = sell->get_position();
        const bool across = b.x < s.x + 182 && s.x < b.x + 182;
        const bool along = b.y < s.y + 36 && s.y < b.y + 36;
        EXPECT_FALSE(across && along) << "Plant at " << b.x << "," << b.y << ", Sell at " << s.x << "," << s.y;
        if (hovered.x == 205) continue;  // the sale's plate has not yet moved to its width
        EXPECT_EQ(b.x, 200 - 91) << "each under its own ridge";
        EXPECT_EQ(s.x, 344 - 91);
    }
}

TEST_F(RidgesShopItemTest, ThePanelButtonsServeTheirRidgeAfterTheEntriesAreMadeAnew) {
    game.set_mark("shop_vegetation");
    auto empty = installed_ridge();
    auto planted = installed_ridge();
    planted->set_vegetation(std::make_shared<FakePlant>("daisy"));
    item.refresh();
    place_entries({{100, 100}, {300, 100}});
    item.attach(&control);
    ASSERT_TRUE(item.buy_button());
    ASSERT_TRUE(item.sell_panel());
    EXPECT_TRUE(item.sell_button_visible());
    const PointI at = item.sell_panel()->get_position();
    const auto size = item.sell_panel()->get_dimensions();
    EXPECT_EQ(item.sell_button_center_position(), (PointI{at.x + size.width / 2, at.y + size.height / 2}));
    // A refresh replaces every entry; the button finds the entry of its ridge at the click.
    item.refresh();
    item.buy_button()->on_click();
    EXPECT_EQ(game.planting_ridge(), empty);
    EXPECT_EQ(item.hovered_entry(), &entry(0));
}

TEST_F(RidgesShopItemTest, ThePlantsNameShowsAfterTheDelay) {
    auto ridge = installed_ridge();
    ridge->set_vegetation(std::make_shared<FakePlant>("daisy"));
    item.refresh();
    place_entries({{0, 0}});
    ASSERT_TRUE(item.hit_test({10, 10}));
    item.hover();
    EXPECT_TRUE(entry(0).highlighted);
    EXPECT_TRUE(item.tooltip_show_pending());
    item.update(0.4f);
    EXPECT_FALSE(item.tooltip_shown());
    item.update(0.2f);
    EXPECT_TRUE(item.tooltip_shown());
    EXPECT_EQ(item.tooltip_plant(), "daisy");
    item.unhover();
    EXPECT_TRUE(item.tooltip_hide_pending());
    item.update(0.6f);
    EXPECT_FALSE(item.tooltip_shown());
}

TEST_F(RidgesShopItemTest, ASaleIsPaidOnlyWhileThePlantAgreedOnIsOnItsRidge) {
    game.set_mark("shop_vegetation");
    std::function<void(Vegetation&)> confirm;
    int opened = 0;
    set_sell_vegetation_screen_factory(
        [&](Game&, const std::shared_ptr<Ridge>&, int, std::function<void(Vegetation&)> on_sell) {
            confirm = std::move(on_sell);
            ++opened;
            return std::shared_ptr<kolta::screens::Screen>();
        });
    auto ridge = installed_ridge();
    auto daisy = std::make_shared<FakePlant>("daisy");
    ridge->set_vegetation(daisy);
    item.refresh();
    place_entries({{0, 0}});
    ASSERT_TRUE(item.hit_test({10, 10}));
    EXPECT_EQ(item.cursor(), 8);
    EXPECT_TRUE(item.on_click(&control));
    ASSERT_EQ(opened, 1);
    // The plant was replaced before the player confirmed: nothing is paid or removed.
    auto tulip = std::make_shared<FakePlant>("tulip");
    ridge->set_vegetation(tulip);
    confirm(*daisy);
    EXPECT_EQ(ridge->vegetation(), tulip);
    EXPECT_NE(game.parts.sounds.empty() ? "" : game.parts.sounds.back(), "data/sounds/vegetation_sell");
    // A sale of the plant agreed on goes through.
    place_entries({{0, 0}});
    item.sell_action(entry(0));
    ASSERT_EQ(opened, 2);
    confirm(*tulip);
    EXPECT_FALSE(ridge->vegetation());
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/vegetation_sell");
    set_sell_vegetation_screen_factory(nullptr);
}

TEST_F(RidgesShopItemTest, WithoutTradingAPlantedRidgeOpensNothing) {
    int opened = 0;
    set_sell_vegetation_screen_factory([&](Game&, const std::shared_ptr<Ridge>&, int, std::function<void(Vegetation&)>) {
        ++opened;
        return std::shared_ptr<kolta::screens::Screen>();
    });
    installed_ridge()->set_vegetation(std::make_shared<FakePlant>("daisy"));
    item.refresh();
    place_entries({{0, 0}});
    ASSERT_TRUE(item.hit_test({10, 10}));
    EXPECT_EQ(item.cursor(), 1);
    item.on_click(&control);
    EXPECT_EQ(opened, 0);
    set_sell_vegetation_screen_factory(nullptr);
}

}  // namespace

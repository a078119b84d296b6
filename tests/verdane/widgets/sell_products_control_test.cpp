#include "verdane/widgets/sell_products_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "verdane/farm/fakes.h"
#include "verdane/game/items/items.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/widgets/fakes.h"

namespace {

using kolta::verdane::InventoryItem;
using kolta::verdane::Product;
using kolta::verdane::SellProductsControl;

// Ten product names, "p0" to "p9", whose sort indices run the other way.
std::string products_xml() {
    std::string xml = "<products>";
    for (int i = 0; i < 10; ++i)
        xml += "<p" + std::to_string(i) + " price='" + std::to_string(10 + i) + "' sort_index='" +
               std::to_string(9 - i) + "'/>";
    return xml + "</products>";
}

class SellPanel : public ::testing::Test {
protected:
    SellPanel()
        : scratch_("widgets_sell_products"),
          databases_(scratch_, "<root>" + products_xml() +
                                   "<shop_screen_farm><sell_products slots_count='9'/></shop_screen_farm></root>"),
          skins_(scratch_, "<root/>", "<root><shop_screen_farm><sell_prod price='%price% coins'/></shop_screen_farm></root>") {}

    void store(const std::string& name, int count) {
        for (int i = 0; i < count; ++i) game.inventory.add(std::make_shared<Product>(name, "loc"));
    }
    std::unique_ptr<SellProductsControl> make() {
        return std::make_unique<SellProductsControl>(
            &game, [this](const std::shared_ptr<InventoryItem>& item) { sold.push_back(item->name()); },
            resources_.manager());
    }
    static std::string shown(SellProductsControl& panel) {
        std::string out;
        for (const auto& slot : panel.slots())
            out += slot->products().empty() ? std::string("-") : slot->products().front()->name() + " ";
        return out;
    }

private:
    widgets_test::Resources resources_;
    gui_test::Scratch scratch_;
    gui_test::PropertyDatabases databases_;
    gui_test::Skins skins_;

protected:
    farm_fakes::FakeGame game;
    std::vector<std::string> sold;
};

TEST_F(SellPanel, TenNamesInNineSlotsPageAsNineAndOne) {
    for (int i = 0; i < 10; ++i) store("p" + std::to_string(i), 1 + i % 3);
    auto panel = make();
    ASSERT_EQ(panel->slots().size(), 9u);
    EXPECT_EQ(shown(*panel), "p9 p8 p7 p6 p5 p4 p3 p2 p1 ") << "by sort index";
    EXPECT_TRUE(panel->has_next_page());
    EXPECT_FALSE(panel->has_previous_page());
    EXPECT_TRUE(panel->slots()[8]->sell_button().is_visible());

    panel->next_page();
    panel->refresh();
    EXPECT_EQ(panel->first(), 9);
    EXPECT_EQ(shown(*panel), "p0 --------");
    EXPECT_TRUE(panel->has_previous_page());
    EXPECT_FALSE(panel->has_next_page());
    EXPECT_FALSE(panel->slots()[1]->sell_button().is_visible()) << "an empty slot hides its parts";
    EXPECT_FALSE(panel->slots()[1]->image_control().is_visible());

    panel->next_page();
    EXPECT_EQ(panel->first(), 9) << "no page past the last";

    // Selling the last item of the last page steps back a page.
    panel->slots()[0]->sell_one();
    EXPECT_EQ(panel->first(), 0);
    EXPECT_EQ(shown(*panel), "p9 p8 p7 p6 p5 p4 p3 p2 p1 ");
    EXPECT_FALSE(panel->has_next_page());
    EXPECT_FALSE(panel->has_previous_page());
    EXPECT_EQ(sold, std::vector<std::string>{"p0"});

    panel->previous_page();
    EXPECT_EQ(panel->first(), 0);
}

TEST_F(SellPanel, AnEmptyStorageNeverPagesBeforeTheFirstGroup) {
    auto panel = make();
    panel->refresh();
    panel->previous_page();
    EXPECT_EQ(panel->first(), 0);
    EXPECT_EQ(shown(*panel), "---------");
    store("p4", 2);
    panel->refresh();
    EXPECT_EQ(shown(*panel), "p4 --------") << "the groups start at the first slot";
}

TEST_F(SellPanel, TheTextShowsWhatAClickPays) {
    store("p3", 3);
    auto panel = make();
    auto& slot = *panel->slots()[0];
    EXPECT_EQ(slot.count_text().get_text(), L"3");
    const int before = game.money();
    slot.sell_one();
    const int paid = game.money() - before;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(slot.price_text().get_text(), std::to_wstring(paid) + L" coins");
    EXPECT_EQ(slot.count_text().get_text(), L"2");
    EXPECT_EQ(game.listener.count("sell " + std::to_string(paid)), 1) << "the sale is reported";
}

TEST_F(SellPanel, ItemsAlreadyGoneAreNotPaidAgain) {
    store("p3", 3);
    auto panel = make();
    auto& slot = *panel->slots()[0];
    const int before = game.money();
    slot.sell_one();
    const int price = game.money() - before;
    // Another part of the game takes both that are left.
    game.inventory.remove(Product("p3", "loc"), 2);
    game.clean_inventories();
    slot.sell_one();
    EXPECT_EQ(game.money() - before, price) << "nothing more is paid";
    EXPECT_EQ(shown(*panel), "---------") << "the slot left empty refreshes the panel";
    EXPECT_EQ(sold.size(), 1u);

    store("p5", 2);
    panel->refresh();
    game.inventory.remove(Product("p5", "loc"), 1);
    const std::wstring one_price = panel->slots()[0]->price_text().get_text();
    const int start = game.money();
    panel->slots()[0]->sell_all();
    EXPECT_EQ(std::to_wstring(game.money() - start) + L" coins", one_price) << "only the p5 still stored is paid";
    EXPECT_EQ(sold.size(), 2u);
    EXPECT_EQ(shown(*panel), "---------");
}

}  // namespace

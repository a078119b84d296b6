// Bouquets: the price in its rounding order, the bug-item places, selling conditions, the
// label, the timed bouquet and the storage boxes.
#include "verdane/bouquets/bouquet.h"

#include <cmath>
#include <stdexcept>


#include "verdane/bouquets/bouquet_items.h"
#include "verdane/bouquets/fakes.h"
#include "verdane/bouquets/timed_bouquet.h"
#include "verdane/game/common_param.h"
#include "verdane/game/items.h"

namespace {

using namespace bouquet_fakes;

// A request or item with a fixed price.
class PricedItem : public BouquetItem {
public:
    explicit PricedItem(int price, bool needed = true) : price_(price), needed_(needed) {}
    InventoryItem* inventory_item() const override { return nullptr; }
    bool need_for_bouquet() const override { return needed_; }
    int price() const override { return price_; }
    bool equal(const BouquetItem& other) const override { return &other == this; }
    std::shared_ptr<kolta::fw::a3d::Animation> animation() const override { return nullptr; }
    int radius() const override { return 5; }
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}

private:
    int price_;
    bool needed_;
};

std::shared_ptr<DroppedBugBouquetItem> bug_with(std::vector<DroppedBugBouquetItem::Bonus> bonuses) {
    auto item = std::make_shared<DroppedBugBouquetItem>(std::make_shared<DroppedBugItem>());
    item->set_bonuses(std::move(bonuses));
    return item;
}

using BouquetTest = DecorationFarmTest;

// The bouquet's own factor that cancels the common one, so that prices read plainly.
float plain_k() { return 1.0f / kolta::verdane::CommonParam::instance().bouquet_price_k(); }

TEST_F(BouquetTest, PriceSumsTheProductsAndBugBonusesApplyInOrder) {
    Bouquet bouquet("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    bouquet.set_price_k(plain_k());
    for (int p : {10, 20, 30}) bouquet.add_place(std::make_shared<PricedItem>(p));
    bouquet.update_price();
    EXPECT_EQ(bouquet.price(), 60);

    struct Case {
        DroppedBugBouquetItem::Bonus bonus;
        int price;
        int exp;
    };
    const Case cases[] = {{{0, 1.5f, 3}, 95, 0}, {{1, 0.1f, 0}, 61, 6}};
    for (const auto& c : cases) {
        Bouquet one("buqet_2", "root/bouquets_screen/bouquet_points", farm.get());
        one.set_price_k(plain_k());
        one.add_place(std::make_shared<PricedItem>(61));
        one.add_place(std::make_shared<PricedItem>(0, false));
        one.place_item(1, bug_with({c.bonus}));
        one.update_price();
        EXPECT_EQ(one.price(), c.price);
        EXPECT_EQ(one.exp(), c.exp);
    }
}

TEST_F(BouquetTest, NoPriceModeShowsTheSkinTextWithoutIcon) {
    Bouquet bouquet("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    bouquet.set_price_k(plain_k());
    bouquet.set_animation_name("bouquet");
    bouquet.add_place(std::make_shared<PricedItem>(10));
    bouquet.on_update(0.1f);
    EXPECT_TRUE(bouquet.label_has_icon());
    EXPECT_EQ(bouquet.label_text(), L"10");
    bouquet.on_update(0.1f);
    EXPECT_EQ(bouquet.label_renders(), 1) << "made again only when the price changes";
    farm->set_no_price_bouquets_mode(true);
    bouquet.on_update(0.1f);
    EXPECT_EQ(bouquet.sell_price(), 0);
    EXPECT_FALSE(bouquet.label_has_icon());
    EXPECT_EQ(bouquet.label_text(), L"root/hint/bouquet_price/@text");
    EXPECT_EQ(bouquet.label_renders(), 2);
}

TEST_F(BouquetTest, BugItemPlacesFollowTheCountOnlyWithTheMark) {
    Bouquet bouquet("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    bouquet.add_place(std::make_shared<PricedItem>(10));
    bouquet.set_bug_items_count(2);
    EXPECT_EQ(bouquet.n_places(), 1) << "no mark";
    game.set_mark("shop_dropped_bug_items");
    bouquet.set_bug_items_count(1);
    ASSERT_EQ(bouquet.n_places(), 2);
    const auto first = bouquet.request_ptr(1);
    bouquet.set_bug_items_count(3);
    ASSERT_EQ(bouquet.n_places(), 4);
    EXPECT_EQ(bouquet.request_ptr(1), first) << "place 1 kept";
    // A placed item goes back to the game before its place is rebuilt.
    auto bug = std::make_shared<DroppedBugItem>();
    auto placed = std::make_shared<DroppedBugBouquetItem>(bug);
    bouquet.put_item(placed, 1);
    EXPECT_TRUE(bug->is_removed());
    bouquet.set_bug_items_count(2);
    ASSERT_EQ(bouquet.n_places(), 3);
    EXPECT_NE(bouquet.request_ptr(1), first) << "rebuilt";
    EXPECT_FALSE(bouquet.placed_item(1));
    EXPECT_FALSE(bug->is_removed()) << "back in the inventory";
}

TEST_F(BouquetTest, SellingNeedsTheProductPlacesAndIndexesAreChecked) {
    Bouquet empty("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    EXPECT_FALSE(empty.can_be_salled());
    EXPECT_TRUE(empty.is_full());
    Bouquet bouquet("buqet_2", "root/bouquets_screen/bouquet_points", farm.get());
    bouquet.add_place(std::make_shared<PricedItem>(10));
    bouquet.add_place(std::make_shared<PricedItem>(0, false));
    EXPECT_FALSE(bouquet.can_be_salled());
    bouquet.place_item(0, std::make_shared<PricedItem>(10));
    EXPECT_TRUE(bouquet.can_be_salled()) << "the optional place may stay free";
    EXPECT_THROW(bouquet.request(2), std::out_of_range);
    EXPECT_THROW(bouquet.request(-1), std::out_of_range);
    bouquet.set_highlight(5);
    bouquet.set_highlight(1);
    EXPECT_TRUE(bouquet.is_highlighted(1));
}

TEST_F(BouquetTest, TimedBouquetPriceTimerAndBonus) {
    game.bonus.timed_bouquet_time = 0.5f;
    TimedBouquet timed("timed_bouquet", 40.0f, farm.get());
    EXPECT_FLOAT_EQ(timed.time_left(), 60.0f);
    EXPECT_FLOAT_EQ(timed.total_time(), 60.0f);
    timed.set_price_k(plain_k());
    timed.add_place(std::make_shared<PricedItem>(200));
    timed.update_price();
    timed.set_time_left(25.4f);
    EXPECT_EQ(timed.sell_price(), 251);
    timed.set_time_left(0.0f);
    EXPECT_EQ(timed.sell_price(), 200);
    EXPECT_TRUE(timed.is_finished());
}

TEST_F(BouquetTest, TimerTextRoundsHalfUp) {
    TimedBouquet timed("timed_bouquet", 30.0f, farm.get());
    ASSERT_TRUE(timed.stopwatch());
    timed.set_on_top([] { return false; });
    for (const auto& [left, text] : {std::pair{12.5f, "13"}, std::pair{12.49f, "12"}}) {
        timed.set_time_left(left);
        timed.on_update(0.1f);
        EXPECT_EQ(timed.timer_text(), text);
    }
}

TEST_F(BouquetTest, TimedBouquetStandsStillUnderATutorial) {
    TimedBouquet timed("timed_bouquet", 10.0f, farm.get());
    game.tutorial_paused = true;
    timed.on_update(1.0f);
    EXPECT_FLOAT_EQ(timed.time_left(), 10.0f);
    game.tutorial_paused = false;
    timed.set_on_top([] { return false; });
    timed.on_update(1.0f);
    EXPECT_FLOAT_EQ(timed.time_left(), 10.0f);
    timed.set_on_top(nullptr);
    timed.on_update(1.0f);
    EXPECT_FLOAT_EQ(timed.time_left(), 9.0f);
}

TEST_F(BouquetTest, BoxMaskDecidesInsideAndRandomPointEnds) {
    BouquetItems box(&game, 10, 1);
    box.set_rectangle({100, 100}, {4, 4});
    EXPECT_TRUE(box.inside({100, 100}));
    EXPECT_FALSE(box.inside({104, 100}));
    // Left half transparent.
    box.set_mask(a3d_test::split_image(2, 4, 0x00000000u, 0xFF000000u));
    EXPECT_FALSE(box.inside({100, 101}));
    EXPECT_TRUE(box.inside({101, 101}));
    EXPECT_FALSE(box.inside({102, 101})) << "beyond the mask";
    box.set_mask(a3d_test::solid_image(4, 4, 0x00FFFFFFu));
    EXPECT_EQ(box.random_point(), (PointI{102, 102})) << "the centre after the tries";
}

TEST_F(BouquetTest, FreePointPrefersRoomAwayFromTheItems) {
    BouquetItems box(&game, 10, 1);
    box.set_rectangle({0, 0}, {100, 100});
    EXPECT_TRUE(box.inside(box.free_point())) << "an empty box gives a point on it";
    auto centre = std::make_shared<PricedItem>(1);
    centre->set_position({50, 50});
    box.add_item(centre);
    const PointI p = box.free_point();
    EXPECT_GE(std::hypot(p.x - 50, p.y - 50), 30.0);
}

TEST_F(BouquetTest, AddItemMovesAHeldItemLast) {
    BouquetItems box(&game, 10, 1);
    box.set_rectangle({0, 0}, {100, 100});
    auto a = std::make_shared<PricedItem>(1);
    auto b = std::make_shared<PricedItem>(2);
    a->set_position({10, 10});
    b->set_position({20, 20});
    box.add_item(a);
    box.add_item(b);
    box.add_item(a);
    ASSERT_EQ(box.items().size(), 2u);
    EXPECT_EQ(box.items().back(), a);
    EXPECT_EQ(a->position(), (PointI{10, 10})) << "a position inside is kept";
}

}  // namespace

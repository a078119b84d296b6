// The bouquet shop: the storage cells keep items of one name together and bug items in one
// cell; a remembered cell that no longer exists and a storage without cells; the timed
// bouquet (one a day, never larger than the stored products, gone with the screen);
// selling served orders; an order filled by the mouse and the rest sold with sell-all;
// what scripts see; Escape.
#include "verdane/screens/between_days/bouquets_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/bouquets/timed_bouquet.h"
#include "verdane/farm/farm.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/controllers.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/hud/game_quest_panel.h"
#include "verdane/widgets/bouquet_controls.h"
#include "verdane/widgets/small_widgets.h"
#include "verdane/screens/fakes.h"
#include "verdane/shop/product_storage.h"

namespace {

using kolta::verdane::Bouquet;
using kolta::verdane::BouquetItem;
using kolta::verdane::BouquetItems;
using kolta::verdane::BouquetsScreen;
using kolta::verdane::DroppedBugItem;
using kolta::verdane::Farm;
using kolta::verdane::Product;
using kolta::verdane::TimedBouquet;

const char* const kCommon = R"(<root>
  <products><pear price="15"/><plum price="8"/><A price="10"/></products>
  <locations><loc><bouquet_set bouquet_count="1"><bouquet.00001 bouquet="A"/></bouquet_set></loc></locations>
  <bouquets_screen><loc><timed_bouquet min_size="7" max_size="7" min_products_in_busket="5"/>
    <box_1 position="100; 450"/><box_2 position="400; 450"/></loc></bouquets_screen>
</root>)";

class BouquetsScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(kCommon, "<root/>", R"(<root><product_storage value="%count%/%max%"/></root>)");
        add_database("loc", "<root/>");
        game().set_current_location("loc");
        farm = std::make_unique<Farm>(&game(), "loc");
        game().farm = farm.get();
        cells(2, 10);
    }
    void TearDown() override {
        system().clear();
        screen.reset();
        game().farm = nullptr;
        farm.reset();
    }
    // The product storage with that many bought levels of that capacity each.
    void cells(int count, int capacity) {
        auto& storage = farm->product_storage();
        kolta::verdane::ChangeCapacityObj::LevelData data;
        data.max_capacity = capacity;
        for (int n = 0; n <= count; ++n) storage.set_level_data(n, data);
        storage.set_level(count);
    }
    std::shared_ptr<Product> product(const std::string& name, int cell = -1) {
        auto made = std::make_shared<Product>(name, "loc");
        made->set_bouquet_slot(cell);
        farm->inventory_manager().add(made);
        return made;
    }
    std::shared_ptr<DroppedBugItem> bug(int cell = -1) {
        auto made = std::make_shared<DroppedBugItem>("ladybug", "loc");
        made->set_bouquet_slot(cell);
        farm->inventory_manager().add(made);
        return made;
    }
    void open() {
        screen = std::make_shared<BouquetsScreen>(host(), *farm);
        system().push(screen);
        frame();
    }
    // The names in the cell, in order.
    std::vector<std::string> names(int cell) {
        std::vector<std::string> list;
        for (const auto& item : screen->item_cells().at(cell)->items()) list.push_back(item->inventory_item_name());
        return list;
    }

    std::unique_ptr<Farm> farm;
    std::shared_ptr<BouquetsScreen> screen;
};

TEST_F(BouquetsScreenTest, ItemsOfOneNameStayTogetherAndBugItemsGatherInOneCell) {
    cells(3, 10);
    game().bonus.product_capacity = 0.25f;
    product("pear", 2);
    auto loose_pear = product("pear");
    bug(3);
    auto loose_bug = bug();
    seed(3);
    auto plum = product("plum");
    open();
    ASSERT_EQ(screen->item_cells().size(), 3u);
    EXPECT_EQ(screen->item_cells().at(1)->capacity(), 13) << "10 and a quarter of it, rounded half up";
    EXPECT_EQ(screen->item_cells().at(2)->box_number(), 2);
    int pears = 0;
    for (const auto& name : names(2)) pears += name == "pear";
    EXPECT_EQ(pears, 2) << "the loose pear joins the remembered one";
    int bugs = 0;
    for (const auto& name : names(3)) bugs += name == "ladybug";
    EXPECT_EQ(bugs, 2) << "the loose bug item joins the remembered one";
    EXPECT_EQ(screen->items_count(), 5);
    // The placed items remember their cells.
    EXPECT_EQ(loose_pear->bouquet_slot(), 2);
    EXPECT_EQ(loose_bug->bouquet_slot(), 3);
    EXPECT_GE(plum->bouquet_slot(), 1);
    EXPECT_LE(plum->bouquet_slot(), 3);
}

TEST_F(BouquetsScreenTest, ARememberedCellBeyondTheStorageCountsAsNone) {
    product("pear", 1);
    product("pear", 7);
    auto lost_bug = bug(9);
    open();
    int pears = 0;
    for (const auto& name : names(1)) pears += name == "pear";
    EXPECT_EQ(pears, 2) << "it joins the pear that has a cell";
    EXPECT_EQ(screen->items_count(), 3) << "the bug item lands in a cell of the storage";
    EXPECT_GE(lost_bug->bouquet_slot(), 1);
    EXPECT_LE(lost_bug->bouquet_slot(), 2);
}

TEST_F(BouquetsScreenTest, AStorageWithoutCellsPlacesNothing) {
    cells(0, 10);
    product("pear");
    bug();
    open();
    EXPECT_TRUE(screen->item_cells().empty());
    EXPECT_EQ(screen->items_count(), 0);
    EXPECT_EQ(screen->bi_by_index(0), nullptr);
    EXPECT_EQ(screen->count_text(), L"2/0");
}

TEST_F(BouquetsScreenTest, TheTimedBouquetNeverOutgrowsTheStoredProducts) {
    game().set_mark("timed_bouquet_enabled");
    for (int k = 0; k < 6; ++k) product(k % 2 ? "pear" : "plum");
    open();
    ASSERT_NE(screen->current_timed_bouquet(), nullptr);
    EXPECT_EQ(screen->current_timed_bouquet()->places_count(), 6) << "seven asked, six stored";
    EXPECT_EQ(screen->timed_bouquet(), screen->current_timed_bouquet().get());
    EXPECT_TRUE(farm->timed_bouquet_checked());
    EXPECT_EQ(farm->bouquets().back(), screen->current_timed_bouquet());
    // The timed bouquet goes with the screen, and the day offers no other.
    const std::string timed_name = screen->current_timed_bouquet()->control_name();
    system().clear();
    screen.reset();
    for (const auto& b : farm->bouquets()) EXPECT_NE(b->control_name(), timed_name);
    open();
    EXPECT_EQ(screen->current_timed_bouquet(), nullptr);
}

TEST_F(BouquetsScreenTest, AnEmptyPoolMakesNoTimedBouquet) {
    open();
    screen->try_timed_bouquet();
    EXPECT_EQ(screen->current_timed_bouquet(), nullptr);
    EXPECT_EQ(screen->timed_bouquet(), nullptr);
}

TEST_F(BouquetsScreenTest, FewProductsOrNoMarkOfferNoTimedBouquet) {
    struct Case {
        bool mark;
        int products;
    };
    for (const Case c : {Case{true, 5}, Case{false, 8}}) {
        farm->set_timed_bouquet_checked(false);
        if (c.mark) game().set_mark("timed_bouquet_enabled");
        else game().reset_mark("timed_bouquet_enabled");
        for (int k = 0; k < c.products; ++k) product("pear");
        open();
        EXPECT_EQ(screen->current_timed_bouquet(), nullptr);
        EXPECT_TRUE(farm->timed_bouquet_checked()) << "tried for the day all the same";
        system().clear();
        screen.reset();
    }
}

TEST_F(BouquetsScreenTest, AServedOrderSellsWithItsEffectAndIsReplaced) {
    open();
    ASSERT_FALSE(farm->bouquets().empty());
    Bouquet& order = *farm->bouquets()[0];
    order.set_dimensions({40, 30});
    for (int j = 0; j < order.places_count(); ++j) order.place_item(j, order.place(j).request);
    frame();
    EXPECT_EQ(game().money(), 13) << "10 for the A with the bouquet factor";
    EXPECT_EQ(farm->bouquets_sold(), 1);
    EXPECT_EQ(screen->effects().controllers().size(), 1u);
    ASSERT_FALSE(farm->bouquets().empty());
    EXPECT_FALSE(farm->bouquets()[0]->has_items()) << "a fresh order stands at the point";
}

// The player's hand on the shop: a click on a stored A carries it, the pointer takes it to
// the order's place and the next click puts it there; the served order sells itself. The
// pears left go with the sell-all button, one of them dropped on it.
TEST_F(BouquetsScreenTest, AnOrderFilledByTheMouseSellsAndTheRestGoWithTheSellAllButton) {
    product("A");
    product("pear");
    product("pear");
    open();
    run(0.6f);
    ASSERT_FALSE(farm->bouquets().empty());
    Bouquet& order = *farm->bouquets()[0];
    ASSERT_EQ(order.places_count(), 1);
    EXPECT_EQ(screen->drag_control().input_handler().get_dimensions(), (kolta::math::Dimensions2<int>{1024, 768}))
        << "the drag control takes the pointer over the whole window";
    // The order away from the quest button in the corner.
    order.set_position({300, 200});
    frame();
    // The first stored item of the name, as the cells lie now.
    auto stored = [&](const std::string& name) -> std::shared_ptr<BouquetItem> {
        for (const auto& [number, cell] : screen->item_cells())
            for (const auto& item : cell->items())
                if (item->inventory_item_name() == name) return item;
        return nullptr;
    };
    const auto a = stored("A");
    ASSERT_TRUE(a);
    const auto corner = order.get_absolute_position();
    const auto place = order.place_position(0);
    const int x = corner.x + place.x;
    const int y = corner.y + place.y;

    click(a->position().x, a->position().y);
    frame();
    ASSERT_EQ(screen->drag_control().drag_item(), a) << "a quick click carries the item";
    widgets().MouseMove(x, y);
    frame();
    EXPECT_EQ(a->position(), (kolta::math::Point2<int>{x, y})) << "snapped to the place";
    run(0.3f);
    click(x, y);
    frame();
    EXPECT_FALSE(screen->drag_control().drag_item());
    EXPECT_EQ(game().money(), 13) << "10 for the A with the bouquet factor";
    EXPECT_EQ(farm->bouquets_sold(), 1);
    EXPECT_EQ(farm->inventory_manager().items_count(*a->inventory_item()), 0);
    ASSERT_EQ(top_name(), "bouquets_screen");

    auto* sell_all = dynamic_cast<kolta::verdane::SellAllBouquetItemControl*>(&screen->sell_all_bouquet_item_control());
    ASSERT_NE(sell_all, nullptr);
    sell_all->set_position({800, 600});
    sell_all->set_dimensions({80, 40});
    const auto pear = stored("pear");
    ASSERT_TRUE(pear);
    press(pear->position().x, pear->position().y);
    run(0.5f);
    widgets().MouseMove(820, 610);
    frame();
    ASSERT_EQ(screen->drag_control().drag_item(), pear) << "held down and dragged";
    release(820, 610);
    frame();
    EXPECT_FALSE(screen->drag_control().drag_item());
    EXPECT_EQ(game().money(), 13 + 2 * 15) << "both pears at 15";
    EXPECT_EQ(farm->inventory_manager().items_count(*pear->inventory_item()), 0);
    EXPECT_EQ(screen->items_count(), 0) << "the cells are laid out again, empty";
}

TEST_F(BouquetsScreenTest, AServedTimedBouquetSellsAndAnExpiredOneVanishes) {
    game().set_mark("timed_bouquet_enabled");
    for (int k = 0; k < 6; ++k) product("pear");
    open();
    auto timed = screen->current_timed_bouquet();
    ASSERT_NE(timed, nullptr);
    const std::size_t orders = farm->bouquets().size();
    timed->set_time_left(0.0f);
    frame();
    EXPECT_EQ(screen->current_timed_bouquet(), nullptr);
    EXPECT_EQ(farm->bouquets().size(), orders - 1);
    EXPECT_EQ(game().money(), 0) << "an expired timed bouquet earns nothing";

    // Served: sold at its price with the bonus for the time left, no new order.
    system().clear();
    screen.reset();
    farm->set_timed_bouquet_checked(false);
    open();
    timed = screen->current_timed_bouquet();
    ASSERT_NE(timed, nullptr);
    for (int j = 0; j < timed->places_count(); ++j) timed->place_item(j, timed->place(j).request);
    timed->update_price();
    const int price = timed->sell_price();
    EXPECT_GT(price, timed->price());
    const std::size_t before = farm->bouquets().size();
    frame();
    EXPECT_EQ(screen->current_timed_bouquet(), nullptr);
    EXPECT_EQ(farm->bouquets().size(), before - 1);
    EXPECT_NEAR(game().money(), price, 1) << "the second of the frame may take one per cent";
}

TEST_F(BouquetsScreenTest, ScriptsLookCellsUpWithoutAddingAny) {
    product("pear", 1);
    product("plum", 2);
    open();
    EXPECT_EQ(screen->bouquets_items_count(), 2);
    EXPECT_EQ(screen->bouquets_items_by_index(9), nullptr);
    EXPECT_EQ(screen->bouquets_items_by_index(0), nullptr);
    EXPECT_EQ(screen->bouquets_items_count(), 2) << "an absent cell is not added";
    EXPECT_EQ(screen->bouquets_items_by_index(2), screen->item_cells().at(2).get());
    ASSERT_NE(screen->bi_by_index(1), nullptr);
    EXPECT_EQ(screen->bi_by_index(1)->inventory_item_name(), "plum");
    EXPECT_EQ(screen->bi_by_index(2), nullptr);
    EXPECT_EQ(screen->bi_by_index(-1), nullptr);
    screen->drag_control().set_drag_state(2);
    screen->set_normal_drag_state();
    EXPECT_EQ(screen->drag_control().drag_state(), 0);
}

TEST_F(BouquetsScreenTest, EscapePopsTheScreen) {
    auto below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
    system().push(below);
    frame();
    open();
    EXPECT_EQ(top_name(), "bouquets_screen");
    run(0.6f);
    key(27);
    frame();
    EXPECT_EQ(top_name(), "town_screen");
}

// The shop's own look: its backdrop under the cells, played on; the tent until the game
// has its mark, the wider one (once, giving the mark) with the perk for more bouquets; the
// quest notice in the middle of its holder; the item information fading over a second;
// the game's flying texts over the shop.
TEST_F(BouquetsScreenTest, TheShopStandsInItsTentOverItsBackdropWithTheQuestNoticeInItsHolder) {
    Fw::InitTriangleFillers();
    use_layout(kCommon,
               R"(<root><bouquets_screen><quest_panel_control_holder position="300; 20" dimensions="400; 200"/>)"
               R"(<tent position="0; 0" dimensions="1024; 120"/></bouquets_screen></root>)",
               R"(<root><product_storage value="%count%/%max%"/></root>)");
    add_database("loc", "<root/>");
    auto backdrop = std::make_shared<kolta::fw::a3d::Animation>();
    backdrop->objects.push_back(
        a3d_test::quad_object("shop", 0, -768, 1024, 0, 0, a3d_test::solid_image(4, 4, 0xFF806040u)));
    resources.animations[kolta::verdane::kBouquetsBackground] = backdrop;
    resources.animations[kolta::verdane::kTent] = a3d_test::timed_animation("tent", 2.0f);
    resources.animations[kolta::verdane::kTentWider] = a3d_test::timed_animation("wider", 1.0f);
    open();
    run(0.3f);
    ASSERT_NE(screen->background_render(), nullptr);
    EXPECT_GT(screen->background_render()->get_time(), 0.0f);
    const auto drawn = picture();
    const std::uint32_t at = pixel(*drawn, 900, 700);
    for (const auto& [shift, expected] : {std::pair{16, 0x80}, {8, 0x60}, {0, 0x40}})
        EXPECT_NEAR(int((at >> shift) & 0xFFu), expected, 6) << "the backdrop, channel " << shift;
    ASSERT_NE(screen->tent(), nullptr);
    ASSERT_NE(screen->tent()->get_render(), nullptr);
    EXPECT_EQ(screen->tent()->get_render()->animation(), resources.animations[kolta::verdane::kTent]);
    EXPECT_FALSE(game().have_mark(kolta::verdane::kTentShownMark)) << "the plain tent comes back every visit";

    ASSERT_NE(screen->quest_panel(), nullptr);
    EXPECT_EQ(screen->quest_panel()->get_parent(), screen->quest_panel_holder());
    const auto panel = screen->quest_panel()->get_dimensions();
    EXPECT_EQ(screen->quest_panel()->get_position().x, (400 - panel.width) / 2);
    EXPECT_EQ(screen->quest_panel()->get_position().y, (200 - panel.height) / 2);
    EXPECT_TRUE(screen->info_control().is_visible()) << "no notice: the item information shows";
    EXPECT_NE(screen->info_control().get_visibility_effect(), nullptr);
    const auto texts = game().flying_text_control();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->get_parent(), &screen->control()) << "a sale's flying texts show over the shop";

    system().clear();
    screen.reset();
    game().bonus.extra_bouquets = 1;
    open();
    ASSERT_NE(screen->tent(), nullptr);
    ASSERT_NE(screen->tent()->get_render(), nullptr);
    EXPECT_EQ(screen->tent()->get_render()->animation(), resources.animations[kolta::verdane::kTentWider]);
    EXPECT_TRUE(game().have_mark(kolta::verdane::kTentShownMark));
    system().clear();
    screen.reset();
    open();
    EXPECT_EQ(screen->tent(), nullptr) << "once the wider tent was shown, no tent";
}

}  // namespace

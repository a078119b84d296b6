// The bouquets screen's drag control and sell buttons on a board filled by hand: carrying,
// snapping, placing, flying back, the auto-bouquet help and selling.
#include "verdane/widgets/bouquet_controls.h"

#include <memory>

#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/bouquets/timed_bouquet.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/game/state/common_param.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/auto_bouquet_level_control.h"
#include "verdane/widgets/small_widgets.h"

namespace {

using namespace kolta::verdane;
using farm_fakes::FakeGame;

const char* const kCommon = R"(<root>
  <products><pear price="15" height_for_shop="20"/><plum price="8" height_for_shop="20"/></products>
  <bouquets_screen><bouquet_points>
    <c1><p1 position="20; 10"/></c1>
    <c2><p1 position="20; 10"/><p2 position="80; 10"/></c2>
    <timed_bouquet><c1><p1 position="20; 10"/></c1></timed_bouquet>
  </bouquet_points></bouquets_screen>
</root>)";

class TestBoard : public BouquetsBoard {
public:
    using BouquetsBoard::BouquetsBoard;
    int auto_bouquet_level() const override { return level; }
    void refresh_items() override { ++refreshes; }
    int level = 0;
    int refreshes = 0;
};

class BouquetControlsTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases(kCommon);
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        game.set_current_location("loc");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        root.set_dimensions({1024, 768});
        board = std::make_unique<TestBoard>(&game, &root);
        cell = std::make_unique<BouquetItems>(&game, 30, 1);
        cell->set_rectangle({0, 300}, {400, 200});
        board->set_cells({{1, cell.get()}});
        drag = std::make_unique<DragBouquetItemControl>(*board);
        sell_one = std::make_unique<SellOneBouquetItemControl>(*board);
        sell_all = std::make_unique<SellAllBouquetItemControl>(*board);
        sell_one->set_position({600, 600});
        sell_one->set_dimensions({80, 40});
        sell_all->set_position({700, 600});
        sell_all->set_dimensions({80, 40});
    }
    void TearDown() override {
        set_farm_animation_loader({});
        sell_all.reset();
        sell_one.reset();
        drag.reset();
        bouquets.clear();
        board.reset();
        cell.reset();
        game.farm = nullptr;
        farm.reset();
        FarmDataTest::TearDown();
    }
    // A stored product lying in the cell at p, in the farm's inventory.
    std::shared_ptr<ProductBouquetItem> stored(const std::string& name, const PointI& p, BouquetItems* into = nullptr) {
        auto product = std::make_shared<Product>(name, "loc");
        farm->inventory_manager().add(product);
        auto item = std::make_shared<ProductBouquetItem>(product);
        item->set_position(p);
        (into ? into : cell.get())->add_item(item);
        return item;
    }
    // Every product a square of 20 pixels around its position, drawn 20 pixels high.
    void square_pictures() {
        set_farm_animation_loader([](const std::string&) {
            auto animation = std::make_shared<kolta::fw::a3d::Animation>();
            animation->objects.push_back(
                a3d_test::quad_object("square", -10, -10, 10, 10, 0, a3d_test::solid_image(4, 4, 0xFFFFFFFFu)));
            return animation;
        });
    }
    // What a press at p takes ("pear" when it is the pear, "plum" for another item, "nothing"),
    // dragged aside and back and let go there, so that it goes back into the pile.
    std::string taken_by_press(const PointI& p, const std::shared_ptr<ProductBouquetItem>& pear) {
        drag->on_press(p);
        const std::string taken = !drag->drag_item() ? "nothing" : drag->drag_item() == pear ? "pear" : "plum";
        drag->on_update(0.5f);
        drag->on_move({p.x + 30, p.y});
        drag->on_move(p);
        drag->on_release(p);
        for (int i = 0; i < 4 && !drag->fly_back().empty(); ++i) drag->on_update(0.25f);
        return taken;
    }
    // A bouquet at (100 + 200 k, 100) asking for the products; its places lie 20 and 80
    // pixels right of its corner, 10 down.
    Bouquet& bouquet(std::initializer_list<const char*> wanted) {
        auto made = std::make_shared<Bouquet>("buqet_" + std::to_string(bouquets.size() + 1),
                                              "root/bouquets_screen/bouquet_points", farm.get());
        for (const char* name : wanted)
            made->add_place(std::make_shared<ProductBouquetItem>(std::make_shared<Product>(name, "loc")));
        made->init_places();
        made->set_position({100 + 200 * static_cast<int>(bouquets.size()), 100});
        bouquets.push_back(made);
        refresh_board();
        return *made;
    }
    void refresh_board() {
        std::vector<Bouquet*> list;
        for (const auto& b : bouquets) list.push_back(b.get());
        board->set_bouquets(list);
    }
    void click(const PointI& p) {
        drag->on_press(p);
        drag->on_update(0.1f);
        drag->on_release(p);
    }
    void hold_and_drop(const PointI& from, const PointI& to) {
        drag->on_press(from);
        drag->on_update(0.5f);
        drag->on_move(to);
        drag->on_release(to);
    }
    int stored_count(const std::string& name) {
        int n = 0;
        if (Inventory* list = farm->inventory_manager().items("product")) {
            const auto found = list->items().find(name);
            if (found != list->items().end())
                for (const auto& item : found->second)
                    if (!item->is_removed()) ++n;
        }
        return n;
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
    kolta::fw::Control root;
    std::unique_ptr<TestBoard> board;
    std::unique_ptr<BouquetItems> cell;
    std::unique_ptr<DragBouquetItemControl> drag;
    std::unique_ptr<SellOneBouquetItemControl> sell_one;
    std::unique_ptr<SellAllBouquetItemControl> sell_all;
    std::vector<std::shared_ptr<Bouquet>> bouquets;
};

TEST_F(BouquetControlsTest, AQuickClickCarriesTheItemWhichSnapsAndIsPlacedByTheNextPress) {
    Bouquet& b = bouquet({"pear"});
    const auto pear = stored("pear", {50, 350});
    EXPECT_FLOAT_EQ(drag->time_to_fly(), 0.25f);
    EXPECT_FLOAT_EQ(drag->click_time(), 0.25f);
    EXPECT_TRUE(drag->on_press({52, 351}));
    drag->on_update(0.2f);
    drag->on_release({52, 351});
    ASSERT_EQ(drag->drag_item(), pear) << "released within 0.25 s: carried";
    EXPECT_TRUE(cell->items().empty());
    drag->on_move({130, 118});
    EXPECT_EQ(pear->position(), (PointI{120, 110})) << "snapped to the free place";
    drag->on_update(0.5f);
    drag->on_press({130, 118});
    EXPECT_FALSE(drag->drag_item());
    EXPECT_EQ(b.placed_item(0), pear);
    EXPECT_EQ(stored_count("pear"), 0) << "the product left the storage";
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/bouquet_shop/place_in_bouquet_product");
}

// A person's click may last longer than the quick one: a press let go where it began, however
// long it was held, leaves the item on the pointer for the next press to place, as the quick
// click does; one dragged away and let go puts it down there.
TEST_F(BouquetControlsTest, APressLetGoWhereItBeganCarriesTheItemHoweverLongItLasted) {
    Bouquet& b = bouquet({"pear"});
    const auto pear = stored("pear", {50, 350});
    for (const float held : {0.3f, 0.6f, 2.0f}) {
        ASSERT_TRUE(drag->on_press({52, 351}));
        drag->on_update(held);
        drag->on_release({54, 353});
        ASSERT_EQ(drag->drag_item(), pear) << "held " << held << " s: carried";
        // Back on the pile for the next round.
        drag->on_move({60, 350});
        drag->on_update(0.5f);
        drag->on_press({60, 350});
        ASSERT_FALSE(drag->drag_item());
    }
    ASSERT_TRUE(drag->on_press({62, 351}));
    drag->on_update(0.6f);
    drag->on_release({62, 351});
    drag->on_move({130, 118});
    drag->on_update(0.5f);
    drag->on_press({130, 118});
    EXPECT_EQ(b.placed_item(0), pear) << "the next press placed it";
    // Held and moved away, the release drops the item there.
    const auto plum = stored("plum", {150, 350});
    ASSERT_TRUE(drag->on_press({150, 350}));
    drag->on_update(0.6f);
    drag->on_move({250, 360});
    drag->on_release({250, 360});
    EXPECT_FALSE(drag->drag_item());
    EXPECT_EQ(plum->position(), (PointI{250, 360})) << "put down in the pile where it was let go";
    // Carried away and back to where the press began, it is a drag as well.
    ASSERT_TRUE(drag->on_press({250, 360}));
    drag->on_update(0.6f);
    drag->on_move({290, 360});
    drag->on_move({251, 360});
    drag->on_release({251, 360});
    EXPECT_FALSE(drag->drag_item()) << "let go, not carried";
}

// In a full pile the items overlap: a press takes the one drawn on top under the pointer,
// not one beneath it that lies nearer, and between pictures the nearest within its radius.
TEST_F(BouquetControlsTest, APressTakesTheItemDrawnOnTopUnderThePointer) {
    square_pictures();
    struct Case {
        PointI press;
        const char* taken;
    };
    // The plum lies beneath, the pear on top of it 10 pixels to the right.
    for (const Case& c : {Case{{56, 350}, "pear"}, Case{{64, 350}, "pear"}, Case{{45, 350}, "plum"},
                          Case{{50, 372}, "plum"}, Case{{72, 350}, "pear"}}) {
        const auto plum = stored("plum", {50, 350});
        const auto pear = stored("pear", {60, 350});
        ASSERT_TRUE(pear->inside({56, 350})) << "the pictures are loaded";
        EXPECT_EQ(taken_by_press(c.press, pear), c.taken) << c.press.x << "," << c.press.y;
        cell->remove_item(plum);
        cell->remove_item(pear);
    }
}

TEST_F(BouquetControlsTest, APressTakesTheItemDrawnOnTopUnderThePointerWhateverItsCell) {
    // A bought barn level adds a cell beside the first, drawn after it.
    square_pictures();
    cell->set_rectangle({0, 300}, {200, 200});
    BouquetItems second(&game, 30, 2);
    second.set_rectangle({200, 300}, {200, 200});
    board->set_cells({{1, cell.get()}, {2, &second}});
    struct Case {
        int plum_x;  // in the first cell
        int pear_x;  // in the second
        PointI press;
        const char* taken;
    };
    // The plum within its click radius but not under the pointer; the pear drawn over the
    // plum; the pointer beside both, nearer the pear.
    for (const Case& c : {Case{190, 215, {210, 400}, "pear"}, Case{195, 205, {200, 400}, "pear"},
                          Case{195, 205, {186, 400}, "plum"}, Case{192, 222, {209, 415}, "pear"}}) {
        const auto plum = stored("plum", {c.plum_x, 400});
        const auto pear = stored("pear", {c.pear_x, 400}, &second);
        EXPECT_EQ(taken_by_press(c.press, pear), c.taken) << c.press.x << "," << c.press.y;
        cell->remove_item(plum);
        second.remove_item(pear);
    }
    board->set_cells({{1, cell.get()}});
}

TEST_F(BouquetControlsTest, ADropFiveOrMorePixelsAwayDoesNotPlace) {
    Bouquet& b = bouquet({"pear"});
    const auto pear = stored("pear", {50, 350});
    // Held: the release drops it where the cursor left it, 5 pixels from the place.
    drag->on_press({50, 350});
    drag->on_update(0.5f);
    drag->set_drag_item(pear);
    pear->set_position({125, 110});
    drag->on_release({125, 110});
    EXPECT_FALSE(b.placed_item(0));
    ASSERT_EQ(drag->fly_back().size(), 1u) << "outside every cell: it flies back";
    drag->on_update(0.25f);
    EXPECT_TRUE(drag->fly_back().empty());
    ASSERT_EQ(cell->items().size(), 1u);
    EXPECT_EQ(pear->position(), (PointI{50, 350})) << "back where it lay";
    // Four pixels away places it.
    hold_and_drop({50, 350}, {124, 110});
    EXPECT_EQ(b.placed_item(0), pear);
}

TEST_F(BouquetControlsTest, AnItemDroppedOnAnOccupiedPlaceFliesBackToItsPlaceIn025Seconds) {
    Bouquet& b = bouquet({"pear", "pear"});
    const auto first = stored("pear", {50, 350});
    const auto second = stored("pear", {150, 350});
    hold_and_drop({50, 350}, {120, 110});
    hold_and_drop({150, 350}, {180, 110});
    ASSERT_EQ(b.placed_item(0), first);
    ASSERT_EQ(b.placed_item(1), second);
    // Take the second out of its place and drop it on the first's.
    drag->on_press({180, 110});
    ASSERT_EQ(drag->drag_item(), second);
    drag->on_update(0.5f);
    drag->on_move({120, 110});
    drag->on_release({120, 110});
    ASSERT_EQ(drag->fly_back().size(), 1u);
    EXPECT_TRUE(b.is_reserved(1)) << "its place waits for it";
    drag->on_update(0.125f);
    EXPECT_EQ(second->position(), (PointI{150, 110})) << "half way";
    drag->on_update(0.125f);
    EXPECT_TRUE(drag->fly_back().empty());
    EXPECT_EQ(b.placed_item(1), second) << "back in its place";
    EXPECT_FALSE(b.is_reserved(1));
}

TEST_F(BouquetControlsTest, AnOriginOutsideEveryCellEndsInTheFirstCell) {
    bouquet({"plum"});
    const auto pear = stored("pear", {50, 350});
    cell->remove_item(pear);
    // A script hands the control an item that lay nowhere.
    pear->set_position({900, 50});
    drag->set_drag_item(pear);
    drag->on_update(0.5f);
    drag->on_release({900, 50});
    ASSERT_EQ(drag->fly_back().size(), 1u);
    for (int i = 0; i < 4 && !drag->fly_back().empty(); ++i) drag->on_update(0.25f);
    EXPECT_TRUE(drag->fly_back().empty()) << "no flight for ever";
    ASSERT_EQ(cell->items().size(), 1u);
    EXPECT_TRUE(cell->inside(pear->position()));
}

TEST_F(BouquetControlsTest, LevelTwoFillsAPlaceOnceAndNeverTheTimedBouquet) {
    board->level = 2;
    Bouquet& b = bouquet({"pear", "pear"});
    TimedBouquet timed("timed_bouquet", 30.0f, farm.get());
    timed.add_place(std::make_shared<ProductBouquetItem>(std::make_shared<Product>("pear", "loc")));
    timed.init_places();
    timed.set_position({100, 200});
    board->set_bouquets({&b, &timed});
    stored("pear", {50, 350});
    stored("pear", {150, 350});
    click({120, 210});
    EXPECT_TRUE(drag->fly_queue().empty()) << "the timed bouquet is not filled";
    click({120, 110});
    ASSERT_EQ(drag->fly_queue().size(), 1u);
    click({120, 110});
    EXPECT_EQ(drag->fly_queue().size(), 1u) << "no second flight to a place already served";
    EXPECT_EQ(cell->items().size(), 1u);
    drag->on_update(0.25f);
    EXPECT_TRUE(b.placed_item(0));
    EXPECT_FALSE(b.is_reserved(0));
}

TEST_F(BouquetControlsTest, TheNeededItemIsHeldWeakly) {
    bouquet({"plum"});
    stored("pear", {50, 350});
    auto wanted = std::make_shared<ProductBouquetItem>(std::make_shared<Product>("plum", "loc"));
    drag->set_need_bi(wanted);
    EXPECT_FALSE(drag->on_press({50, 350})) << "only a plum may be picked up";
    drag->on_release({50, 350});
    wanted.reset();
    EXPECT_FALSE(drag->need_bi());
    EXPECT_TRUE(drag->on_press({50, 350})) << "the limit went with the item";
}

TEST_F(BouquetControlsTest, SellingPaysWithTheTradeBonusAndSellAllTakesExactlyThePaid) {
    game.bonus.trade = 0.1f;
    bouquet({"plum"});
    const auto one = stored("pear", {50, 350});
    EXPECT_EQ(bouquet_item_sell_price(game, *one), 17);
    stored("pear", {150, 350});
    stored("pear", {250, 350});
    const int before = game.money();
    sell_all->toggle_mode();
    ASSERT_EQ(drag->drag_state(), 2);
    EXPECT_TRUE(sell_all->shows_active_image());
    EXPECT_TRUE(drag->on_press({150, 350}));
    EXPECT_EQ(game.money() - before, 51);
    EXPECT_EQ(stored_count("pear"), 0) << "three paid, three gone";
    EXPECT_EQ(board->refreshes, 1);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/sell_all");
}

// Sell all (or Sell one) with nothing under the pointer waits for a click on an item: the
// information panel says so while it waits; with nothing to sell it says that instead.
TEST_F(BouquetControlsTest, ASellButtonSaysWhatToChooseOrThatThereIsNothingToSell) {
    sell_all->toggle_mode();
    EXPECT_EQ(drag->drag_state(), 0);
    sell_all->on_update(0.1f);
    EXPECT_EQ(board->info_text_path(), "root/shop/buttons/@nothing_to_sell");
    EXPECT_EQ(board->info_title_path(), "root/shop/buttons/@sell_all_item");
    board->clear_info_text();
    for (int i = 0; i < 30; ++i) sell_all->on_update(0.1f);
    board->clear_info_text();
    sell_all->on_update(0.1f);
    EXPECT_EQ(board->info_text_path(), "") << "the note goes after a while";

    stored("pear", {50, 350});
    for (auto* button : {static_cast<SellAllBouquetItemControl*>(sell_all.get()),
                         static_cast<SellAllBouquetItemControl*>(sell_one.get())}) {
        button->toggle_mode();
        ASSERT_NE(drag->drag_state(), 0);
        button->on_update(0.1f);
        const std::string wanted = button == sell_all.get() ? "root/shop/buttons/@sell_all_hint"
                                                            : "root/shop/buttons/@sell_one_hint";
        EXPECT_EQ(board->info_text_path(), wanted);
        board->clear_info_text();
        // An item under the pointer has the panel to itself.
        drag->on_move({50, 350});
        ASSERT_TRUE(board->hovered_item());
        button->on_update(0.1f);
        EXPECT_EQ(board->info_text_path(), "");
        drag->on_move({500, 200});
        button->toggle_mode();
        button->on_update(0.1f);
        EXPECT_EQ(board->info_text_path(), "") << "out of the sale: no words";
    }
}

TEST_F(BouquetControlsTest, SellAllTwiceReturnsToNormalAndSellOneSwitchesDirectly) {
    stored("pear", {50, 350});
    sell_all->toggle_mode();
    EXPECT_EQ(drag->drag_state(), 2);
    sell_one->toggle_mode();
    EXPECT_EQ(drag->drag_state(), 1);
    EXPECT_TRUE(sell_one->shows_active_image());
    EXPECT_FALSE(sell_all->shows_active_image());
    sell_all->toggle_mode();
    sell_all->toggle_mode();
    EXPECT_EQ(drag->drag_state(), 0);
    // Pressed on the button and released inside it: a click; released outside: nothing.
    drag->on_press({610, 610});
    drag->on_release({610, 610});
    EXPECT_EQ(drag->drag_state(), 1);
    drag->on_press({710, 610});
    drag->on_release({500, 610});
    EXPECT_EQ(drag->drag_state(), 1);
    // Selling the last item puts the state back to normal.
    const int before = game.money();
    EXPECT_TRUE(drag->on_press({50, 350}));
    EXPECT_EQ(game.money() - before, 15);
    EXPECT_EQ(drag->drag_state(), 0);
    cell.reset();
    board->set_cells({});
    sell_all->toggle_mode();
    EXPECT_EQ(drag->drag_state(), 0) << "nothing to sell";
}

}  // namespace

namespace {

class RecordingBoard : public BouquetsBoard {
public:
    using BouquetsBoard::BouquetsBoard;
    bool on_top() const override { return top; }
    bool idle_on_top() const override { return top && idle; }
    void announce_level(int level) override { announced.push_back(level); }
    bool top = true;
    bool idle = true;
    std::vector<int> announced;
};

class AutoBouquetLevelControlTest : public BouquetControlsTest {
protected:
    void SetUp() override {
        BouquetControlsTest::SetUp();
        set_shop_animation_source([this](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
            asked.push_back(path);
            return a3d_test::timed_animation("level", 5.0f);
        });
    }
    void TearDown() override {
        set_shop_animation_source(nullptr);
        BouquetControlsTest::TearDown();
    }
    std::vector<std::string> asked;
};

TEST_F(AutoBouquetLevelControlTest, ProgressHintAndMedalsFollowTheLevel) {
    AutoBouquetLevel model("loc");
    model.set_sizes({10, 20});
    model.inc(25);
    RecordingBoard levels(&game, nullptr);
    AutoBouquetLevelControl control(model, levels);
    EXPECT_EQ(asked, (std::vector<std::string>{AutoBouquetLevelControl::progress_path,
                                               AutoBouquetLevelControl::completed_path,
                                               AutoBouquetLevelControl::flowers_path}));
    ASSERT_EQ(control.medals().size(), 2u);
    EXPECT_EQ(control.medals()[0].control->get_path(), model.path() + "/medals/medal.00001");
    EXPECT_TRUE(control.medals()[0].control->is_visible());
    EXPECT_FALSE(control.medals()[1].control->is_visible());
    control.set_hovered(true);
    control.on_update(0.1f);
    ASSERT_TRUE(control.progress_render());
    EXPECT_FLOAT_EQ(control.progress_render()->get_time(), (5.0f - 1.167f) * 0.75f);
    EXPECT_EQ(control.shown_render(), control.progress_render().get());
    EXPECT_EQ(levels.info_text_path(), "root/auto_bouquet/auto_bouquet_count/@text");
    const BouquetsBoard::Placeholders values{{L"%count%", L"5"}, {L"%level%", L"1"}};
    EXPECT_EQ(levels.info_placeholders(), values);
    EXPECT_TRUE(levels.announced.empty()) << "levels reached before are not announced";
    // The last level, reached while another screen lies over the board, waits.
    model.inc(5);
    levels.idle = false;
    control.on_update(0.1f);
    EXPECT_TRUE(levels.announced.empty());
    levels.idle = true;
    control.on_update(0.1f);
    EXPECT_EQ(levels.announced, std::vector<int>{2});
    EXPECT_TRUE(control.medals()[1].control->is_visible());
    EXPECT_EQ(control.shown_render(), control.completed_render().get());
    control.set_hovered(false);
    control.set_hovered_medal(2);
    control.on_update(0.1f);
    EXPECT_EQ(levels.info_title_path(), "root/auto_bouquet/level_2/@title");
}

TEST_F(AutoBouquetLevelControlTest, AnEmptyListShowsTheCompletedAnimationAndTheTimeNeverRunsBack) {
    AutoBouquetLevel model("loc");
    model.set_sizes({});
    RecordingBoard levels(&game, nullptr);
    AutoBouquetLevelControl control(model, levels);
    EXPECT_TRUE(control.medals().empty());
    EXPECT_EQ(control.shown_render(), control.completed_render().get());
    EXPECT_FLOAT_EQ(AutoBouquetLevelControl::progress_time(1.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AutoBouquetLevelControl::progress_time(3.167f, 0.5f), 1.0f);
}

}  // namespace

namespace {

TEST_F(BouquetControlsTest, TheInformationPanelShowsThePriceTheSalePays) {
    game.bonus.trade = 0.1f;
    kolta::fw::Control panel("root/info", kolta::fw::lang_property_manager_id);
    BouquetItemInfoControl info(panel, *board);
    EXPECT_FALSE(info.frame_visible()) << "no empty frame before anything is pointed at";
    const auto pear = stored("pear", {50, 350});
    stored("pear", {150, 350});
    board->set_hovered_item(pear);
    info.on_update(0.1f);
    EXPECT_TRUE(info.frame_visible());
    using L = BouquetItemInfoControl;
    EXPECT_EQ(info.shown_price(), 17) << "what the sale pays, trade bonus included";
    EXPECT_EQ(info.shown_price(), bouquet_item_sell_price(game, *pear));
    EXPECT_EQ(info.shown_count(), 2);
    for (auto shown : {L::name_label, L::text_label, L::count_label, L::price_label}) EXPECT_TRUE(info.label_visible(shown));
    EXPECT_FALSE(info.label_visible(L::dropped_item_label));
    info.on_update(0.1f);
    EXPECT_EQ(info.refreshes(), 1) << "the same item is not shown again";
    auto bug = std::make_shared<DroppedBugBouquetItem>(std::make_shared<DroppedBugItem>());
    board->set_hovered_item(bug);
    info.on_update(0.1f);
    EXPECT_TRUE(info.label_visible(L::dropped_item_label));
    EXPECT_FALSE(info.label_visible(L::price_label));
    board->set_info_text("root/hint/title/@text", "", {{L"%level%", L"2"}});
    info.on_update(0.1f);
    EXPECT_EQ(info.label_text(L::name_label), L"root/hint/title/@text");
    EXPECT_TRUE(board->info_title_path().empty()) << "the hint is taken once";
    board->set_hovered_item(nullptr);
    info.on_update(0.1f);
    EXPECT_FALSE(info.label_visible(L::name_label));
    EXPECT_FALSE(info.frame_visible()) << "the frame goes with the words";
}


// A placed item leaves the pointer, and its card with it: the card does not stay with the
// count of before the placing; a move over the place shows the placed item counted afresh.
TEST_F(BouquetControlsTest, APlacedItemsCardGoesWithItAndComesBackCountedAfresh) {
    kolta::fw::Control panel("root/info", kolta::fw::lang_property_manager_id);
    BouquetItemInfoControl info(panel, *board);
    Bouquet& b = bouquet({"pear", "pear"});
    const auto pear = stored("pear", {50, 350});
    stored("pear", {150, 350});
    click({52, 351});
    ASSERT_EQ(drag->drag_item(), pear);
    drag->on_move({130, 118});
    info.on_update(0.1f);
    EXPECT_EQ(info.shown_count(), 2);
    drag->on_update(0.5f);
    drag->on_press({130, 118});
    ASSERT_EQ(b.placed_item(0), pear);
    EXPECT_FALSE(board->hovered_item()) << "nothing is carried any more";
    info.on_update(0.1f);
    EXPECT_FALSE(info.frame_visible());
    drag->on_move({121, 111});
    EXPECT_EQ(board->hovered_item(), pear) << "the placed pear under the pointer";
    info.on_update(0.1f);
    EXPECT_TRUE(info.frame_visible());
    EXPECT_EQ(info.shown_count(), 1) << "one pear left in the storage";
}

}  // namespace

namespace {

// The cheat key reloads the scripts and the town's quests only with cheats on.
class CheatDrag : public kolta::verdane::DragBouquetItemControl {
public:
    using DragBouquetItemControl::DragBouquetItemControl;
    bool cheats_enabled() const override { return cheats; }
    void reload_scripts_and_quests() override { ++reloads; }
    bool cheats = false;
    int reloads = 0;
};

TEST_F(BouquetControlsTest, TheKeyRReloadsTheScriptsOnlyWithCheatsOn) {
    CheatDrag cheat(*board);
    kolta::fw::Input input;
    auto press = [&](int code) {
        EXPECT_TRUE(cheat.input_handler().catch_event(kolta::fw::KeyPressEvent(input, code)));
        EXPECT_FALSE(cheat.input_handler().process_event(kolta::fw::KeyPressEvent(input, code)));
    };
    press(82);
    EXPECT_EQ(cheat.reloads, 0);
    cheat.cheats = true;
    press(81);
    EXPECT_EQ(cheat.reloads, 0);
    press(82);
    EXPECT_EQ(cheat.reloads, 1);
}

}  // namespace

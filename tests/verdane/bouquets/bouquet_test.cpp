// Bouquets: the price in its rounding order, the bug-item places, selling conditions, the
// label, the timed bouquet and the storage boxes.
#include "verdane/bouquets/bouquet.h"

#include <cmath>
#include <stdexcept>


#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/config/config_keys.h"
#include "kolta/fakes.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "properties/fw_property_holder.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "properties/value_selecters.h"
#include "kolta/fw/gui/controls/control.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/bouquets/fakes.h"
#include "verdane/bouquets/timed_bouquet.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/items/items.h"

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
    std::shared_ptr<kolta::fw::a3d::Animation> animation() const override { return shown; }
    int radius() const override { return 5; }

    std::shared_ptr<kolta::fw::a3d::Animation> shown;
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

TEST_F(BouquetTest, TheMoneyIconShrinksToTheLabelAtItsTopRight) {
    struct Case {
        int w, h;
        Fw::Rect at;
    };
    const Case cases[] = {{72, 72, {68, 0, 36, 36}},   // by the height
                          {20, 20, {84, 0, 20, 20}},   // never grown
                          {300, 30, {0, 0, 104, 10}},  // the width asks for less
                          {200, 72, {4, 0, 100, 36}},  // the height asks for less
                          {0, 10, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(Bouquet::fit_money_icon({104, 36}, c.w, c.h), c.at) << c.w << " x " << c.h;
}

TEST_F(BouquetTest, TheLabelShowsThePriceAndIconOrInNoPriceModeTheTextAlone) {
    std::vector<std::string> asked;
    set_shop_image_source([&asked](const std::string& path) -> std::shared_ptr<Fw::Image> {
        asked.push_back(path);
        return a3d_test::solid_image(72, 72, 0xFFFFD54Fu);
    });
    Bouquet bouquet("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    bouquet.add_place(std::make_shared<PricedItem>(60));
    bouquet.init_places();
    ASSERT_TRUE(bouquet.animation());
    bouquet.set_price_k(plain_k());
    bouquet.on_update(0.1f);
    EXPECT_EQ(bouquet.label_text(), L"60");
    ASSERT_TRUE(bouquet.label_has_icon());
    ASSERT_TRUE(bouquet.label_image());
    auto* label = bouquet.label_image().get();
    EXPECT_EQ(label->GetWidth(), 104);
    EXPECT_EQ(label->GetHeight(), 36);
    EXPECT_EQ(label->get_pixel(100, 20).mAlpha, 255) << "the icon at the right";
    EXPECT_EQ(label->get_pixel(60, 20).mAlpha, 0) << "cleared elsewhere";
    EXPECT_EQ(asked, std::vector<std::string>{"data/interface/money/loc"});
    EXPECT_EQ(bouquet.animation()->animation()->get_texture("level.png"), bouquet.label_image());
    bouquet.on_update(0.1f);
    EXPECT_EQ(bouquet.label_renders(), 1) << "made again only when the price changes";

    farm->set_no_price_bouquets_mode(true);
    bouquet.on_update(0.1f);
    EXPECT_EQ(bouquet.sell_price(), 0);
    EXPECT_EQ(bouquet.label_renders(), 2);
    EXPECT_FALSE(bouquet.label_has_icon());
    EXPECT_EQ(bouquet.label_text(), L"root/hint/bouquet_price/@text");
    EXPECT_EQ(bouquet.label_image()->get_pixel(100, 20).mAlpha, 0);
    set_shop_image_source(nullptr);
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

TEST_F(BouquetTest, TheStopwatchStandsAtItsHolderAndTheTimerTextRoundsHalfUp) {
    TimedBouquet timed("timed_bouquet", 30.0f, farm.get());
    ASSERT_TRUE(timed.stopwatch());
    ASSERT_TRUE(timed.timer_text_spot());
    timed.set_on_top([] { return false; });
    for (const auto& [left, text] : {std::pair{12.5f, L"13"}, std::pair{12.49f, L"12"}}) {
        timed.set_time_left(left);
        timed.on_update(0.1f);
        EXPECT_EQ(timed.timer_text_spot()->spot()->get_text(), text);
    }
    EXPECT_FLOAT_EQ(timed.stopwatch()->get_position().x, 150.0f);
    EXPECT_FLOAT_EQ(timed.stopwatch()->get_position().y, 40.0f);
    EXPECT_EQ(timed.timer_text_spot()->get_rect_holder().path(),
              "root/bouquets_screen/bouquets_control/timed_bouquet/timer");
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

TEST_F(BouquetTest, TimedBouquetStandsStillWhileTheDebugSettingIsSet) {
    TimedBouquet timed("timed_bouquet", 10.0f, farm.get());
    {
        kolta::testing::SettingOn stop(kolta::fw::settings::config_keys().debug_stop_timed_bouquet);
        timed.on_update(1.0f);
        EXPECT_FLOAT_EQ(timed.time_left(), 10.0f);
    }
    timed.on_update(1.0f);
    EXPECT_FLOAT_EQ(timed.time_left(), 9.0f);
}

TEST_F(BouquetTest, TheShadowFollowsTheDraggedState) {
    auto item = std::make_shared<PricedItem>(1);
    const auto normal = [](const BouquetItem& i) {
        EXPECT_EQ(i.shadow_color(), Fw::Color(1, 2, 3, 4));
        EXPECT_EQ(i.shadow_offset(), (PointI{5, 6}));
        EXPECT_FLOAT_EQ(i.shadow_scale(), 0.5f);
    };
    normal(*item);
    item->set_dragged(true);
    EXPECT_EQ(item->shadow_color(), Fw::Color(0, 0, 0, 100)) << "the dragged defaults";
    EXPECT_EQ(item->shadow_offset(), (PointI{10, 10}));
    EXPECT_FLOAT_EQ(item->shadow_scale(), 1.0f);

    // A box draws a dragged item as lying again, with the normal shadow.
    BouquetItems box(&game, 10, 1);
    box.set_rectangle({0, 0}, {100, 100});
    item->shown = make_sample_plant_animation(10, 10, "level.png");
    box.add_item(item);
    auto canvas = std::make_shared<Fw::MemoryImage>();
    canvas->Create(120, 120);
    Fw::Graphics g(canvas.get());
    box.draw(g, nullptr);
    EXPECT_FALSE(item->is_dragged());
    normal(*item);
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

// A flat picture of w x h standing from the animation's origin to the right and down,
// opaque only inside a border of the given width.
std::shared_ptr<kolta::fw::a3d::Animation> framed_quad(int w, int h, int border) {
    auto animation = std::make_shared<kolta::fw::a3d::Animation>();
    auto object = kolta::verdane::make_standing_quad("label", float(w), float(h), "level.png");
    const float fw = float(w), fh = float(h);
    object->mesh.set_vertices({kolta::fw::a3d::MeshVertex{0, 0, 0, 0, 0, 0}, kolta::fw::a3d::MeshVertex{fw, 0, 0, 1, 0, 0},
                               kolta::fw::a3d::MeshVertex{0, -fh, 0, 0, 1, 0},
                               kolta::fw::a3d::MeshVertex{fw, -fh, 0, 1, 1, 0}});
    animation->objects.push_back(std::move(object));
    std::vector<std::uint32_t> bits(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            bits[std::size_t(y) * std::size_t(w) + std::size_t(x)] = edge ? 0x00000000u : 0xFFC82828u;
        }
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->SetBits(bits.data(), w, h, true);
    animation->set_texture("level.png", picture);
    return animation;
}

TEST_F(BouquetTest, TheHitTestLooksAtTheAnimationWhereItIsDrawnUnderAnOffsetParent) {
    const auto look = framed_quad(60, 40, 6);
    set_shop_animation_source([&look](const std::string&) { return look; });
    kolta::fw::Control screen_root;
    screen_root.set_position({6, 6});
    screen_root.set_dimensions({1024, 768});
    Bouquet bouquet("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    screen_root.add_child(bouquet);
    bouquet.set_position({100, 50});
    bouquet.set_dimensions({60, 40});
    bouquet.set_animation_name("bouquet");
    ASSERT_TRUE(bouquet.animation());
    const auto origin = bouquet.get_absolute_position();
    ASSERT_EQ(origin, (kolta::math::Point2<int>{106, 56}));
    struct Case {
        int x, y;
        bool hit;
    };
    // The transparent frame is 6 pixels wide: the parent's offset must not shift the test
    // into the opaque middle at the top left, nor out of it at the bottom right.
    const Case cases[] = {{2, 2, false}, {5, 20, false}, {8, 8, true}, {52, 32, true}, {55, 20, false}, {70, 20, false}};
    for (const auto& c : cases)
        EXPECT_EQ(bouquet.inside({origin.x + c.x, origin.y + c.y}), c.hit) << c.x << "; " << c.y;
    EXPECT_TRUE(bouquet.is_editable());
    screen_root.add_child(bouquet);
    bouquet.detach();
    set_shop_animation_source(nullptr);
    Bouquet bare("buqet_2", "root/bouquets_screen/bouquet_points", farm.get());
    bare.set_dimensions({60, 40});
    EXPECT_FALSE(bare.inside({10, 10})) << "no animation, no hit";
}

TEST_F(BouquetTest, DesignModeOffersTheZoomRangeAndEachPlaceOnTheWindow) {
    kolta::properties::PropertyValueSelecters registry;
    kolta::properties::set_property_value_selecters(&registry);
    Bouquet bouquet("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    bouquet.set_position({30, 40});
    bouquet.add_place(std::make_shared<PricedItem>(10));
    bouquet.add_place(std::make_shared<PricedItem>(20));
    bouquet.init_places();
    kolta::properties::set_property_value_selecters(nullptr);
    const auto zoom = std::dynamic_pointer_cast<kolta::properties::ValueRangePropertyValueSelecter>(
        registry.find("root/bouquets_screen/bouquet_points/c2", "zoom"));
    ASSERT_TRUE(zoom);
    EXPECT_FLOAT_EQ(zoom->step(), 0.1f);
    EXPECT_FLOAT_EQ(zoom->minimum(), 0.01f);
    EXPECT_FLOAT_EQ(zoom->maximum(), 100.0f);
    for (const char* place : {"p1", "p2"}) {
        const std::string path = std::string("root/bouquets_screen/bouquet_points/c2/") + place;
        const auto picker =
            std::dynamic_pointer_cast<kolta::fw::PositionOnWindowPropertyValueSelecter>(registry.find(path, "position"));
        ASSERT_TRUE(picker) << place;
        EXPECT_EQ(picker->origin(), (kolta::math::Point2<int>{30, 40}));
        EXPECT_EQ(picker->holder_path(), path);
    }
}

TEST_F(BouquetTest, DrawingPutsTheBouquetsOwnLabelOnASharedAnimation) {
    const auto look = framed_quad(60, 40, 0);
    set_shop_animation_source([&look](const std::string&) { return look; });
    Bouquet bouquet("buqet_1", "root/bouquets_screen/bouquet_points", farm.get());
    bouquet.set_dimensions({60, 40});
    bouquet.set_animation_name("bouquet");
    auto request = std::make_shared<PricedItem>(10);
    request->shown = framed_quad(10, 10, 0);
    bouquet.add_place(request);
    bouquet.init_places();
    ASSERT_EQ(bouquet.price_texture_name(), "level.png");
    bouquet.on_update(0.0f);
    ASSERT_TRUE(bouquet.label_image());
    // Another bouquet sharing the animation puts its own label on it; drawing this one
    // puts this one's back.
    look->set_texture("level.png", a3d_test::solid_image(4, 4, 0xFF0000FFu));
    Fw::MemoryImage target;
    target.Create(120, 80);
    target.ClearBits();
    {
        Fw::Graphics g(&target);
        bouquet.on_draw(&g);
    }
    EXPECT_EQ(look->get_texture("level.png"), bouquet.label_image());
    set_shop_animation_source(nullptr);
}

// The farm shop control over a farm of the location "loc": the item list, the buy
// bubble and its dialog, the purchase and the items panel.
#include "verdane/widgets/shop_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/state/location_xml.h"
#include "verdane/shop/storages.h"
#include "verdane/shop/farm_str_button.h"
#include "verdane/shop/shop_item_registry.h"
#include "verdane/widgets/fakes.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/small_widgets.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/widgets/shop_items_panel.h"
#include "verdane/widgets/string_button.h"
#include "framework/triangles/triangle_fillers.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/bouquet_items.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/common_param.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/items.h"
#include "verdane/game/startup/startup_data.h"
#include "verdane/shop/buy_ridges_screen.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/bouquet_controls.h"

namespace {

using namespace kolta::verdane;
using farm_fakes::FakeGame;

// A shop item with a picture that counts its purchases.
class SoldItem : public ShopItem {
public:
    SoldItem(std::string kind_word, int cost, std::shared_ptr<Fw::Image> picture)
        : kind_word(std::move(kind_word)), cost(cost), picture(std::move(picture)) {}
    int depth_key() const override { return depth; }
    void draw(Fw::Graphics&) override {}
    const std::wstring& title() override { return text; }
    int price() override { return cost; }
    std::shared_ptr<Fw::Image> icon() override { return picture; }
    const std::wstring& description() override { return text; }
    bool is_locked() override { return false; }
    std::string kind() override { return kind_word; }
    bool hit_test(const PointI& p) override { return p.x >= x && p.x < x + 50 && p.y >= 0 && p.y < 50; }
    std::shared_ptr<ShopItem> clone() const override { return std::make_shared<SoldItem>(*this); }
    int cursor() override { return 7; }
    bool has_offer() override { return offer; }
    void buy() override { ++*bought; }

    std::string kind_word;
    int cost;
    std::shared_ptr<Fw::Image> picture;
    std::wstring text = L"thing";
    int x = 0;
    int depth = 0;
    bool offer = true;
    std::shared_ptr<int> bought = std::make_shared<int>(0);
};

constexpr const char* kNewMarkPath = "data/shop_items/new_icon.a3d";

const char* const kLocation = R"(<root><locations><loc><farm><shop>
  <buy items="apple; nosuch; ridge_a; ridge_b; bare"/>
</shop></farm></loc></locations></root>)";

const char* const kSkin = R"(<root>
  <buy_shop_item_screen><item_desc_text position="20; 100" dimensions="200; 50"/>
    <image_rect position="10; 10" dimensions="60; 80"/></buy_shop_item_screen>
  <button><buy dimensions="40; 30"/><cancel dimensions="50; 20"/></button>
</root>)";

class ShopControlTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases("<root/>", kLocation);
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        clear_location_xml();
        skins = std::make_unique<gui_test::Skins>(scratch, kSkin);
        game.set_current_location("loc");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        root.set_dimensions({1024, 768});
        auto picture = a3d_test::solid_image(20, 20, 0xFFFFFFFFu);
        auto apple = std::make_shared<SoldItem>("apple", 30, picture);
        apple_bought = apple->bought;
        game.shop_items().set("apple", apple);
        auto ridge_a = std::make_shared<SoldItem>("ridge", 5, picture);
        ridge_a->x = 100;
        game.shop_items().set("ridge_a", ridge_a);
        game.shop_items().set("ridge_b", std::make_shared<SoldItem>("ridge", 5, picture));
        auto bare = std::make_shared<SoldItem>("bare", 5, nullptr);
        bare->x = 200;
        bare->offer = false;
        game.shop_items().set("bare", bare);
        game.add_money(30);
    }
    void TearDown() override {
        shop.reset();
        game.farm = nullptr;
        farm.reset();
        skins.reset();
        clear_location_xml();
        FarmDataTest::TearDown();
    }
    void make_shop() { shop = std::make_unique<ShopControl>(root, farm.get(), resources.manager()); }
    void press(const PointI& p) {
        input.set_cursor_position(p);
        shop->process_event(kolta::fw::SelectPressEvent(input));
    }
    // Draws the shop once and lets the bubble finish growing.
    void settle() {
        Fw::MemoryImage image;
        image.Create(1024, 768);
        {
            Fw::Graphics g(&image);
            shop->on_draw(&g);
        }
        shop->on_update(0.2f);
        shop->on_update(0.0f);
    }
    void key(int code) {
        ASSERT_NE(shop->buy_dialog(), nullptr);
        shop->buy_dialog()->process_event(kolta::fw::KeyPressEvent(input, code));
    }

    gui_test::Scratch scratch{"widgets_shop_control"};
    std::unique_ptr<gui_test::Skins> skins;
    widgets_test::Resources resources;
    kolta::fw::Input input;
    FakeGame game;
    std::unique_ptr<Farm> farm;
    kolta::fw::Control root;
    std::unique_ptr<ShopControl> shop;
    std::shared_ptr<int> apple_bought;
};

TEST_F(ShopControlTest, FillSkipsUnknownNamesWithOneMessageAndTakesTheFirstRidge) {
    kolta::testing::CapturedLog log("shop_fill.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
        make_shop();
        log.stream().flush();
    }
    const std::string text = log.text();
    const std::string message = "Not found shop item:\"nosuch\"";
    ASSERT_NE(text.find(message), std::string::npos) << text;
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << text;
    ASSERT_EQ(shop->items().size(), 4u);
    ASSERT_NE(shop->items()[1], nullptr);
    EXPECT_EQ(shop->items()[1]->kind(), "ridge");
    // The first of kind "ridge" is the ridges item, not a later one; "ridges" names no kind.
    EXPECT_EQ(shop->listed_ridges_item(), shop->items()[1].get());
    EXPECT_EQ(shop->ridges_item(), nullptr);  // not the farm's ridges item
    EXPECT_EQ(shop->item_at({110, 10}), shop->items()[1].get());
}

TEST_F(ShopControlTest, MoneyEqualToThePriceOffersTheBuyButtonAndEnterBuys) {
    make_shop();
    press({10, 10});
    ASSERT_NE(shop->bubble(), nullptr);
    EXPECT_EQ(shop->bubble()->get_parent(), shop.get());
    EXPECT_FALSE(shop->bubble()->is_visible());
    settle();
    EXPECT_TRUE(shop->bubble()->is_visible());
    ASSERT_NE(shop->buy_dialog(), nullptr);
    EXPECT_TRUE(shop->buy_dialog()->buy_button().is_visible());
    EXPECT_TRUE(shop->buy_dialog()->buy_button().is_enabled());
    key(13);
    EXPECT_EQ(*apple_bought, 1);
    EXPECT_EQ(shop->bubble()->get_parent(), nullptr);
}

TEST_F(ShopControlTest, LessMoneyLeavesOnlyCancelAndEscapeCloses) {
    game.add_money(-1);
    make_shop();
    press({10, 10});
    ASSERT_NE(shop->buy_dialog(), nullptr);
    EXPECT_FALSE(shop->buy_dialog()->buy_button().is_visible());
    key(13);
    EXPECT_EQ(*apple_bought, 0);
    EXPECT_NE(shop->bubble()->get_parent(), nullptr);
    key(27);
    EXPECT_EQ(shop->bubble()->get_parent(), nullptr);
    EXPECT_EQ(*apple_bought, 0);
}

TEST_F(ShopControlTest, TheBuyChecksTheMoneyAgain) {
    make_shop();
    press({10, 10});
    settle();
    game.add_money(-20);
    key(13);
    EXPECT_EQ(*apple_bought, 0);
    EXPECT_EQ(shop->bubble()->get_parent(), nullptr);
}

TEST_F(ShopControlTest, ASecondClickReplacesTheBubbleAtOnce) {
    make_shop();
    press({10, 10});
    {
        kolta::fw::Tooltip* first = shop->bubble();
        ASSERT_NE(first, nullptr);
        const std::size_t running = shop->controllers().size();
        press({110, 10});
        EXPECT_NE(shop->bubble(), first);
        EXPECT_EQ(shop->controllers().size(), running + 1);  // the new growth, no shrinking
        EXPECT_EQ(shop->click_point(), (PointI{110, 10}));
    }
    // An item with nothing to show drops the bubble; the growth that ran for it ends quietly.
    press({210, 10});
    EXPECT_EQ(shop->bubble(), nullptr);
    for (int i = 0; i < 5; ++i) shop->on_update(0.1f);
}

TEST_F(ShopControlTest, FirstVegetationIsMarkedFromTheSecondDay) {
    make_shop();
    EXPECT_FALSE(game.have_mark("first_vegetation"));
    shop.reset();
    game.next_day();
    make_shop();
    EXPECT_TRUE(game.have_mark("first_vegetation"));
}

TEST_F(ShopControlTest, AChallengeGameMayAlwaysStartTheDay) {
    make_shop();
    EXPECT_NE(game.name(), "adventure");
    EXPECT_TRUE(shop->can_start_day());
}

TEST_F(ShopControlTest, BuyDialogButtonsStandUnderTheDescriptionAtAQuarterAndThreeQuarters) {
    SoldItem item("apple", 10, nullptr);
    BuyShopItemControl dialog(&item, L"", L"", L"", resources.manager());
    const auto buy = dialog.buy_button().get_dimensions();
    const auto cancel = dialog.cancel_button().get_dimensions();
    const int right = 20 + 200;
    const int bottom = 100 + dialog.description_rect().height;
    EXPECT_EQ(dialog.buy_button().get_position(), (PointI{right / 4 - buy.width / 2, bottom + 10}));
    EXPECT_EQ(dialog.cancel_button().get_position(), (PointI{(right / 4) * 3 - cancel.width / 2, bottom + 10}));
    EXPECT_EQ(dialog.get_dimensions().width, right);
    EXPECT_EQ(dialog.get_dimensions().height, bottom + std::max(buy.height, cancel.height) + 20);
    EXPECT_FALSE(dialog.buy_button().is_visible());

    int buys = 0, cancels = 0;
    dialog.set_on_cancel([&] { ++cancels; });
    dialog.process_event(kolta::fw::KeyPressEvent(input, 13));
    EXPECT_EQ(buys, 0);
    dialog.set_on_buy([&] { ++buys; });
    dialog.process_event(kolta::fw::KeyPressEvent(input, 13));
    dialog.process_event(kolta::fw::KeyPressEvent(input, 27));
    dialog.process_event(kolta::fw::KeyPressEvent(input, 65));
    EXPECT_EQ(buys, 1);
    EXPECT_EQ(cancels, 1);
}

TEST(BuyShopItemDialog, PicturesFitTheRectangle) {
    struct Case {
        SizeI picture, rect, expected;
    };
    const Case cases[] = {
        {{20, 30}, {60, 80}, {20, 30}},    // fits
        {{100, 200}, {60, 80}, {40, 80}},  // taller than wide: width first, then height
        {{100, 120}, {60, 200}, {60, 72}}, // taller than wide, fits after the width
        {{200, 60}, {60, 80}, {200, 60}},    // wider than tall and not too tall: kept
        {{200, 100}, {60, 80}, {160, 80}},   // wider than tall and too tall: the height
        {{300, 160}, {60, 80}, {150, 80}},   // wider than tall: only the height is fitted
    };
    for (const Case& c : cases) {
        const SizeI got = fit_shop_picture(c.picture, c.rect);
        EXPECT_EQ(got.width, c.expected.width) << c.picture.width << "x" << c.picture.height;
        EXPECT_EQ(got.height, c.expected.height) << c.picture.width << "x" << c.picture.height;
    }
}

TEST_F(ShopControlTest, WithNothingToBuyThePanelAndItsUpButtonHide) {
    auto quiet = std::make_shared<SoldItem>("ridge", 5, nullptr);
    quiet->offer = false;
    game.shop_items().set("ridge_a", quiet);
    game.shop_items().set("ridge_b", quiet);
    auto none = std::make_shared<SoldItem>("apple", 30, nullptr);
    none->offer = false;
    game.shop_items().set("apple", none);
    make_shop();
    ASSERT_NE(shop->items_panel(), nullptr);
    EXPECT_TRUE(shop->items_panel()->buttons().empty());
    EXPECT_FALSE(shop->items_panel()->is_visible());
    EXPECT_FALSE(shop->up_button().is_visible());
}

TEST_F(ShopControlTest, AnUnseenItemRaisesThePanelAtOnceAndHoldsIt) {
    make_shop();
    InterfaceShopItemsControl& panel = *shop->items_panel();
    ASSERT_EQ(panel.buttons().size(), 3u);  // bare offers nothing
    EXPECT_TRUE(panel.shown());
    EXPECT_EQ(panel.get_position().y, panel.shown_y());
    panel.on_update(1.0f);
    EXPECT_EQ(panel.hide_timer(), 999.0f);
    for (const auto& item : shop->items()) farm->mark_shop_item_seen(item->kind());
    panel.refill();
    EXPECT_FALSE(panel.shown());
    EXPECT_EQ(panel.get_position().y, panel.hidden_y());
    EXPECT_TRUE(shop->up_button().is_visible());
}

// A "new" mark goes on pulsing with every update, pointed at or not, and marks only its own
// button for drawing; once its item is seen it goes.
TEST_F(ShopControlTest, NewMarksPulseWithEveryUpdateUntilTheirItemIsSeen) {
    // A pulse of a second, over and over, as the game's mark.
    auto pulse = a3d_test::timed_animation("new_mark", 1.0f);
    pulse->objects.front()->transformation.cycle = kolta::g::Controller::cycle_loop;
    resources.animations[kNewMarkPath] = pulse;
    make_shop();
    InterfaceShopItemsControl& panel = *shop->items_panel();
    ASSERT_EQ(panel.buttons().size(), 3u);
    ShopItemButtonControl& button = *panel.buttons().front();
    ASSERT_NE(button.new_mark(), nullptr);
    const float start = button.new_mark()->get_time();
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 1.0f);
    float time = start;
    for (int i = 0; i < 400; ++i) {
        button.get_widget()->mDirty = false;
        button.on_update(0.02f);
        time += 0.02f;
        ASSERT_TRUE(button.get_widget()->mDirty) << "update " << i;
    }
    const float period = button.new_mark()->play_time();
    ASSERT_GT(period, 0.0f);
    EXPECT_NEAR(std::fmod(button.new_mark()->get_time(), period), std::fmod(time, period), 1e-3f)
        << "advanced by every update's time, eight pulses on";
    panel.set_dimensions({1024, 200});
    shop->items_panel()->panel().set_dimensions({1024, 200});
    button.set_dimensions({80, 80});
    const auto at = button.get_absolute_position();
    input.set_cursor_position({at.x + 5, at.y + 5});
    button.process_event(kolta::fw::PositionEvent(input, 0, 0));
    ASSERT_TRUE(button.hovered());
    button.on_update(0.1f);
    // Its card seen, the item loses its mark once the pointer left.
    input.set_cursor_position({at.x + 5, at.y - 300});
    button.process_event(kolta::fw::PositionEvent(input, 0, 0));
    button.on_update(0.1f);
    button.on_update(0.1f);
    EXPECT_EQ(button.new_mark(), nullptr);
}

// The card's Buy is the one way to buy: a press on the item's button buys nothing (a click
// meant to look spent the money at once), and the card stays while the pointer goes up
// from the button through the gap to the card's Buy (it closed there, so that only a jump
// reached the Buy).
TEST_F(ShopControlTest, TheCardsBuyIsTheOneWayToBuyAndTheCardStaysOnTheWayUpToIt) {
    make_shop();
    InterfaceShopItemsControl& panel = *shop->items_panel();
    ShopItemButtonControl* button = nullptr;
    for (const auto& each : panel.buttons())
        if (each->info().item() && each->info().item()->kind() == "apple") button = each.get();
    ASSERT_NE(button, nullptr);
    panel.set_dimensions({1024, 200});
    panel.panel().set_dimensions({1024, 200});
    button->set_dimensions({80, 80});
    const auto at = button->get_absolute_position();
    const auto move = [&](const PointI& p) {
        input.set_cursor_position(p);
        panel.process_event(kolta::fw::PositionEvent(input, 0, 0));
        button->process_event(kolta::fw::PositionEvent(input, 0, 0));
        button->on_update(0.05f);
    };
    move({at.x + 40, at.y + 40});
    ShopItemInfoControl& card = button->info();
    ASSERT_NE(card.get_parent(), nullptr) << "the hovered button shows its card";
    // The card 40 pixels above the button, as the shelf's cards stand over its icons.
    card.set_dimensions({240, 200});
    card.set_position({card.get_position().x, at.y - 240});
    input.set_cursor_position({at.x + 40, at.y + 40});
    EXPECT_TRUE(button->process_event(kolta::fw::SelectPressEvent(input))) << "the press is taken";
    EXPECT_EQ(*apple_bought, 0) << "a press on the button buys nothing";
    ASSERT_NE(card.get_parent(), nullptr);
    for (int y = at.y + 40; y >= at.y - 60; y -= 5) {
        move({at.x + 40, y});
        ASSERT_NE(card.get_parent(), nullptr) << "the card closed at y " << y;
    }
    card.buy();
    EXPECT_EQ(*apple_bought, 1) << "its Buy buys";
    // Off to the side of the gap the card goes.
    move({at.x + 400, at.y - 20});
    EXPECT_EQ(card.get_parent(), nullptr);
}

// The card shows the item through its own controls: the title on the title picture, the
// price and description in the frame, the picture in the picture frame; the price blinks
// red while the player cannot pay.
TEST_F(ShopControlTest, TheCardShowsTheItemThroughItsFrameTitleAndTexts) {
    make_shop();
    ShopItemButtonControl& button = *shop->items_panel()->buttons().front();
    ShopItemInfoControl& card = button.info();
    const auto item = card.item();
    ASSERT_TRUE(item);
    EXPECT_EQ(card.frame().get_parent(), &card);
    EXPECT_EQ(card.image_frame().get_parent(), &card.frame());
    EXPECT_EQ(card.picture().get_parent(), &card.image_frame());
    EXPECT_EQ(card.title_image().get_parent(), &card);
    EXPECT_EQ(card.title_spot().get_parent(), &card.title_image());
    EXPECT_EQ(card.price_spot().get_parent(), &card.frame());
    EXPECT_EQ(card.desc_spot().get_parent(), &card.frame());
    card.on_update(0.0f);
    EXPECT_EQ(card.title_spot().text_spot().spot()->get_text(), L"thing");
    EXPECT_EQ(card.desc_spot().text_spot().spot()->get_text(), L"thing");
    EXPECT_EQ(card.price_spot().text_spot().spot()->get_text(), card.price_text());
    EXPECT_EQ(card.picture().get_image(), item->icon());
    const Fw::Color own = card.price_spot().text_spot().spot()->get_color();
    game.add_money(-game.money());
    card.buy();
    card.blink().on_update(0.0f);
    card.on_update(0.0f);
    EXPECT_EQ(card.price_spot().text_spot().spot()->get_color(), Fw::Color(255, 0, 0, 255)) << "blinking red";
    for (int i = 0; i < 20; ++i) card.blink().on_update(0.5f);
    card.on_update(0.0f);
    EXPECT_EQ(card.price_spot().text_spot().spot()->get_color(), own);
    // An item that is gone empties the price and description.
    card.set_item({});
    card.on_update(0.0f);
    EXPECT_EQ(card.price_spot().text_spot().spot()->get_text(), L"");
    EXPECT_EQ(card.desc_spot().text_spot().spot()->get_text(), L"");
}

TEST_F(ShopControlTest, LeavingThePanelWhileItRisesTurnsItBack) {
    make_shop();
    for (const auto& item : shop->items()) farm->mark_shop_item_seen(item->kind());
    InterfaceShopItemsControl& panel = *shop->items_panel();
    panel.refill();
    panel.set_dimensions({400, 100});
    const auto at = panel.get_absolute_position();
    input.set_cursor_position({at.x + 5, at.y + 5});
    panel.process_event(kolta::fw::PositionEvent(input, 0, 0));
    EXPECT_TRUE(panel.showing());
    panel.on_update(0.01f);
    input.set_cursor_position({at.x + 5, at.y - 300});
    panel.process_event(kolta::fw::PositionEvent(input, 0, 0));
    EXPECT_TRUE(panel.hiding());
    EXPECT_FALSE(panel.showing());
    for (int i = 0; i < 10; ++i) panel.on_update(0.1f);
    EXPECT_FALSE(panel.hiding());
    EXPECT_FALSE(panel.shown());
    EXPECT_EQ(panel.get_position().y, panel.hidden_y());
}

// Down, the panel shows its up button above the strip left at the window's foot: the
// pointer over that handle, or a press on it, raises the panel as the strip does.
TEST_F(ShopControlTest, TheUpButtonRaisesThePanelItHandles) {
    for (const bool by_press : {false, true}) {
        make_shop();
        for (const auto& item : shop->items()) farm->mark_shop_item_seen(item->kind());
        InterfaceShopItemsControl& panel = *shop->items_panel();
        panel.refill();
        panel.set_dimensions({400, 20});
        ASSERT_TRUE(shop->up_button().is_visible());
        shop->up_button().set_dimensions({128, 40});
        shop->up_button().set_position({panel.get_position().x + 100, panel.hidden_y() - 40});
        const auto at = shop->up_button().get_absolute_position();
        input.set_cursor_position({at.x + 64, at.y + 20});
        if (by_press) {
            EXPECT_TRUE(panel.process_event(kolta::fw::SelectPressEvent(input)));
        } else {
            EXPECT_FALSE(panel.process_event(kolta::fw::PositionEvent(input, 0, 0)));
        }
        EXPECT_TRUE(panel.showing()) << (by_press ? "a press" : "a move");
        for (int i = 0; i < 100; ++i) panel.on_update(0.1f);  // the whole height at the plain speed
        EXPECT_TRUE(panel.shown());
        EXPECT_EQ(panel.get_position().y, panel.shown_y());
        // Up, the panel has no handle: the same place is only the field behind.
        input.set_cursor_position({at.x + 64, at.y - 300});
        panel.process_event(kolta::fw::PositionEvent(input, 0, 0));
        input.set_cursor_position({at.x + 64, at.y + 20});
        EXPECT_FALSE(panel.process_event(kolta::fw::SelectPressEvent(input)));
        shop.reset();
    }
}

}  // namespace

namespace {

using namespace kolta::verdane;
using farm_fakes::FakeGame;

// The sample farm location_1: its shop lists the ridges, the buildings, the fountain
// and the ridge decoration.
class SampleShopTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_sample_farm();
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        clear_location_xml();
        game.set_current_location(sample_location);
        farm = std::make_unique<Farm>(&game, sample_location);
        game.farm = farm.get();
        root.set_dimensions({1024, 768});
        // The tank's next level is offered once its mark is set.
        game.set_mark("water_storage_" + std::to_string(farm->water_storage().level() + 1));
        shop = std::make_unique<ShopControl>(root, farm.get(), resources.manager());
    }
    void TearDown() override {
        shop.reset();
        game.farm = nullptr;
        farm.reset();
        clear_location_xml();
        clear_items_xml();
        FarmDataTest::TearDown();
    }
    ShopItemButtonControl* button_of(const std::string& prefix) {
        for (const auto& button : shop->items_panel()->buttons()) {
            auto item = button->info().item();
            if (item && item->kind().rfind(prefix, 0) == 0) return button.get();
        }
        return nullptr;
    }

    widgets_test::Resources resources;
    FakeGame game;
    std::unique_ptr<Farm> farm;
    kolta::fw::Control root;
    std::unique_ptr<ShopControl> shop;
};

TEST_F(SampleShopTest, TheTanksNextLevelAndTheRidgeDecorationAreBoughtThroughTheirCards) {
    std::string kinds;
    for (const auto& item : shop->items()) kinds += item->kind() + " ";
    // The sample's well has nothing on offer for the location and is not listed.
    ASSERT_EQ(kinds, "ridge water_storage_" + std::to_string(farm->water_storage().level() + 1) +
                         " product_storage_ fountain_1 ridge_1 beehive_1 ");
    ASSERT_NE(shop->ridges_item(), nullptr) << "the farm's ridges item";
    const int tank = farm->water_storage().level();
    ShopItemButtonControl* tank_button = button_of("water_storage");
    ASSERT_NE(tank_button, nullptr);
    // Without the money the card blinks and nothing is bought.
    tank_button->info().buy();
    EXPECT_EQ(farm->water_storage().level(), tank);
    game.add_money(100000);
    tank_button->info().buy();
    EXPECT_EQ(farm->water_storage().level(), tank + 1);
    shop->items_panel()->on_update(0.0f);  // the refill the purchase asked for

    const int ridge_level = farm->decoration_level("ridge");
    ShopItemButtonControl* ridge_button = button_of("ridge_");
    ASSERT_NE(ridge_button, nullptr);
    ridge_button->info().buy();
    EXPECT_EQ(farm->decoration_level("ridge"), ridge_level + 1);
}

// A stored product lying in the cell at p, in the farm's inventory.
std::shared_ptr<ProductBouquetItem> store(Farm& farm, BouquetItems& cell, const std::string& name, const PointI& p) {
    auto product = std::make_shared<Product>(name, sample_location);
    farm.inventory_manager().add(product);
    auto item = std::make_shared<ProductBouquetItem>(product);
    item->set_position(p);
    cell.add_item(item);
    return item;
}

int stored_count(Farm& farm, const std::string& name) {
    int n = 0;
    if (Inventory* list = farm.inventory_manager().items("product")) {
        const auto found = list->items().find(name);
        if (found != list->items().end())
            for (const auto& item : found->second)
                if (!item->is_removed()) ++n;
    }
    return n;
}

// A day's end on location_1 as the player plays it: the tank's next level and a ridge for
// sale are bought through the shop's cards, the ridge on the ridge purchase screen; then
// an order of an apple and a pear is filled by the mouse from the storage, sold, and the
// pears left over go with the sell-all button.
TEST_F(SampleShopTest, ATankLevelAndARidgeAreBoughtThenABouquetIsFilledByHandAndSold) {
    Fw::InitTriangleFillers();
    std::string error;
    ASSERT_TRUE(write_startup_data(".", error)) << error;  // the items file with the ridge price
    clear_items_xml();  // an earlier test of the process may have read another
    // The ridges take their picture from the ridge decoration; a plain 96 x 60 one here.
    set_farm_animation_loader([](const std::string& name) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        if (name != "data/game/farms/a3d/location_1/decoration/ridge/ridge_0.a3d") return nullptr;
        auto animation = std::make_shared<kolta::fw::a3d::Animation>();
        animation->objects.push_back(a3d_test::quad_object("ridge", 0, -60, 96, 0));
        animation->set_texture("ridge.png", a3d_test::solid_image(4, 4, 0xFF806040u));
        return animation;
    });
    std::vector<std::shared_ptr<kolta::screens::Screen>> pushed;
    set_shop_screen_pusher([&](Game&, const std::shared_ptr<kolta::screens::Screen>& screen) { pushed.push_back(screen); });
    game.set_mark("shop_ridges");
    shop = std::make_unique<ShopControl>(root, farm.get(), resources.manager());
    game.add_money(1000 - game.money());

    // The tank's card.
    const int tank = farm->water_storage().level();
    ShopItemButtonControl* tank_button = button_of("water_storage");
    ASSERT_NE(tank_button, nullptr);
    const int tank_price = tank_button->info().item()->price();
    EXPECT_EQ(tank_price, 40) << "the sample's second level";
    tank_button->info().buy();
    EXPECT_EQ(farm->water_storage().level(), tank + 1);
    EXPECT_EQ(game.money(), 1000 - tank_price);
    shop->items_panel()->on_update(0.0f);

    // The ridges' card opens the purchase screen over the shop; a click on the ridge for
    // sale pays the ridge price and installs it.
    RidgesShopItem* ridges = shop->ridges_item();
    ASSERT_NE(ridges, nullptr);
    ShopItemButtonControl* ridges_button = nullptr;
    for (const auto& button : shop->items_panel()->buttons())
        if (button->info().item().get() == ridges) ridges_button = button.get();
    ASSERT_NE(ridges_button, nullptr) << "a ridge is for sale";
    ASSERT_GT(ridges->base_price(), 0);
    const int ridge_price = kolta::verdane::ridge_price(&game, ridges->base_price());
    EXPECT_EQ(ridges->price(), ridge_price);
    EXPECT_EQ(ridge_price, 60) << "the sample's base price at the plain skill and difficulty";
    ASSERT_EQ(farm->not_installed_ridges().size(), 6u);
    const auto ridge = farm->not_installed_ridges().front();
    const std::size_t installed = farm->ridges().size();
    ridges_button->info().buy();
    ASSERT_EQ(pushed.size(), 1u);
    auto* purchase = dynamic_cast<BuyRidgesScreen*>(pushed.front().get());
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase, ridges->purchase_screen());
    purchase->on_mouse_move(ridge->position().x - 10, ridge->position().y - 10);
    purchase->on_select_press();
    EXPECT_FALSE(ridge->is_installed()) << "a click beside the ridge buys nothing";
    EXPECT_EQ(game.money(), 1000 - tank_price);
    // The press on the ridge buys it by its own point, whatever pointer move came last.
    purchase->on_select_press_at({ridge->position().x + 48, ridge->position().y + 30});
    EXPECT_TRUE(ridge->is_installed());
    EXPECT_EQ(farm->ridges().size(), installed + 1);
    EXPECT_EQ(game.money(), 1000 - tank_price - ridge_price);
    EXPECT_EQ(purchase->pops_requested(), 1);
    set_shop_screen_pusher(nullptr);
    set_farm_animation_loader(nullptr);
    shop.reset();

    // The bouquet shop: the farm's orders side by side, one storage cell under them.
    farm->refill_bouquets();
    std::vector<Bouquet*> orders;
    Bouquet* order = nullptr;
    for (const auto& made : farm->bouquets()) {
        made->set_position({220 * static_cast<int>(orders.size()), 100});
        orders.push_back(made.get());
        if (!order && made->places_count() == 2 && made->request(0).inventory_item_name() == "apple" &&
            made->request(1).inventory_item_name() == "pear")
            order = made.get();
    }
    ASSERT_NE(order, nullptr) << "the sample's order of an apple and a pear";
    BouquetsBoard board(&game, &root);
    BouquetItems cell(&game, 30, 1);
    cell.set_rectangle({0, 500}, {600, 200});
    board.set_bouquets(orders);
    board.set_cells({{1, &cell}});
    DragBouquetItemControl drag(board);
    SellOneBouquetItemControl sell_one(board);
    SellAllBouquetItemControl sell_all(board);
    sell_one.set_position({700, 600});
    sell_one.set_dimensions({80, 40});
    sell_all.set_position({800, 600});
    sell_all.set_dimensions({80, 40});
    const auto apple = store(*farm, cell, "apple", {50, 550});
    const auto pear = store(*farm, cell, "pear", {150, 550});
    store(*farm, cell, "pear", {250, 550});
    store(*farm, cell, "pear", {350, 550});
    store(*farm, cell, "plum", {450, 550});

    kolta::fw::Input input;
    auto send = [&](const kolta::fw::events::Event& event) { return drag.input_handler().process_event(event); };
    auto move = [&](const PointI& p) {
        input.set_cursor_position(p);
        send(kolta::fw::PositionEvent(input, 0, 0));
    };
    auto press = [&](const PointI& p) {
        input.set_cursor_position(p);
        return send(kolta::fw::SelectPressEvent(input));
    };
    auto release = [&](const PointI& p) {
        input.set_cursor_position(p);
        send(kolta::fw::SelectReleaseEvent(input));
    };
    const PointI corner = order->get_absolute_position();
    const PointI apple_place{corner.x + order->place_position(0).x, corner.y + order->place_position(0).y};
    const PointI pear_place{corner.x + order->place_position(1).x, corner.y + order->place_position(1).y};

    // The apple by a click: pressed and let go within 0.25 s it stays on the cursor, snaps
    // to its place and the next press puts it there.
    move({50, 550});
    EXPECT_TRUE(press({50, 550}));
    drag.on_update(0.2f);
    release({50, 550});
    ASSERT_EQ(drag.drag_item(), apple) << "carried";
    move({apple_place.x + 3, apple_place.y + 2});
    EXPECT_EQ(apple->position(), apple_place) << "snapped";
    drag.on_update(0.5f);
    press({apple_place.x + 3, apple_place.y + 2});
    EXPECT_FALSE(drag.drag_item());
    EXPECT_EQ(order->placed_item(0), apple);
    EXPECT_EQ(stored_count(*farm, "apple"), 0);
    EXPECT_FALSE(order->can_be_salled());

    // A pear held down and dragged: let go on its place it is put there.
    move({150, 550});
    EXPECT_TRUE(press({150, 550}));
    drag.on_update(0.5f);
    move(pear_place);
    release(pear_place);
    EXPECT_FALSE(drag.drag_item());
    EXPECT_EQ(order->placed_item(1), pear);
    EXPECT_EQ(stored_count(*farm, "pear"), 2);
    ASSERT_TRUE(order->can_be_salled());

    // The served order pays the apple's 8 and the pear's 10 through the location's factor.
    const int before = game.money();
    const int price = static_cast<int>(CommonParam::instance().bouquet_price_k() * 18.0f + 0.5f);
    EXPECT_EQ(price, 23) << "18 at the factor 1.3";
    EXPECT_EQ(farm->sell_bouquet(*order, true), price);
    EXPECT_EQ(game.money(), before + price);

    // The sold order made way for a new one.
    orders.clear();
    for (const auto& made : farm->bouquets()) orders.push_back(made.get());
    board.set_bouquets(orders);

    // The pears left are sold with the sell-all button: one dropped on it takes both.
    move({250, 550});
    EXPECT_TRUE(press({250, 550}));
    drag.on_update(0.5f);
    move({820, 610});
    release({820, 610});
    EXPECT_FALSE(drag.drag_item());
    EXPECT_EQ(game.money(), before + price + 2 * 10);
    EXPECT_EQ(stored_count(*farm, "pear"), 0);
    EXPECT_EQ(stored_count(*farm, "apple"), 0);
    EXPECT_EQ(stored_count(*farm, "plum"), 1) << "only the pears were sold";
}

}  // namespace

namespace {

TEST_F(ShopControlTest, KeysAreLeftToTheScreenAndTheBuyDialog) {
    make_shop();
    const kolta::fw::KeyPressEvent escape(input, 27);
    EXPECT_FALSE(shop->catch_event(escape));
    EXPECT_FALSE(shop->process_event(escape));
}

}  // namespace

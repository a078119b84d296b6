// The water tank, the product storage and the well over the configured location "loc".
#include "verdane/shop/storages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/fakes.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/io/stream.h"
#include "verdane/farm/effects_object.h"
#include "verdane/shop/fakes.h"
#include "verdane/game/profiles/user_options.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/farm_shop_extras.h"

namespace {

using namespace shop_fakes;
using farm_fakes::text;
using farm_fakes::u32;

std::string header() {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    return buffer.str();
}

bool read_into(ChangeCapacityObj& building, const std::string& bytes) {
    std::stringbuf buffer(header() + bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    in.read_header();
    try {
        in >> building;
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

class StoragesTest : public ShopFarmTest {
protected:
    WaterStorageObj& tank() { return farm->water_storage(); }
    ProductStorageObj& storage() { return farm->product_storage(); }
    WellObj& well() { return farm->well(); }
    void two_level_tank() {
        tank().set_level(2);
        tank().load_levels();
    }
};

TEST_F(StoragesTest, TheTanksWaterPriceCarriesItsSurcharge) {
    tank().load_levels();
    EXPECT_FLOAT_EQ(tank().water_price_multipler(), 3.0f);
    EXPECT_EQ(tank().price_with_surcharge(7), 21);
    EXPECT_EQ(tank().price_with_surcharge(0), 3) << "a price of 0 or less counts as 1";
    EXPECT_EQ(tank().price_with_surcharge(-4), 3);
}

TEST_F(StoragesTest, TheTankSpreadsItsWaterOverItsLevelsLowerFirst) {
    two_level_tank();
    EXPECT_EQ(tank().capacity(), 15);
    struct Case {
        int water;
        int first;
        int second;
    };
    int held = 0;
    for (const Case& c : {Case{12, 5, 7}, Case{20, 5, 10}}) {
        add_water(c.water - held);
        held = c.water;
        tank().update_progress();
        EXPECT_EQ(tank().level_data(1)->amount, c.first) << c.water;
        EXPECT_EQ(tank().level_data(2)->amount, c.second) << c.water;
    }
}

TEST_F(StoragesTest, TheTankFillsItselfOnceMoreThanTheDelayHasPassed) {
    two_level_tank();
    ASSERT_TRUE(tank().auto_fill_mode());
    add_water(14);
    for (int i = 0; i < 10; ++i) tank().update(1.0f);
    EXPECT_EQ(tank().water_count(), 14);
    tank().update(1.0f);
    EXPECT_EQ(tank().water_count(), 15);
    EXPECT_FLOAT_EQ(tank().auto_fill_timer(), 10.0f);
    // A full tank's timer stands still.
    tank().update(3.0f);
    EXPECT_FLOAT_EQ(tank().auto_fill_timer(), 10.0f);
    EXPECT_EQ(tank().water_count(), 15);
}

// The tank's second level was never offered: nothing gave the mark that opens it.
TEST_F(StoragesTest, AFullTankOpensItsNextLevelInTheFarmShop) {
    tank().set_level(1);
    tank().load_levels();
    add_water(tank().capacity() - 1);
    tank().update(0.1f);
    EXPECT_FALSE(game.have_mark("water_storage_2")) << "room for one more";
    add_water(1);
    tank().update(0.1f);
    EXPECT_TRUE(game.have_mark("water_storage_2"));
    two_level_tank();
    add_water(tank().capacity() - tank().water_count());
    tank().update(0.1f);
    EXPECT_FALSE(game.have_mark("water_storage_3")) << "no level left to buy";
}

TEST_F(StoragesTest, ATankRecordOfVersionZeroIsTheBaseRecordAlone) {
    two_level_tank();
    ASSERT_TRUE(read_into(tank(), u32(1) + u32(2) + text("water_storage") + u32(1) + u32(1) +
                                      std::string("\x00\x00\x60\x40", 4) + std::string(1, '\x01')));
    EXPECT_FLOAT_EQ(tank().auto_fill_timer(), 3.5f);
    EXPECT_TRUE(tank().shortage_shown());
    ASSERT_TRUE(read_into(tank(), u32(0) + u32(1) + text("water_storage") + u32(1)));
    EXPECT_FLOAT_EQ(tank().auto_fill_timer(), 10.0f) << "the timer starts at the delay";
    EXPECT_TRUE(tank().shortage_shown()) << "unchanged";
    EXPECT_EQ(tank().level(), 1);
    EXPECT_FALSE(read_into(tank(), u32(5)));
}

// In the farm shop the tank's count is its Buy: a shortage the day left behind, once
// covered, does not fade it out there as it does on the field, nor does the pointer leaving
// the tank.
TEST_F(StoragesTest, TheTanksCountStaysInTheShopWhenTheShortageEnds) {
    for (const bool in_shop : {true, false}) {
        two_level_tank();
        ASSERT_TRUE(read_into(tank(), u32(1) + u32(2) + text("water_storage") + u32(1) + u32(1) +
                                          std::string("\x00\x00\x60\x40", 4) + std::string(1, '\x01')));
        ASSERT_TRUE(tank().shortage_shown());
        kolta::fw::Control parent;
        if (in_shop) tank().attach_to_shop(parent);
        else tank().attach_to_field(parent);
        ChangeCapacityCountControl& count = *tank().count_control();
        count.show();
        add_water(1);  // the need of a bare field is covered: the shortage is over
        EXPECT_FALSE(tank().shortage_shown());
        EXPECT_EQ(count.get_mode() == ChangeCapacityCountControl::fading, !in_shop) << (in_shop ? "shop" : "field");
        tank().on_hover_begin();
        tank().on_hover_end();
        EXPECT_EQ(count.get_mode() == ChangeCapacityCountControl::fading, !in_shop) << (in_shop ? "shop" : "field");
        count.detach();
    }
}

TEST_F(StoragesTest, TheStorageCountsItsBonusAndSharesIt) {
    game.bonus.product_capacity = 0.25f;
    storage().set_level(2);
    storage().load_levels();
    EXPECT_EQ(storage().capacity(), 38) << "30 and 7.5 rounded up";
    add_products(33);
    storage().update_progress();
    EXPECT_EQ(storage().level_data(1)->amount, 13);
    EXPECT_EQ(storage().level_data(2)->amount, 20);
    add_products(10);
    storage().update_progress();
    EXPECT_EQ(storage().level_data(2)->amount, 25) << "what lies beyond the capacity is not shown";
}

TEST_F(StoragesTest, TheStoragesControlComesUpFiveUnitsBeforeFull) {
    game.bonus.product_capacity = 0.25f;
    storage().set_level(2);
    storage().load_levels();
    kolta::fw::Control field;
    storage().attach_to_field(field);
    ASSERT_TRUE(storage().count_control());
    add_products(32);
    storage().update(0.0f);
    EXPECT_FALSE(storage().count_control()->is_visible());
    add_products(1);
    storage().update(0.0f);
    EXPECT_TRUE(storage().count_control()->is_visible());
}

// Fruit a full barn cannot take is lost at the day's end: while the barn is full the field
// shows the farm's full-barn sign, blinking as the barn fills (with the Warnings option on).
TEST_F(StoragesTest, AFullBarnPutsUpItsSignOnTheField) {
    storage().set_level(2);
    storage().load_levels();
    kolta::fw::Control field;
    storage().attach_to_field(field);
    kolta::verdane::StorageFullSignControl* sign = storage().full_sign();
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->get_parent(), &field);
    const int capacity = storage().capacity();
    ASSERT_GT(capacity, 1);
    add_products(capacity - 1);
    storage().update(0.1f);
    EXPECT_FALSE(sign->is_visible()) << "room for one more";
    add_products(1);
    storage().update(0.1f);
    EXPECT_TRUE(sign->is_visible());
    EXPECT_EQ(sign->blinks_left(), kolta::verdane::StorageFullSignControl::kBlinks) << "it blinks as the barn fills";
    for (int i = 0; i < 20; ++i) storage().update(0.1f);
    EXPECT_TRUE(sign->is_visible()) << "and stands while the barn is full";
    EXPECT_EQ(sign->blinks_left(), 0);
    storage().sell_one();
    storage().update(0.1f);
    EXPECT_FALSE(sign->is_visible()) << "a unit sold makes room";
    kolta::verdane::set_game_warnings_option(false);
    add_products(1);
    storage().update(0.1f);
    EXPECT_FALSE(sign->is_visible()) << "warnings off";
    kolta::verdane::set_game_warnings_option(true);
}

// A barn that has filled is what its next level is for: the farm shop offers that level
// from then on, and the sign names it with its places and price; a barn at its last level
// only says it is full.
TEST_F(StoragesTest, AFullBarnOpensItsNextLevelAndNamesIt) {
    const gui_test::Scratch scratch("shop_full_barn");
    const gui_test::Skins skins(scratch, "<root/>",
                                "<root><common storage_full='Full.' storage_full_upgrade='Full: %name% holds %places% "
                                "more for %price% %money%.'/><loc><item_names product_storage_1='Barn, level "
                                "%product_storage_level%'/><money text='gold'/></loc></root>");
    storage().set_level(1);
    storage().load_levels();
    kolta::fw::Control field;
    storage().attach_to_field(field);
    kolta::verdane::StorageFullSignControl* sign = storage().full_sign();
    ASSERT_TRUE(sign && sign->text());
    add_products(storage().capacity() - 1);
    storage().update(0.1f);
    EXPECT_FALSE(game.have_mark("product_storage_2")) << "room for one more";
    add_products(1);
    storage().update(0.1f);
    EXPECT_TRUE(game.have_mark("product_storage_2")) << "the shop offers the second level";
    EXPECT_EQ(sign->text()->spot()->get_text(), L"Full: Barn, level 2 holds 20 more for 30 gold.");
    kolta::verdane::set_game_warnings_option(false);
    game.reset_mark("product_storage_2");
    storage().update(0.1f);
    EXPECT_TRUE(game.have_mark("product_storage_2")) << "the offer opens with the Warnings option off too";
    kolta::verdane::set_game_warnings_option(true);
    storage().set_level(2);
    storage().update(0.1f);
    EXPECT_FALSE(sign->is_visible()) << "the second level makes room";
    add_products(storage().capacity() - storage().stored_count());
    storage().update(0.1f);
    EXPECT_TRUE(sign->is_visible());
    EXPECT_EQ(sign->text()->spot()->get_text(), L"Full.") << "no level left to buy";
    EXPECT_FALSE(game.have_mark("product_storage_3"));
}

TEST_F(StoragesTest, SellingOneReportsTheSpaceLeftBeforeTheSale) {
    game.bonus.product_capacity = 0.25f;
    storage().set_level(2);
    storage().load_levels();
    add_products(33);
    game.money_ = 7;
    storage().sell_one();
    ASSERT_FALSE(statistics.lines().empty());
    EXPECT_EQ(statistics.lines().back(), "day_sell_flower&cur_money=7&space_left=5");
    EXPECT_EQ(storage().stored_count(), 32);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/sell_one");
}

// A fruit sold by the barn's button on the field goes for its price: the words rising over
// the barn name the fruit that left it, so that the gold is not taken for a picked fruit's.
TEST_F(StoragesTest, SellingOneOnTheFieldNamesTheFruitThatLeftTheBarn) {
    write_file("lang.xml", R"(<root><bouquet_items><pear name="Pear"/></bouquet_items>
        <events sold_from_barn="%name% sold from the barn"/></root>)");
    kolta::fw::set_language_file("lang.xml");
    kolta::fw::create_skin(nullptr);
    std::vector<std::wstring> shown;
    game.feedback().set_flying_text_sink([&shown](Game&, std::shared_ptr<kolta::fw::StringSpot> spot, auto) {
        shown.push_back(spot->get_text());
    });
    storage().set_level(1);
    storage().load_levels();
    storage().sell_one();
    EXPECT_TRUE(shown.empty()) << "an empty barn sells nothing and says nothing";
    add_products(2);
    storage().sell_one();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), L"Pear sold from the barn");
    EXPECT_EQ(storage().stored_count(), 1);
    game.feedback().set_flying_text_sink(nullptr);
    kolta::fw::destroy_skin();
    kolta::fw::set_language_file(std::string());
}

TEST_F(StoragesTest, TheWellFillsOverItsFillTimeAndPoursWhatTheTankTakes) {
    well().set_level(1);
    well().load_levels();
    EXPECT_FLOAT_EQ(well().settings(1).fill_time, 20.0f);
    tank().load_levels();
    well().set_timers(5.0f, 0.0f);
    EXPECT_EQ(well().available_water(), 3) << "2.5 rounds up";
    EXPECT_EQ(well().cursor(), 2) << "the tank has room";
    // A tank of 5 holding 3 has room for 2 of the 6 the well holds.
    add_water(3);
    well().set_timers(12.0f, 0.0f);
    ASSERT_EQ(well().available_water(), 6);
    const auto effects = farm->effects().size();
    EXPECT_TRUE(well().use({110, 210}));
    EXPECT_EQ(tank().water_count(), 5);
    EXPECT_EQ(farm->effects().size(), effects + 2);
    EXPECT_FLOAT_EQ(well().fill_timer(), 0.0f);
    EXPECT_FLOAT_EQ(well().delay_timer(), 5.0f);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/well_use");
    // During the delay it does not fill; a long frame ends the delay, the next one fills.
    well().update(4.0f);
    EXPECT_FLOAT_EQ(well().fill_timer(), 0.0f);
    well().update(1.5f);
    EXPECT_FLOAT_EQ(well().delay_timer(), -0.5f);
    well().update(2.0f);
    EXPECT_FLOAT_EQ(well().fill_timer(), 2.0f);
}

TEST_F(StoragesTest, AFullOrOverfullTankTakesNothingFromTheWell) {
    well().set_level(1);
    well().load_levels();
    tank().load_levels();
    for (int water : {5, 7}) {
        add_water(water - tank().water_count());
        well().set_timers(12.0f, 0.0f);
        EXPECT_EQ(well().cursor(), 0) << water;
        EXPECT_FALSE(well().use({110, 210})) << water;
        EXPECT_EQ(tank().water_count(), water);
        EXPECT_FLOAT_EQ(well().fill_timer(), 12.0f) << "the well keeps its water";
        EXPECT_FLOAT_EQ(well().delay_timer(), 0.0f);
    }
}

TEST_F(StoragesTest, AWellWithoutFillTimeIsFullAndALevelWithoutCapacityShowsEmpty) {
    well().set_level(1);
    well().load_levels();
    well().settings(1).fill_time = 0.0f;
    well().set_timers(0.0f, 0.0f);
    EXPECT_EQ(well().available_water(), 10);
    EXPECT_FLOAT_EQ(well().fill_ratio(1), 1.0f);
    well().level_data(1)->max_capacity = 0;
    EXPECT_FLOAT_EQ(well().fill_ratio(1), 0.0f);
    EXPECT_EQ(well().available_water(), 0);
    EXPECT_FALSE(well().use({0, 0}));
}

TEST_F(StoragesTest, AReloadFillsTheWellAndTheTimersAreSaved) {
    well().set_level(1);
    well().reload_levels();
    EXPECT_FLOAT_EQ(well().fill_timer(), 20.0f);
    EXPECT_EQ(well().level_data(1)->amount, 10);
    well().set_timers(1.25f, 2.5f);
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << static_cast<const ChangeCapacityObj&>(well());
    const std::string record = buffer.str().substr(header().size());
    well().set_timers(0.0f, 0.0f);
    ASSERT_TRUE(read_into(well(), record));
    EXPECT_FLOAT_EQ(well().fill_timer(), 1.25f);
    EXPECT_FLOAT_EQ(well().delay_timer(), 2.5f);
}

}  // namespace

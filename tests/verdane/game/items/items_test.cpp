// Products, water, weapons and the items that lie on the field: configuration, delays,
// storage rules, prices, the weapon choice, clicks, depth keys and saved forms.
#include "verdane/game/items/items.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fw_game/logic/base_game_session.h"
#include "kolta/crt_rand.h"
#include "kolta/io/stream.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/value_selecters.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/rain.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/profiles/user.h"

namespace kolta::verdane {
namespace {

using farm_fakes::FakeGame;
using farm_fakes::FakePlant;

std::string bytes_of(const io::Object& object) {
    std::stringbuf buffer;
    io::OStream out(&buffer);
    object.save(out);
    EXPECT_TRUE(out.ok());
    return buffer.str();
}

template <class T>
bool read_into(T& object, const std::string& bytes) {
    std::stringbuf buffer(bytes);
    io::IStream in(&buffer);
    object.load(in);
    return in.ok();
}

class ItemsTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases(R"(<root>
  <products>
    <apple bonuses="add_water; pour_all" sort_index="3" grab_set_mark="picked" price="7" exp="2"/>
    <pear/>
  </products>
  <locations><loc><dropped_bug_items>
    <wing radius="30" price="4"/>
    <claw radius="10"/>
  </dropped_bug_items></loc></locations>
</root>)");
    }
};

TEST_F(ItemsTest, ProductDelaysStayWithinTheirBounds) {
    Product pear("pear", "loc");
    ASSERT_EQ(pear.min_product_delay(), 5);
    ASSERT_EQ(pear.max_product_delay(), 25);
    FakePlant plant("pear_tree");
    crt_srand(3);
    for (int i = 0; i < 500; ++i) {
        const float next = pear.next_product_delay(plant);
        const float first = pear.first_product_delay(plant);
        EXPECT_GE(next, 5.0f);
        EXPECT_LE(next, 25.0f);
        EXPECT_GE(first, 0.0f);
        EXPECT_LE(first, 25.0f);
    }
}

TEST_F(ItemsTest, TheWeatherScalesTheDelaysAndAnUnknownWeatherCountsOne) {
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    Ridge ridge(&farm);
    FakePlant plant("pear_tree");
    plant.set_ridge(&ridge, "loc");
    ASSERT_EQ(plant.game(), &game);
    const_cast<WeatherCoefficients*>(game.weather_coefficients())->table("product")[1] = 2.0f;
    const Product pear("pear", "loc");
    crt_srand(5);
    for (const int weather : {1, 7, -1}) {
        farm.set_weather(weather);
        const float low = weather == 1 ? 10.0f : 5.0f;
        for (int i = 0; i < 100; ++i) {
            const float next = pear.next_product_delay(plant);
            EXPECT_GE(next, low) << weather;
            EXPECT_LE(next, 5.0f * low) << weather;
        }
    }
    plant.set_ridge(nullptr, "loc");
}

TEST_F(ItemsTest, AProductTakesItsConfigurationAndItsBonusListInOrder) {
    Product apple("apple", "loc");
    EXPECT_EQ(apple.bonuses(), (std::list<std::string>{"add_water", "pour_all"}));
    EXPECT_EQ(apple.base_buy_price(), 7);
    EXPECT_EQ(apple.exp(), 2);
    EXPECT_EQ(apple.radius(), 25);
    EXPECT_EQ(apple.kind(), "product");
    // Without an animation the scales are neutral instead of dividing by zero.
    EXPECT_EQ(apple.field_scale(), 1.0f);
    EXPECT_EQ(apple.shop_scale(), 1.0f);
    EXPECT_EQ(apple.animation_position(), (PointI{0, 0}));
}

TEST_F(ItemsTest, DesignModeOffersTheDrawnHeightsFromOneTo768) {
    properties::PropertyValueSelecters selecters;
    properties::set_property_value_selecters(&selecters);
    const Product apple("apple", "loc");
    const DroppedBugItem wing("wing", "loc");
    properties::set_property_value_selecters(nullptr);
    for (const char* path : {"root/products/apple", "root/locations/loc/dropped_bug_items/wing"})
        for (const char* key : {"height", "height_for_shop"}) {
            const auto range =
                std::dynamic_pointer_cast<properties::ValueRangePropertyValueSelecter>(selecters.find(path, key));
            ASSERT_TRUE(range) << path << " " << key;
            EXPECT_EQ(range->step(), 1.0f);
            EXPECT_EQ(range->minimum(), 1.0f);
            EXPECT_EQ(range->maximum(), 768.0f);
        }
}

TEST_F(ItemsTest, ACloneOfAGatheredDroppedProductIsNeither) {
    Product apple("apple", "loc");
    apple.mark_gathered();
    apple.set_drop_point({40, 50});
    const auto copy = std::dynamic_pointer_cast<Product>(apple.clone());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->gathered());
    EXPECT_FALSE(copy->dropped());
    EXPECT_EQ(copy->name(), "apple");
    EXPECT_EQ(copy->location(), "loc");
    EXPECT_EQ(copy->sort_index(), 3);
}

TEST_F(ItemsTest, AReadProductTakesItsConfiguredFieldsFromTheCurrentConfiguration) {
    Product apple("apple", "loc");
    apple.mark_gathered();
    apple.set_drop_point({40, 50});
    apple.set_bouquet_slot(2);
    std::string bytes = bytes_of(apple);
    // The saved sort index 3 is changed to 9 in the record: the configuration's 3 wins.
    const std::size_t at = 4 + 5 + 4 + 5 + 2 + 16;
    bytes[at] = 9;
    Product read;
    ASSERT_TRUE(read_into(read, bytes));
    EXPECT_EQ(read.name(), "apple");
    EXPECT_TRUE(read.gathered());
    EXPECT_TRUE(read.dropped());
    EXPECT_EQ(read.drop_point(), (PointI{40, 50}));
    EXPECT_EQ(read.bouquet_slot(), 2);
    EXPECT_EQ(read.sort_index(), 3);
    EXPECT_EQ(read.grab_set_mark(), "picked");
    EXPECT_EQ(read.base_sell_price(), 7);
    EXPECT_EQ(bytes_of(read), bytes_of(apple));
}

// A game whose farm items go to a manager of their own, made empty.
class BareGame : public FakeGame {
public:
    InventoryManager& inventory_manager(const InventoryItem& item) override {
        return item.is_farm_item() ? bare : inventory;
    }
    InventoryManager bare{this};
};

TEST_F(ItemsTest, ProductsAndBugItemsShareTheProductStorage) {
    BareGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    const Product apple("apple", "loc");
    const DroppedBugItem wing("wing", "loc");
    ProductStorageObj::LevelData level;
    level.max_capacity = 20;
    farm.product_storage().set_level_data(1, level);
    game.bare.add(std::make_shared<Product>("pear", "loc"));
    EXPECT_TRUE(apple.is_full(&game)) << "no bug-item inventory yet";
    EXPECT_TRUE(wing.is_full(&game));
    const int capacity = farm.product_capacity();
    ASSERT_GE(capacity, 2);
    game.bare.add(std::make_shared<DroppedBugItem>("wing", "loc"));
    EXPECT_FALSE(apple.is_full(&game));
    for (int i = 2; i < capacity; ++i) game.bare.add(std::make_shared<Product>("pear", "loc"));
    EXPECT_TRUE(apple.is_full(&game));
    EXPECT_TRUE(wing.is_full(&game));
}

TEST_F(ItemsTest, TenWaterItemsFillATankOfTen) {
    FakeGame game;
    Farm farm(&game, "loc");
    game.farm = &farm;
    WaterStorageObj::LevelData level;
    level.max_capacity = 10;
    farm.water_storage().set_level_data(1, level);
    const int capacity = farm.water_capacity();
    ASSERT_EQ(capacity, 10);
    for (int i = 0; i + 1 < capacity; ++i) farm.inventory_manager().add(std::make_shared<Water>());
    EXPECT_FALSE(Water().is_full(&game));
    farm.inventory_manager().add(std::make_shared<Water>());
    EXPECT_TRUE(Water().is_full(&game));
    EXPECT_TRUE(Water().is_full(nullptr)) << "no farm";
}

fw::xml::XmlNodeReader items_document(const std::string& text) {
    const std::string file = "items_test.xml";
    std::ofstream(file, std::ios::binary) << text;
    fw::xml::XmlNodeReader reader;
    EXPECT_TRUE(reader.load(file));
    return reader;
}

TEST_F(ItemsTest, TheWaterPriceIsTheLocationsOwnOrTheCommonOne) {
    const auto items = items_document(R"(<items><water location_1_price="0" location_2_price="5" price="3"/></items>)");
    EXPECT_EQ(Water::water_price(items, "location_1"), 3) << "0 falls back to the common price";
    EXPECT_EQ(Water::water_price(items, "location_2"), 5);
    EXPECT_EQ(Water::water_price(items, "location_9"), 3);
    EXPECT_EQ(Water::water_price(items_document("<items/>"), "location_1"), 0);
}

TEST_F(ItemsTest, AnUnknownWeaponThrowsAndAVersionZeroWeaponKeepsTheAttackCursor) {
    const auto items = items_document(R"(<weapons><items_test_club attack="1.5" price="12"/></weapons>)");
    Weapon club;
    club.configure(items, "items_test_club");
    EXPECT_EQ(club.attack(), 1.5f);
    EXPECT_EQ(club.price(), 12);
    EXPECT_EQ(club.cursor(), "attack");
    EXPECT_STREQ(club.exclusive_id(), "weapon");
    EXPECT_FALSE(club.is_farm_item());
    try {
        Weapon().configure(items, "items_test_missing");
        ADD_FAILURE() << "an unknown weapon configures";
    } catch (const std::string& text) {
        EXPECT_EQ(text, "Can't find product: items_test_missing");
    }
    const std::string bytes = bytes_of(club);
    // Version 0 has no cursor after the price.
    std::string old = bytes.substr(0, bytes.size() - 4 - 6);
    old[0] = 0;
    Weapon read;
    ASSERT_TRUE(read_into(read, old));
    EXPECT_EQ(read.name(), "items_test_club");
    EXPECT_EQ(read.cursor(), "attack");
    EXPECT_EQ(read.price(), 12);
}

// The weapon cursor the game hands to the application.
class CursorGame : public Game {
public:
    using Game::Game;
    void show_weapon_cursor(const std::string& cursor) override { cursors.push_back(cursor); }
    std::vector<std::string> cursors;
};

TEST_F(ItemsTest, OnlyAStrictlyStrongerWeaponIsTaken) {
    register_farm_factories();
    const auto items = items_document(R"(<weapons>
  <items_test_sword attack="2.0" cursor="sword"/>
  <items_test_mace attack="2.0" cursor="mace"/>
  <items_test_axe attack="2.5" cursor="axe"/>
</weapons>)");
    fw_game::logic::BaseGameSession session;
    auto user = std::make_shared<User>(L"Player", "1");
    session.set_user(user);
    CursorGame game;
    game.set_session(&session);
    user->set_weapon(nullptr);
    auto weapon = [&](const char* name) {
        auto w = std::make_shared<Weapon>();
        w->configure(items, name);
        return w;
    };
    auto sword = weapon("items_test_sword");
    game.add_item(sword);
    EXPECT_EQ(user->weapon(), sword) << "no weapon before";
    game.add_item(weapon("items_test_mace"));
    EXPECT_EQ(user->weapon(), sword) << "an equal weapon keeps the old one";
    EXPECT_EQ(game.weapon_attack_factor(), 2.0f);
    auto axe = weapon("items_test_axe");
    game.add_item(axe);
    EXPECT_EQ(user->weapon(), axe);
    EXPECT_EQ(game.cursors, (std::vector<std::string>{"sword", "axe"}));
    EXPECT_EQ(game.weapon_name(), "items_test_axe");
    game.add_item(weapon("items_test_axe"));
    EXPECT_EQ(game.inventory_manager(*axe).items_count(*axe), 1) << "one weapon per name";
}

TEST_F(ItemsTest, AClickExactlyTheRadiusAwayMissesAndOnePixelCloserHits) {
    DroppedBugItem wing("wing", "loc");
    ASSERT_EQ(wing.radius(), 30);
    wing.set_position(PointI{100, 100});
    EXPECT_FALSE(wing.hit_test({130, 100}));
    EXPECT_TRUE(wing.hit_test({129, 100}));
    EXPECT_FALSE(wing.hit_test({118, 124})) << "distance 30";
    EXPECT_TRUE(wing.hit_test({118, 123}));
    DroppedItem prize("coins");
    prize.set_position(PointI{0, 0});
    EXPECT_FALSE(prize.hit_test({20, 0}));
    EXPECT_TRUE(prize.hit_test({19, 0}));
}

TEST_F(ItemsTest, AQuestItemInFlightIgnoresClicks) {
    QuestItem key("key", "loc");
    key.set_position(PointI{50, 50});
    EXPECT_FALSE(key.hit_test({50, 50}));
    key.set_landed(true);
    EXPECT_TRUE(key.hit_test({50, 50}));
    const std::string bytes = bytes_of(key);
    QuestItem read;
    ASSERT_TRUE(read_into(read, bytes));
    EXPECT_TRUE(read.landed());
    EXPECT_EQ(read.position(), (PointI{50, 50}));
    std::string old = bytes.substr(0, bytes.size() - 1);
    old[0] = 0;
    ASSERT_TRUE(read_into(read, old));
    EXPECT_FALSE(read.landed()) << "version 0 has no landed flag";
}

TEST_F(ItemsTest, DepthKeysOfLyingItems) {
    DroppedBugItem wing("wing", "loc");
    DroppedBugItem claw("claw", "loc");
    wing.set_position(PointI{0, 200});
    claw.set_position(PointI{0, 200});
    EXPECT_EQ(wing.depth_key(), 215);
    EXPECT_EQ(claw.depth_key(), 205);
    wing.update(0.1f);
    EXPECT_EQ(wing.cached_depth(), 215);
    DroppedItem prize("coins");
    prize.set_position(PointI{0, 70});
    EXPECT_EQ(prize.depth_key(), 70) << "without an animation";
    QuestItem key("key", "loc");
    EXPECT_EQ(key.depth_key(), 0);
}

TEST_F(ItemsTest, APrizeOfVersionZeroSkipsOneByteBeforeItsValue) {
    // A prize whose configuration has no value keeps the saved one.
    const auto record = [](std::uint32_t version) {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out << version << std::uint32_t(0);
        io::write_byte(out, false);
        io::write_string(out, "items_test_prize_" + std::to_string(version));
        out << std::int32_t(3) << std::int32_t(4);
        if (version == 0) io::write_byte(out, std::uint8_t(0x7f));
        out << std::int32_t(17);
        return buffer.str();
    };
    for (const std::uint32_t version : {0u, 1u}) {
        DroppedItem read;
        ASSERT_TRUE(read_into(read, record(version))) << version;
        EXPECT_EQ(read.value(), 17) << version;
        EXPECT_EQ(read.position(), (PointI{3, 4})) << version;
        if (version == 1) {
            EXPECT_EQ(bytes_of(read), record(1));
        }
        EXPECT_FALSE(read_into(read, record(version).substr(0, record(version).size() - 2)));
    }
}

TEST_F(ItemsTest, SavedPrizesOfAnUnconfiguredNameKeepTheirOwnValues) {
    const auto record = [](std::int32_t value) {
        std::stringbuf buffer;
        io::OStream out(&buffer);
        out << std::uint32_t(1) << std::uint32_t(0);
        io::write_byte(out, false);
        io::write_string(out, "items_test_unconfigured_prize");
        out << std::int32_t(0) << std::int32_t(0) << value;
        return buffer.str();
    };
    DroppedItem fresh("items_test_unconfigured_prize");
    EXPECT_EQ(fresh.value(), 0);
    for (const std::int32_t value : {17, 25}) {
        DroppedItem read;
        ASSERT_TRUE(read_into(read, record(value)));
        EXPECT_EQ(read.value(), value);
    }
}

TEST_F(ItemsTest, BugItemsAndDroppedBugItemsReadBackWhole) {
    DroppedBugItem wing("wing", "loc");
    wing.set_position(PointI{7, 8});
    wing.set_bouquet_point({1, 2});
    wing.set_bouquet_slot(4);
    DroppedBugItem read;
    ASSERT_TRUE(read_into(read, bytes_of(wing)));
    EXPECT_EQ(bytes_of(read), bytes_of(wing));
    EXPECT_EQ(read.radius(), 30) << "configured again";
    EXPECT_EQ(read.base_buy_price(), 4);
    BugItem plain;
    plain.set_name("leg");
    plain.set_position({5, 6});
    BugItem plain_read;
    ASSERT_TRUE(read_into(plain_read, bytes_of(plain)));
    EXPECT_EQ(plain_read.name(), "leg");
    EXPECT_EQ(plain_read.position(), (PointI{5, 6}));
    EXPECT_EQ(plain.clone()->name(), "leg");
}

}  // namespace
}  // namespace kolta::verdane

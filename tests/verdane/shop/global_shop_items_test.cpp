// The global shop's items: prices, bonuses with two decimals, refused purchases (already
// bought, short of money), the rebuild of the game's bonuses, the list order and the
// saved records read back byte for byte.
#include "verdane/shop/global_shop_items.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/ptr_io.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_state.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace kolta::verdane;

template <class T>
std::string bytes_of(const T& object) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    object.save(out);
    return buffer.str();
}

template <class T>
bool read_into(T& object, const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        object.load(in);
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

constexpr const char* kShop = R"(<root><game><global_shop_items items_names="boots; hat; ring; ; boots">
  <boots bonus="percent_hero_attack_bug_add" price_count="2" condition_count="1">
    <percent_hero_attack_bug_add percent="0.104"/>
    <prices><price.1 money_location="location_1" price_value="100"/>
            <price.2 money_location="location_2" price_value="50"/></prices>
  </boots>
  <hat bonus="percent_hero_attack_bug_add; percent_helper_speed_add_1; percent_helper_speed_add_2; double_prizes; made_up"
       price_count="2">
    <percent_hero_attack_bug_add percent="0.05"/>
    <percent_helper_speed_add_1 percent="0.1"/><percent_helper_speed_add_2 percent="0.2"/>
    <double_prizes percent="0"/><made_up percent="0.5"/>
    <prices><price.1 money_location="location_1" price_value="10"/>
            <price.2 money_location="location_1" price_value="20"/></prices>
  </hat>
  <ring bonus="percent_produce_on_pour"><percent_produce_on_pour percent="0.3"/></ring>
</global_shop_items></game></root>)";

class GlobalShopTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_factories();
        write_file("common.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        write_file("global_shop.xml", kShop);
        register_database(global_shop_manager_id, "global_shop.xml");
        set_shop_statistics(&statistics.statistics);
        game = std::make_unique<Game>("champing");
    }
    void TearDown() override {
        game.reset();
        set_shop_statistics(nullptr);
        FarmDataTest::TearDown();
    }
    GlobalShopItem item(const std::string& name) { return GlobalShopItem(path, name, game.get()); }

    const std::string path = "root/game/global_shop_items";
    farm_fakes::RecordingStatistics statistics;
    std::unique_ptr<Game> game;
};

TEST_F(GlobalShopTest, AnItemReadsPricesBonusesAndConditions) {
    GlobalShopItem boots = item("boots");
    EXPECT_EQ(boots.prices(), (std::map<std::string, int>{{"location_1", 100}, {"location_2", 50}}));
    EXPECT_EQ(boots.bonuses().at("percent_hero_attack_bug_add"), "0.10") << "two decimals";
    std::wstring description = L"%percent_hero_attack_bug_add%%";
    boots.description_params().apply(description);
    EXPECT_EQ(description, L"10%");
    EXPECT_EQ(boots.condition_paths(), (std::vector<std::string>{path + "/boots/conditions.1"}));
    EXPECT_EQ(boots.image_folder(), "data/global_shop_items/boots");

    // Two items of one kind keep the later value; two prices of one location the later.
    GlobalShopItem hat = item("hat");
    EXPECT_EQ(hat.bonuses().at("percent_helper_speed_add"), "0.20");
    EXPECT_EQ(hat.prices(), (std::map<std::string, int>{{"location_1", 20}}));
}

TEST_F(GlobalShopTest, BuyingNeedsEveryPriceAndHappensOnce) {
    GlobalShopItem boots = item("boots");
    game->add_money_at(100, "location_1");
    game->add_money_at(49, "location_2");
    EXPECT_FALSE(boots.can_afford());
    EXPECT_FALSE(boots.buy()) << "short of money: refused";
    EXPECT_FALSE(boots.is_bought());
    EXPECT_EQ(game->money_at("location_1"), 100);
    EXPECT_FLOAT_EQ(game->state().bonuses.hero_attack, 0.0f);

    game->add_money_at(1, "location_2");
    EXPECT_TRUE(boots.can_afford());
    EXPECT_TRUE(boots.buy());
    EXPECT_TRUE(boots.is_bought());
    EXPECT_EQ(game->money_at("location_1"), 0);
    EXPECT_EQ(game->money_at("location_2"), 0);
    EXPECT_FLOAT_EQ(game->state().bonuses.hero_attack, 0.1f);
    EXPECT_EQ(statistics.lines(), (std::vector<std::string>{"global_item_buy&name=boots"}));

    // A second purchase, with money enough again, is refused: no double charge or bonus.
    game->add_money_at(500, "location_1");
    game->add_money_at(500, "location_2");
    EXPECT_FALSE(boots.buy());
    EXPECT_EQ(game->money_at("location_1"), 500);
    EXPECT_FLOAT_EQ(game->state().bonuses.hero_attack, 0.1f);
    EXPECT_EQ(statistics.lines().size(), 1u);
}

TEST_F(GlobalShopTest, AnItemWithoutPricesIsFreeAndKindsFeedTheirFields) {
    GlobalShopItem ring = item("ring");
    EXPECT_TRUE(ring.can_afford());
    EXPECT_TRUE(ring.buy());
    EXPECT_FLOAT_EQ(game->state().bonuses.produce_on_pour_hero, 0.3f);
    EXPECT_FLOAT_EQ(game->state().bonuses.produce_on_pour_helper, 0.3f);

    GlobalShopItem hat = item("hat");
    game->add_money_at(20, "location_1");
    ASSERT_TRUE(hat.buy());
    EXPECT_TRUE(game->state().bonuses.double_prizes) << "a percent of 0 still sets the flag";
    EXPECT_FLOAT_EQ(game->state().bonuses.helper_speed, 0.2f);
}

TEST_F(GlobalShopTest, TheManagerBuildsBuysByNameAndRebuildsBonuses) {
    GlobalShopItemsManager manager(path);
    ASSERT_EQ(manager.items().size(), 4u) << "an empty name is skipped, a repeated one kept";
    manager.set_game(game.get());
    game->add_money_at(1000, "location_1");
    game->add_money_at(1000, "location_2");
    EXPECT_TRUE(manager.buy("boots"));
    EXPECT_TRUE(manager.items()[0]->is_bought());
    EXPECT_FALSE(manager.items()[3]->is_bought()) << "the first of a repeated name";
    EXPECT_TRUE(manager.buy("hat"));
    EXPECT_FALSE(manager.buy("boots"));
    EXPECT_FALSE(manager.buy("cape"));

    // 0.1 + 0.05 from the shop and a trophy level's 0.1 rebuild to 0.25.
    write_file("trophy.xml", R"(<root><trophies trophys="hunter"><hunter max_level="1">
        <level_1 bonuses="percent_hero_attack_bug_add"><percent_hero_attack_bug_add percent="0.1"/></level_1>
        </hunter></trophies></root>)");
    register_database("trophy", "trophy.xml");
    TrophyManager trophies("root/trophies", "trophy");
    trophies.trophies()[0]->set_level(1);
    game->state().bonuses = GameBonuses{};
    trophies.apply_bonuses(*game);
    manager.apply_bonuses(*game);
    EXPECT_FLOAT_EQ(game->state().bonuses.hero_attack, 0.25f);
}

TEST_F(GlobalShopTest, SortingPutsFewerPricesFirstThenLocationsAndPrices) {
    write_file("order.xml", R"(<root><list items_names="b; a; c; d">
        <a price_count="1"><prices><price.1 money_location="location_1" price_value="300"/></prices></a>
        <b price_count="2"><prices><price.1 money_location="location_1" price_value="100"/>
                                   <price.2 money_location="location_2" price_value="5"/></prices></b>
        <c price_count="1"><prices><price.1 money_location="location_2" price_value="50"/></prices></c>
        <d price_count="1"><prices><price.1 money_location="location_2" price_value="50"/></prices></d>
        <e price_count="2"><prices><price.1 money_location="location_1" price_value="2"/>
                                   <price.2 money_location="location_2" price_value="2"/></prices></e>
        <f price_count="2"><prices><price.1 money_location="location_2" price_value="1"/>
                                   <price.2 money_location="location_3" price_value="1"/></prices></f>
        </list></root>)");
    registry.unregister_property_manager(global_shop_manager_id);
    registry.register_property_manager(global_shop_manager_id, "order.xml");
    GlobalShopItemsManager manager("root/list");
    manager.sort_items();
    std::vector<std::string> names;
    for (const auto& i : manager.items()) names.push_back(i->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d", "b"})) << "equal items keep their order";

    EXPECT_FALSE(GlobalShopItemsManager::item_order(*manager.items()[1], *manager.items()[2]));
    EXPECT_FALSE(GlobalShopItemsManager::item_order(*manager.items()[2], *manager.items()[1]));

    // Items priced in different locations go one way only.
    const GlobalShopItem e("root/list", "e");
    const GlobalShopItem f("root/list", "f");
    ASSERT_EQ(e.prices().size(), 2u);
    EXPECT_TRUE(GlobalShopItemsManager::item_order(e, f));
    EXPECT_FALSE(GlobalShopItemsManager::item_order(f, e));
}

TEST_F(GlobalShopTest, RecordsReadBackByteForByte) {
    GlobalShopItem boots = item("boots");
    game->add_money_at(100, "location_1");
    game->add_money_at(50, "location_2");
    ASSERT_TRUE(boots.buy());
    const std::string item_bytes = bytes_of(boots);
    GlobalShopItem read;
    ASSERT_TRUE(read_into(read, item_bytes));
    EXPECT_TRUE(read.is_bought());
    EXPECT_EQ(read.prices().size(), 2u) << "the configuration is read again";
    EXPECT_EQ(bytes_of(read), item_bytes);

    GlobalShopItemsManager manager(path);
    manager.set_game(game.get());
    manager.buy("ring");
    std::stringbuf buffer;
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        manager.save(out);
    }
    const std::string bytes = buffer.str();
    std::stringbuf in_buffer(bytes, std::ios::in);
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    GlobalShopItemsManager loaded;
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(loaded.items().size(), 4u);
    EXPECT_TRUE(loaded.items()[2]->is_bought());
    std::stringbuf again;
    {
        kolta::io::OStream out(&again);
        out.write_header();
        loaded.save(out);
    }
    EXPECT_EQ(again.str(), bytes);
}

TEST_F(GlobalShopTest, ASavedNameThatLeavesItsFolderFailsTheStream) {
    for (const char* name : {"../boots", "a/b", "a\\b", ".."}) {
        std::stringbuf buffer;
        {
            kolta::io::OStream out(&buffer);
            out << std::uint32_t(0);
            kolta::io::write_string(out, path);
            kolta::io::write_string(out, name);
            kolta::io::write_byte(out, true);
        }
        GlobalShopItem read;
        EXPECT_FALSE(read_into(read, buffer.str())) << name;
        EXPECT_FALSE(read.is_bought()) << name;
    }
}

}  // namespace

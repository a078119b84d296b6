// The farm's bouquet orders: fixed bouquets in order and then from their middle, the
// random set of the day, the products the farm can grow, and selling.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "kolta/fw_helpers/rand.h"
#include "kolta/io/ptr_io.h"
#include "kolta/string_helpers.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/timed_bouquet.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using namespace farm_fakes;

std::vector<std::string> requests(const Bouquet& bouquet) {
    std::vector<std::string> names;
    for (int j = 0; j < bouquet.places_count(); ++j) names.push_back(bouquet.place(j).request->inventory_item_name());
    return names;
}

const char* const plants = R"(<vegetations>
    <rose_bush upgrade_to_vegetation="rose_tree"><products available_products="1"><product_1 product="rose"/></products></rose_bush>
    <rose_tree upgrade_to_vegetation="rose_bush; tulip_bed"><products available_products="1"><product_1 product="big_rose"/></products></rose_tree>
    <tulip_bed functions="normal"><products available_products="1"><product_1 product="tulip"/></products></tulip_bed>
  </vegetations>
  <products><A price="10"/><B price="20"/><rose price="7"/></products>)";

class FarmBouquetsTest : public FarmDataTest {
protected:
    void make_farm(const std::string& location_config) {
        use_databases(std::string("<root>") + plants + "<locations><loc>" + location_config + "</loc></locations></root>");
        farm = std::make_unique<Farm>(&game, "loc");
    }
    // A random set: its day and the weights of "rose" and "tulip" for one-item bouquets.
    static std::string random_set(int k, int day, float rose, float tulip) {
        return "<bouquet." + kolta::format_index(k) + " day=\"" + std::to_string(day) +
               "\" p_size_count=\"1\" p_size1=\"1\" rose=\"" + std::to_string(rose) + "\" tulip=\"" +
               std::to_string(tulip) + "\"/>";
    }
    // The one product of a random bouquet made with the sets on the day.
    std::string random_pick(const std::string& sets, int count, int days_played) {
        make_farm(R"(<bouquet_random_set products="tulip; rose" bouquet_count=")" + std::to_string(count) + "\">" +
                  sets + "</bouquet_random_set>");
        have_in_store("rose");
        have_in_store("tulip");
        farm->set_days_played(days_played);
        farm->bouquets().push_back(std::make_shared<Bouquet>(""));
        Fw::SeedRand(7);
        if (!farm->make_random_bouquet(0)) return "failed";
        EXPECT_EQ(farm->bouquets()[0]->control_name(), "buqet_1");
        const auto names = requests(*farm->bouquets()[0]);
        return names.size() == 1 ? names[0] : "size " + std::to_string(names.size());
    }
    void have_in_store(const std::string& name) {
        game.catalogue.insert(name);
        game.inventory.add(std::make_shared<Product>(name, "loc"));
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
};

TEST_F(FarmBouquetsTest, AFixedOrderStandsWhereTheLayoutPutsItsPoint) {
    write_file("lang.xml", R"(<root><bouquets_screen><bouquets_control><buqet_1 position="68; 360"/>
        <buqet_2 position="324; 360"/></bouquets_control></bouquets_screen></root>)");
    register_database(kolta::fw::lang_property_manager_id, "lang.xml");
    make_farm(R"(<bouquet_set bouquet_count="2"><bouquet.00001 bouquet="A"/><bouquet.00002 bouquet="B"/></bouquet_set>)");
    ASSERT_EQ(farm->bouquets().size(), 2u);
    EXPECT_EQ(farm->bouquets()[0]->get_position(), (kolta::verdane::PointI{68, 360}));
    EXPECT_EQ(farm->bouquets()[1]->get_position(), (kolta::verdane::PointI{324, 360})) << "not the window's corner";
    farm->refill_bouquet(1);
    EXPECT_EQ(farm->bouquets()[1]->get_position(), (kolta::verdane::PointI{324, 360})) << "the next order takes its place";
}

TEST_F(FarmBouquetsTest, FixedBouquetsFillThePointsThenReplayFromTheMiddle) {
    make_farm(R"(<bouquet_set bouquet_count="4"><bouquet.00001 bouquet="A"/><bouquet.00002 bouquet="B"/>
        <bouquet.00003 bouquet="C"/><bouquet.00004 bouquet="D; A"/></bouquet_set>)");
    ASSERT_EQ(farm->bouquets().size(), 4u);
    const std::vector<std::vector<std::string>> first = {{"A"}, {"B"}, {"C"}, {"D", "A"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(requests(*farm->bouquets()[i]), first[i]) << i;
        EXPECT_EQ(farm->bouquets()[i]->control_name(), "buqet_" + std::to_string(i + 1));
    }
    const std::vector<std::vector<std::string>> then = {{"C"}, {"D", "A"}, {"C"}, {"D", "A"}};
    for (const auto& expected : then) {
        farm->refill_bouquet(0);
        EXPECT_EQ(requests(*farm->bouquets()[0]), expected);
    }
    EXPECT_THROW(farm->refill_bouquet(4), std::out_of_range);
    EXPECT_THROW(farm->make_random_bouquet(-1), std::out_of_range);
}

TEST_F(FarmBouquetsTest, TheTenthSetIsReadFromItsFiveDigitNode) {
    std::string sets = R"(<bouquet_set bouquet_count="10">)";
    for (int k = 1; k <= 9; ++k) sets += "<bouquet." + kolta::format_index(k) + " bouquet=\"A\"/>";
    sets += R"(<bouquet.00010 bouquet="J; K"/></bouquet_set>)";
    make_farm(sets);
    ASSERT_EQ(farm->bouquet_sets().size(), 10u);
    EXPECT_EQ(farm->bouquet_sets()[9]->items, (std::vector<std::string>{"J", "K"}));
    EXPECT_EQ(farm->bouquets().size(), 4u) << "no more points than the farm's targets";
}

TEST_F(FarmBouquetsTest, RandomSetOfTheEarliestReachedDay) {
    EXPECT_EQ(random_pick(random_set(1, 5, 0, 1) + random_set(2, 0, 1, 0), 2, 7), "rose");
}

TEST_F(FarmBouquetsTest, RandomSetOfTheEarliestReachedDayWhateverTheOrder) {
    EXPECT_EQ(random_pick(random_set(1, 0, 0, 1) + random_set(2, 5, 1, 0), 2, 7), "tulip");
}

TEST_F(FarmBouquetsTest, RandomSetOfADayNotReachedIsStillTaken) {
    EXPECT_EQ(random_pick(random_set(1, 5, 0, 1), 1, 2), "tulip");
}

TEST_F(FarmBouquetsTest, RandomBouquetWithoutAllowedItemsFailsAndChangesNothing) {
    make_farm(R"(<bouquet_random_set products="rose" bouquet_count="1">)" + random_set(1, 0, 1, 0) +
              "</bouquet_random_set>");
    auto point = std::make_shared<Bouquet>("mine");
    farm->bouquets().push_back(point);
    EXPECT_FALSE(farm->make_random_bouquet(0)) << "nothing of the catalogue is in store";
    EXPECT_EQ(farm->bouquets()[0], point);
}

TEST_F(FarmBouquetsTest, NoSetsAtAllRemoveThePoint) {
    make_farm("");
    farm->bouquets().push_back(std::make_shared<Bouquet>("a"));
    farm->bouquets().push_back(std::make_shared<Bouquet>("b"));
    farm->refill_bouquet(0);
    ASSERT_EQ(farm->bouquets().size(), 1u);
    EXPECT_EQ(farm->bouquets()[0]->control_name(), "b");
}

TEST_F(FarmBouquetsTest, ProductsFollowUpgradesOnceEach) {
    make_farm("");
    // rose_bush -> rose_tree -> rose_bush again: the cycle is read once.
    EXPECT_EQ(farm->products_of({"rose_bush"}), (std::set<std::string>{"rose", "big_rose"}))
        << "tulip_bed is not producing";
    EXPECT_EQ(farm->products_of({"unknown"}), std::set<std::string>{});
    farm->enable_buy_vegetation("rose_bush");
    EXPECT_EQ(farm->available_products(), (std::set<std::string>{"rose", "big_rose"}));
}

TEST_F(FarmBouquetsTest, SellingPaysThePriceAndCountsTheSale) {
    make_farm(R"(<bouquet_set bouquet_count="2"><bouquet.00001 bouquet="A"/><bouquet.00002 bouquet="B"/></bouquet_set>)");
    struct Case {
        bool no_price;
        int money;
    };
    // The request's price of 10 times the common bouquet factor 1.3.
    for (const Case c : {Case{false, 13}, Case{true, 0}}) {
        farm->set_no_price_bouquets_mode(c.no_price);
        Bouquet& sold = *farm->bouquets()[0];
        sold.place_item(0, sold.place(0).request);
        EXPECT_EQ(farm->sell_bouquet(sold, true), c.money);
    }
    EXPECT_EQ(game.money(), 13);
    EXPECT_EQ(farm->bouquets_sold(), 2);
    EXPECT_EQ(game.user.parameters["bouquet_selled"], "2");
    EXPECT_EQ(game.auto_bouquet["loc"], 2);
    EXPECT_EQ(game.listener.count("sell 13"), 1);
    EXPECT_EQ(game.listener.count("sell 0"), 1);
    EXPECT_EQ(std::count(game.parts.sounds.begin(), game.parts.sounds.end(), "data/sounds/bouquet_submited"), 2);
    EXPECT_EQ(requests(*farm->bouquets()[0]), (std::vector<std::string>{"B"})) << "refilled from the middle";
}

TEST_F(FarmBouquetsTest, TimedBouquetSellsWithItsBonusForTheTimeLeft) {
    make_farm(R"(<bouquet_set bouquet_count="1"><bouquet.00001 bouquet="A"/></bouquet_set>)");
    auto timed = std::make_shared<TimedBouquet>("timed_bouquet", 50.0f, farm.get());
    timed->add_place(std::make_shared<ProductBouquetItem>(std::make_shared<Product>("A", "loc")));
    timed->init_places();
    timed->place_item(0, timed->place(0).request);
    farm->add_bouquet(timed);
    // 13 and one per cent of it for each of the 50 seconds left: 13 + 7.
    timed->update_price();
    ASSERT_EQ(timed->sell_price(), 20);
    EXPECT_EQ(farm->sell_bouquet(*timed, false), 20);
    EXPECT_EQ(game.money(), 20);
    EXPECT_EQ(farm->bouquets_sold(), 1);
}

TEST_F(FarmBouquetsTest, BouquetAtNoPointSellsForNothingAndCountsNothing) {
    make_farm(R"(<bouquet_set bouquet_count="1"><bouquet.00001 bouquet="A"/></bouquet_set>)");
    Bouquet stranger("buqet_9");
    stranger.add_place(std::make_shared<ProductBouquetItem>(std::make_shared<Product>("A", "loc")));
    stranger.place_item(0, stranger.place(0).request);
    EXPECT_EQ(farm->sell_bouquet(stranger, true), 0);
    EXPECT_TRUE(game.auto_bouquet.empty());
    EXPECT_EQ(farm->bouquets_sold(), 0);
    EXPECT_TRUE(game.user.parameters.empty());
}

TEST_F(FarmBouquetsTest, RefillReplacesRequestsTheFarmCannotGrow) {
    make_farm(R"(<bouquet_set bouquet_count="1"><bouquet.00001 bouquet="A; rose"/></bouquet_set>)");
    farm->enable_buy_vegetation("rose_bush");
    farm->refill_bouquets();
    ASSERT_EQ(farm->bouquets().size(), 4u) << "the new points are filled";
    const auto names = requests(*farm->bouquets()[0]);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "rose");
    EXPECT_TRUE(names[1] == "rose" || names[1] == "big_rose") << names[1];
    EXPECT_EQ(requests(*farm->bouquets()[1]), (std::vector<std::string>{"A", "rose"}))
        << "a point filled in the walk is not visited again";
}

TEST_F(FarmBouquetsTest, RefillWithNothingGrowableStillFillsEveryPoint) {
    make_farm(R"(<bouquet_set bouquet_count="1"><bouquet.00001 bouquet="A"/></bouquet_set>)");
    ASSERT_TRUE(farm->available_products().empty());
    farm->refill_bouquets();
    ASSERT_EQ(farm->bouquets().size(), 4u);
    for (const auto& point : farm->bouquets()) EXPECT_NE(point, nullptr) << "no point is left empty";
    EXPECT_EQ(requests(*farm->bouquets()[0]), (std::vector<std::string>{"A"})) << "its requests stay";
    farm->remove_bouquet("no_such_bouquet");
    EXPECT_EQ(farm->bouquets().size(), 4u);
}

TEST_F(FarmBouquetsTest, BouquetListRoundTripsUnderFreshNames) {
    make_farm(R"(<bouquet_set bouquet_count="2"><bouquet.00001 bouquet="A"/><bouquet.00002 bouquet="B; A"/></bouquet_set>)");
    register_farm_classes();
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    write_bouquets(out, farm->bouquets());
    std::stringbuf in_buffer(buffer.str());
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    std::vector<std::shared_ptr<Bouquet>> read;
    read_bouquets(in, read, farm.get());
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->control_name(), "buqet_2");
    EXPECT_EQ(requests(*read[1]), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(read[1]->ready());
}

}  // namespace

// What the sample campaign's field earns and its shops offer: ridges and seedlings with
// their pictures, orders the field fills in its proportion, a bare field's way to a daisy,
// and a quest notice that covers no fruit.
#include <gtest/gtest.h>

#include "verdane/farm/sample_campaign_fixture.h"

namespace {

using namespace campaign_fakes;
using namespace kolta::verdane;

// The ridges the farm shop sells, and the trader perk's, wear the bare-soil picture as the
// first three do: the shop shows a ridge for sale by it and takes its click on it.
TEST_F(SampleCampaignTest, EveryRidgeForSaleWearsItsPicture) {
    new_career(kDifficultCasual, 1);
    ASSERT_EQ(farm().not_installed_ridges().size(), 6u);
    for (const auto& ridge : farm().not_installed_ridges()) EXPECT_FALSE(ridge->image_a3d().empty());
    ASSERT_FALSE(farm().perk_ridges().empty());
    for (const auto& ridge : farm().perk_ridges()) EXPECT_FALSE(ridge->image_a3d().empty());
}

// With every plant gone and no money, the bare field's days still pay for a daisy: one day
// in three careers of four (the prizes are chance: 3 of 4 struck bugs drop one, 3 of 4
// prizes are gold), two days in 19 careers of 20, on day 1 and on day 2 of a campaign.
TEST_F(SampleCampaignTest, ABareFieldDayPaysForADaisy) {
    for (const auto& difficulty : kBoth) {
        for (const int day : {1, 2}) {
            for (const int days : {1, 2}) {
                int paid = 0;
                std::ostringstream gold;
                for (const unsigned seed : seeds(20)) {
                    const int earned = bare_field_gold(difficulty.difficulty, seed, day, days);
                    if (earned >= seedling_price("daisy")) ++paid;
                    gold << " " << earned;
                }
                EXPECT_GE(paid, days == 1 ? 15 : 19) << difficulty.name << ", from day " << day << ", " << days
                                                   << " bare days: gold per career:" << gold.str();
            }
        }
    }
}

// The bouquet shop's orders ask for what a tulip bears, apples as well as pears, so that
// a player keeps finding an order to fill every day and none blocks its place for good; what
// the orders take is in the tulip's proportion, an apple to three pears.
TEST_F(SampleCampaignTest, EveryDayOffersAnOrderTheFieldFills) {
    for (const auto& difficulty : kBoth) {
        std::map<std::string, int> asked;
        for (const unsigned seed : seeds(20)) {
            SCOPED_TRACE(std::string(difficulty.name) + ", seed " + std::to_string(seed));
            orders_keep_coming(difficulty.difficulty, seed, asked);
        }
        EXPECT_GT(asked["apple"], 0) << difficulty.name;
        EXPECT_GT(asked["pear"], asked["apple"]) << difficulty.name;
        EXPECT_EQ(asked.count("plum"), 0u) << difficulty.name;
        // What the orders took is what the tulips bore: an apple to three pears, give or take.
        const double apples = taken_by_orders["apple"], pears = taken_by_orders["pear"];
        EXPECT_NEAR(apples / std::max(1.0, apples + pears), 0.25, 0.07)
            << difficulty.name << ": the orders took " << apples << " apples and " << pears << " pears";
        taken_by_orders.clear();
    }
}

// Every seedling the shop sells, from the start and as the campaign opens the fern, the
// snapweed and the rain lily, shows its own picture: the shop kept the last plant's
// picture for a kind that had none, so the fern showed the daisy.
TEST_F(SampleCampaignTest, EverySeedlingTheShopSellsHasItsPicture) {
    new_career(kDifficultCasual, 1);
    std::vector<std::string> kinds(farm().buy_vegetation_set().begin(), farm().buy_vegetation_set().end());
    EXPECT_GE(kinds.size(), 3u);
    for (const char* opened : {"fern", "snapweed", "rainlily"}) kinds.emplace_back(opened);
    const auto& written = menu_screen_sample_paths();
    for (const std::string& kind : kinds)
        EXPECT_NE(std::find(written.begin(), written.end(), "data/vegetations/" + kind + ".png"), written.end())
            << kind;
}

// Every seedling's card says first what the kind bears: a kind that bears fruit names each
// fruit it grows, every other kind says it bears none, and the first ridge's words say that
// only tulips bear fruit, a daisy none until it grows into one. A newcomer on Hardcore
// planted three daisies and gathered nothing for two days.
TEST_F(SampleCampaignTest, EverySeedlingsWordsSayWhatItBears) {
    new_career(kDifficultCasual, 1);
    std::vector<std::string> kinds(farm().buy_vegetation_set().begin(), farm().buy_vegetation_set().end());
    for (const char* opened : {"fern", "snapweed", "rainlily"}) kinds.emplace_back(opened);
    const auto lower = [](std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const std::string words =
            lower(kolta::fw::FwPropertyHolder("root/vegetation/" + kind, kolta::fw::lang_property_manager_id)
                      .value("description", std::string()));
        const std::string node = "root/vegetations/" + kind;
        const std::string functions =
            kolta::fw::FwPropertyHolder(node, kolta::fw::common_property_manager_id).value("functions", std::string());
        std::vector<std::string> fruit;
        if (functions.find("producing") != std::string::npos) {
            kolta::fw::FwPropertyHolder list(node + "/products", kolta::fw::common_property_manager_id);
            for (int i = 1; i <= list.int_value("available_products", 0); ++i)
                fruit.push_back(kolta::fw::FwPropertyHolder(node + "/products/product_" + std::to_string(i),
                                                            kolta::fw::common_property_manager_id)
                                    .value("product", std::string()));
        }
        if (fruit.empty()) {
            EXPECT_EQ(words.rfind("bears no fruit", 0), 0u) << words;
            continue;
        }
        EXPECT_EQ(words.rfind("bears ", 0), 0u) << words;
        for (const std::string& name : fruit) {
            const std::string shown = lower(
                kolta::fw::FwPropertyHolder("root/bouquet_items/" + name, kolta::fw::lang_property_manager_id)
                    .value("name", name));
            EXPECT_NE(words.find(shown), std::string::npos) << words << " names no " << shown;
        }
    }
    const std::string first_ridge = lower(
        kolta::fw::FwPropertyHolder("root/tutorial", kolta::fw::lang_property_manager_id).value("first_ridge", std::string()));
    EXPECT_NE(first_ridge.find("only tulips bear fruit"), std::string::npos) << first_ridge;
    EXPECT_NE(first_ridge.find("a daisy bears none"), std::string::npos) << first_ridge;
}

// The orders ask for pears five times to an apple's once: the field has to bear mostly
// pears, or its apples pile up in the barn with no order to take them.
TEST_F(SampleCampaignTest, ATulipGrowsThreePearsToAnApple) {
    new_career(kBoth[0].difficulty, 1);
    auto tulip = std::make_shared<Vegetation>();
    tulip->init_kind("tulip", "location_1");
    tulip->create_functions();
    std::map<std::string, int> grown;
    for (int i = 0; i < 2000; ++i) ++grown[choose_plant_product(*tulip)];
    EXPECT_EQ(grown.size(), 2u);
    EXPECT_NEAR(grown["pear"], 1500, 120);
    EXPECT_NEAR(grown["apple"], 500, 120);
}

// The quest notice that the farm day shows when a quest's count changes (a pear picked)
// stands where no fruit hangs: a click at a fruit beside the one just picked would open the
// quest journal instead. Every ridge of the farm, those bought later too, carries a tulip
// through a day; no fruit's reach (looked at in every frame it hangs) meets the notice's
// frame, which covers neither the money nor the clock.
TEST_F(SampleCampaignTest, TheDaysQuestNoticeStandsClearOfTheFruitOnEveryRidge) {
    std::filesystem::copy_file(std::string(KOLTA_SAMPLE_DATA_DIR) + "/xml/properties.xml", "layout.xml");
    std::filesystem::copy_file(std::string(KOLTA_SAMPLE_DATA_DIR) + "/xml/en/properties_en.xml", "layout_en.xml");
    register_database("layout", "layout.xml");
    register_database("layout_en", "layout_en.xml");
    kolta::fw::FwPropertyHolder notice("root/game_screen/game_quest_panel_control", "layout");
    const auto at = notice.point_value("position", {-1, -1});
    const auto size = notice.dimensions_value("dimensions", {0, 0});
    ASSERT_GT(size.width, 0);
    ASSERT_GT(size.height, 0);
    for (const char* panel : {"money_holder", "time_control"}) {
        kolta::fw::FwPropertyHolder hud(std::string("root/game_screen/item_stat/") + panel, "layout_en");
        const auto p = hud.point_value("position", {-1000, -1000});
        const auto s = hud.dimensions_value("dimensions", {0, 0});
        ASSERT_GT(s.width, 0) << panel;
        const bool apart = p.x >= at.x + size.width || at.x >= p.x + s.width || p.y >= at.y + size.height ||
                           at.y >= p.y + s.height;
        EXPECT_TRUE(apart) << "the notice covers the " << panel;
    }
    kolta::crt_srand(5);
    start(kDifficultCasual);
    game().set_money(100000);
    // Every ridge the farm has, bought and for a perk alike, installed.
    for (int all = 12; all > 3 && static_cast<int>(farm().ridges().size()) != all; --all) farm().set_ridges(all, 0);
    const int planted = plant(std::vector<std::string>(farm().ridges().size(), "tulip"));
    ASSERT_EQ(planted, static_cast<int>(farm().ridges().size()));
    ASSERT_GT(planted, 3) << "the bought ridges too";
    farm().start_day();
    int fruit = 0;
    for (int frame = 0; frame < 4000 && !farm().day_over(); ++frame) {
        game().update(0.1f);
        farm().update(0.1f);
        for (const auto& ridge : farm().ridges()) {
            const auto plant = ridge->vegetation();
            ProductOnVegetation* products = plant ? plant->products() : nullptr;
            if (!products) continue;
            for (const auto& product : products->products()) {
                const auto p = products->product_position(*product);
                const float r = static_cast<float>(product->radius());
                const float nearest_x = std::clamp(p.x, float(at.x), float(at.x + size.width));
                const float nearest_y = std::clamp(p.y, float(at.y), float(at.y + size.height));
                const float dx = p.x - nearest_x, dy = p.y - nearest_y;
                EXPECT_GE(dx * dx + dy * dy, r * r) << "a fruit at " << p.x << ", " << p.y << " under the notice";
                ++fruit;
            }
        }
    }
    EXPECT_GT(fruit, 10);
}

}  // namespace

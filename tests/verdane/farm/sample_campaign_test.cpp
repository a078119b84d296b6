// The sample campaign's first days played headless by a hand with a person's limits: it
// sees a bug, a thirsty plant or a fruit only some time after it appears, clicks at most
// twice a second, and between the days plants what its money buys. The sample data must
// let an attentive Casual hand keep its plants, ask more of a
// Hardcore hand, and leave even a bare field a way to pay for a seedling.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "kolta/crt_rand.h"
#include "kolta/screens/screen_system.h"
#include "verdane/bouquets/bouquet.h"
#include "verdane/bouquets/game_town.h"
#include "verdane/creatures/bug.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/flying_product.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/game/shared_tables_lock.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/sample_data_dir.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace kolta::verdane;

// How quickly the hand answers what it sees, in seconds after the thing appeared.
struct Hand {
    float strike_after = 2.0f;
    float water_after = 5.0f;
    float gather_after = 2.0f;
    // Seconds between two clicks.
    float click_gap = 0.5f;
};

struct DayResult {
    int planted = 0;
    int lost = 0;
    int harvested = 0;
    int struck = 0;
    int gold_picked = 0;
    float first_bug_at = -1.0f;
};

std::string table(const std::vector<DayResult>& days) {
    std::ostringstream out;
    for (std::size_t i = 0; i < days.size(); ++i)
        out << "day " << i + 1 << ": planted " << days[i].planted << ", lost " << days[i].lost << ", harvested "
            << days[i].harvested << ", struck " << days[i].struck << ", gold picked " << days[i].gold_picked << "\n";
    return out.str();
}

class SampleCampaignTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        std::string error;
        ASSERT_TRUE(write_sample_location(".", error)) << error;
        add_difficulty_factors();
        register_database(kolta::fw::common_property_manager_id, "xml/farm_properties.xml");
        register_database("bugs", "xml/bugs.xml");
        register_database(sample_location, "xml/locations/location_1.xml");
        // The game's English texts, which the day's flying words and notes read.
        std::filesystem::copy_file(std::string(KOLTA_SAMPLE_DATA_DIR) + "/xml/en/en.xml", "en.xml");
        register_database(kolta::fw::lang_property_manager_id, "en.xml");
        difficulties = std::make_unique<DifficultSettings>();
        current_difficulty = std::make_unique<CurrentDifficult>(*difficulties);
        set_town_screens({});
        const auto folder = std::filesystem::absolute(".");
        session = std::make_unique<GameSession>(nullptr, &screens, (folder / "profiles").string(),
                                                (folder / "legacy").string());
        auto& users = session->users();
        auto profile = users.create_user(L"Player");
        users.save_user(profile);
        session->set_user(std::dynamic_pointer_cast<User>(profile));
    }
    void TearDown() override {
        session.reset();
        current_difficulty.reset();
        difficulties.reset();
        Game::set_town_factory(nullptr);
        FarmDataTest::TearDown();
    }

    // The difficulties' factors live in the game's properties: the scratch common database
    // takes them in beside the farm's keys.
    static void add_difficulty_factors() {
        std::ifstream in(std::string(KOLTA_SAMPLE_DATA_DIR) + "/xml/properties.xml");
        std::stringstream properties;
        properties << in.rdbuf();
        const std::string text = properties.str();
        const auto from = text.find("<difficult>");
        const auto to = text.find("</difficult>");
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        const std::string block = text.substr(from, to + 12 - from);
        std::ifstream farm_in("xml/farm_properties.xml");
        std::stringstream farm;
        farm << farm_in.rdbuf();
        std::string merged = farm.str();
        const auto end = merged.rfind("</root>");
        ASSERT_NE(end, std::string::npos);
        merged.insert(end, block + "\n");
        std::ofstream("xml/farm_properties.xml", std::ios::binary) << merged;
    }

    void start(int difficulty) {
        session->new_or_continue_game("adventure");
        ASSERT_NE(session->game(), nullptr);
        game().set_difficulty(difficulty);
    }
    Game& game() { return *session->game(); }
    Farm& farm() { return *game().current_farm(); }

    // A seedling's price in the farm shop at the current difficulty.
    int seedling_price(const std::string& kind) { return vegetation_buy_price(&game(), kind); }

    // Plants the kinds in order on the empty ridges while the money lasts; the count.
    int plant(const std::vector<std::string>& kinds) {
        int planted = 0;
        for (const std::string& kind : kinds) {
            auto made = std::make_shared<Vegetation>();
            made->init_kind(kind, "location_1");
            made->create_functions();
            const int price = seedling_price(kind);
            if (game().money() < price) continue;
            if (!farm().plant_vegetation(made)) continue;
            game().set_money(game().money() - price);
            ++planted;
        }
        return planted;
    }

    int plants() {
        int count = 0;
        for (const auto& ridge : farm().ridges())
            if (ridge->is_installed() && ridge->vegetation()) ++count;
        return count;
    }

    // One day played by the hand, frame by frame, until its time runs out.
    DayResult play_day(const Hand& hand) {
        DayResult result;
        result.planted = plants();
        farm().start_day();
        std::map<const void*, float> seen;
        float now = 0.0f;
        float next_click = 0.0f;
        const float dt = 0.1f;
        const auto noticed = [&](const void* thing) {
            const auto [it, added] = seen.emplace(thing, now);
            return now - it->second;
        };
        const auto click = [&](const PointI& at) {
            farm().on_click(at);
            next_click = now + hand.click_gap;
        };
        int before = plants();
        for (int frame = 0; frame < 4000 && !farm().day_over(); ++frame) {
            now += dt;
            game().update(dt);
            farm().update(dt);
            const int after = plants();
            if (after < before) result.lost += before - after;
            before = after;
            if (!farm().bugs().empty() && result.first_bug_at < 0.0f) result.first_bug_at = now;
            if (now < next_click) {
                for (const auto& bug : farm().bugs()) noticed(bug.get());
                continue;
            }
            bool clicked = false;
            for (const auto& bug : farm().bugs()) {
                if (!bug->alive()) continue;
                if (noticed(bug.get()) >= hand.strike_after) {
                    const int lives = static_cast<int>(farm().bugs().size());
                    click(rounded(bug->position()));
                    if (!bug->alive() || static_cast<int>(farm().bugs().size()) < lives) ++result.struck;
                    clicked = true;
                    break;
                }
            }
            if (clicked) continue;
            for (const auto& ridge : farm().ridges()) {
                const auto plant = ridge->vegetation();
                if (!plant || !plant->is_hungry()) continue;
                if (noticed(plant.get()) >= hand.water_after) {
                    click(ridge->center_position());
                    if (!plant->is_hungry()) seen.erase(plant.get());
                    clicked = true;
                    break;
                }
            }
            if (clicked) continue;
            for (auto& product : farm().flying_products()) {
                if (!product.product() || noticed(&product) < hand.gather_after) continue;
                const auto count = farm().flying_products().size();
                click(rounded(product.position()));
                if (farm().flying_products().size() < count) ++result.harvested;
                clicked = true;
                break;
            }
            if (clicked) continue;
            for (const auto& [id, prize] : farm().prizes()) {
                if (noticed(prize.get()) < hand.gather_after) continue;
                const bool gold = prize->name().find("gold") != std::string::npos;
                const int value = prize->value();
                const auto count = farm().prizes().size();
                click(prize->position());
                if (gold && farm().prizes().size() < count) result.gold_picked += value;
                break;
            }
        }
        farm().begin_day();
        return result;
    }

    farm_fakes::SharedTablesLock tables_lock;
    kolta::screens::ScreenSystem screens;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<DifficultSettings> difficulties;
    std::unique_ptr<CurrentDifficult> current_difficulty;

    // With every plant gone and no money, a day on the bare field still drops the gold of
    // a seedling: the career goes on.
    void bare_field_day_pays_for_a_daisy(int difficulty) {
        kolta::crt_srand(3);
        start(difficulty);
        game().set_money(0);
        ASSERT_EQ(plants(), 0);
        const DayResult day = play_day(Hand{});
        EXPECT_GE(day.gold_picked, seedling_price("daisy")) << table({day});
    }

    // What the store holds of each product, by name.
    std::map<std::string, int> stored_products() {
        std::map<std::string, int> counts;
        if (Inventory* store = farm().inventory_manager().items("product"))
            for (const auto& [name, list] : store->items())
                for (const auto& item : list)
                    if (!item->is_removed()) ++counts[name];
        return counts;
    }

    // The products a bouquet still asks for, by name.
    static std::map<std::string, int> open_requests(const Bouquet& bouquet) {
        std::map<std::string, int> wanted;
        for (int j = 0; j < bouquet.places_count(); ++j) {
            const auto& place = bouquet.place(j);
            if (!place.placed && dynamic_cast<const ProductBouquetItem*>(place.request.get()))
                ++wanted[place.request->inventory_item_name()];
        }
        return wanted;
    }

    // The first order the store can fill now; none: null.
    Bouquet* fillable_order(const std::map<std::string, int>& stored) {
        for (const auto& bouquet : farm().bouquets()) {
            if (!bouquet || bouquet->places_count() == 0) continue;
            const auto wanted = open_requests(*bouquet);
            const bool covered = std::all_of(wanted.begin(), wanted.end(), [&](const auto& want) {
                const auto held = stored.find(want.first);
                return held != stored.end() && held->second >= want.second;
            });
            if (covered) return bouquet.get();
        }
        return nullptr;
    }

    // The bouquet shop after a day, as a player visits it: the orders are refilled, every
    // order the store can fill is sold (each sale brings the next order), and what is left
    // is sold off. The number of orders filled.
    int fill_orders() {
        farm().refill_bouquets();
        Inventory* store = farm().inventory_manager().items("product");
        if (!store) return 0;
        int filled = 0;
        for (int sale = 0; sale < 40; ++sale) {
            const auto stored = stored_products();
            Bouquet* order = fillable_order(stored);
            if (!order) break;
            for (const auto& [name, count] : open_requests(*order)) {
                const auto& items = store->items().at(name);
                store->remove(*items.front(), count);
            }
            farm().sell_bouquet(*order, true);
            store->clean();
            ++filled;
        }
        std::vector<std::shared_ptr<InventoryItem>> kinds;
        for (const auto& [name, list] : store->items())
            if (!list.empty()) kinds.push_back(list.front());
        for (const auto& kind : kinds) store->remove(*kind, 1000);
        store->clean();
        return filled;
    }

    // The tulip's fruit and their weights, as the sample data give them.
    static std::vector<std::pair<std::string, float>> tulip_fruit() {
        const std::string node = "root/vegetations/tulip/nodes/node_1";
        kolta::fw::FwPropertyHolder kinds(node, kolta::fw::common_property_manager_id);
        std::vector<std::pair<std::string, float>> fruit;
        for (int i = 1; i <= kinds.int_value("available_products", 0); ++i) {
            kolta::fw::FwPropertyHolder kind(node + "/product_" + std::to_string(i),
                                             kolta::fw::common_property_manager_id);
            fruit.emplace_back(kind.value("product", ""), kind.float_value("probability", 1.0f));
        }
        return fruit;
    }

    // Five days of a small tulip field, six fruit a day drawn by the tulip's weights: after
    // each the shop offers an order that fruit fills.
    void orders_keep_coming(int difficulty, unsigned seed) {
        kolta::crt_srand(seed);
        std::mt19937 field(seed);
        start(difficulty);
        const auto fruit = tulip_fruit();
        ASSERT_FALSE(fruit.empty());
        std::vector<float> weights;
        for (const auto& kind : fruit) weights.push_back(kind.second);
        std::discrete_distribution<std::size_t> bear(weights.begin(), weights.end());
        std::ostringstream days;
        std::vector<int> filled;
        for (int day = 0; day < 5; ++day) {
            for (int n = 0; n < 6; ++n) {
                auto product = std::make_shared<Product>();
                product->init(fruit[bear(field)].first, sample_location);
                farm().inventory_manager().add(product);
            }
            days << "day " << day + 1 << ": stored";
            for (const auto& [name, count] : stored_products()) days << " " << count << " " << name;
            filled.push_back(fill_orders());
            days << ", orders filled " << filled.back() << "\n";
        }
        for (std::size_t day = 0; day < filled.size(); ++day)
            EXPECT_GE(filled[day], 1) << "day " << day + 1 << "\n" << days.str();
    }
};


TEST_F(SampleCampaignTest, AnAttentiveCasualHandKeepsItsPlantsForThreeDays) {
    kolta::crt_srand(11);
    start(kDifficultCasual);
    ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
    std::vector<DayResult> days;
    for (int day = 0; day < 3; ++day) {
        days.push_back(play_day(Hand{}));
        // What the day bore buys the next seedlings: each fruit at its price.
        plant({"tulip", "tulip", "daisy"});
    }
    SCOPED_TRACE(table(days));
    for (const DayResult& day : days) EXPECT_EQ(day.lost, 0);
    EXPECT_GT(days[0].struck, 0);
}

TEST_F(SampleCampaignTest, HardcoreAsksForAQuickerHand) {
    kolta::crt_srand(11);
    start(kDifficultHardcore);
    EXPECT_GT(seedling_price("daisy"), 10) << "the hardcore shop asks more";
    ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
    const DayResult quick = play_day(Hand{1.0f, 3.0f, 1.5f, 0.5f});
    EXPECT_LE(quick.lost, 1) << table({quick});
}

// A hand that sees everything late still keeps its field on Casual.
TEST_F(SampleCampaignTest, ASlowHandStillKeepsItsPlantsOnCasual) {
    kolta::crt_srand(5);
    start(kDifficultCasual);
    plant({"daisy", "tulip", "tulip"});
    std::vector<DayResult> days;
    for (int day = 0; day < 2; ++day) {
        days.push_back(play_day(Hand{4.0f, 12.0f, 3.0f, 0.5f}));
        plant({"daisy", "daisy", "daisy"});
    }
    EXPECT_LE(days[0].lost + days[1].lost, 1) << table(days);
}

TEST_F(SampleCampaignTest, ABareFieldDayPaysForADaisyOnCasual) { bare_field_day_pays_for_a_daisy(kDifficultCasual); }

TEST_F(SampleCampaignTest, ABareFieldDayPaysForADaisyOnHardcore) { bare_field_day_pays_for_a_daisy(kDifficultHardcore); }

// The bouquet shop's orders ask for what a tulip bears, so that a player keeps finding an
// order to fill every day and none blocks its point for good.
TEST_F(SampleCampaignTest, EveryCasualDayOffersAnOrderTheFieldFills) { orders_keep_coming(kDifficultCasual, 11); }

TEST_F(SampleCampaignTest, EveryHardcoreDayOffersAnOrderTheFieldFills) { orders_keep_coming(kDifficultHardcore, 4); }

TEST_F(SampleCampaignTest, TheFirstBugComesAfterAQuietStart) {
    kolta::crt_srand(1);
    start(kDifficultCasual);
    plant({"daisy"});
    const DayResult day = play_day(Hand{});
    EXPECT_GE(day.first_bug_at, 8.0f);
    EXPECT_LE(day.first_bug_at, 15.0f);
}

}  // namespace

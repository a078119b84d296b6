// The sample campaign's days played headless by a hand with a person's limits: it sees a
// bug, a thirsty plant or a fruit only some time after it appears, clicks at most once or
// twice a second, and between the days plants what its money buys. The sample data must
// let a person keep its plants on the first day on both difficulties, bring more bugs day
// by day through the whole of each day, ask more of a Hardcore hand, offer orders the field
// fills and leave even a bare field a way to pay for a seedling. Each claim holds over a
// table of seeds (the game's random numbers and the field's), or at a rate it states.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "kolta/crt_rand.h"
#include "properties/fw_property_holder.h"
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
#include "verdane/samples/pictures/sample_menu_screens.h"
#include "verdane/shop/product_storage.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/producing_functions.h"
#include "verdane/vegetation/product_on_vegetation.h"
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

// A person's pace: it reacts 0.8 s after a thing appears and clicks once a second.
constexpr Hand kPerson{0.8f, 0.8f, 0.8f, 1.0f};
// A hand that does nothing: the day's bugs come all the same.
constexpr Hand kIdle{1e9f, 1e9f, 1e9f, 1.0f};

// A ridge's price before the difficulty (the items' "ridges/location_1" price).
constexpr int kRidgePrice = 60;

// The seeds every claim is held over.
std::vector<unsigned> seeds(unsigned count) {
    std::vector<unsigned> table;
    for (unsigned seed = 1; seed <= count; ++seed) table.push_back(seed * 7919u % 10007u);
    return table;
}

struct DayResult {
    int planted = 0;
    int lost = 0;
    int harvested = 0;
    int struck = 0;
    int gold_picked = 0;
    float first_bug_at = -1.0f;
    // The bugs that came, when the last came, and when each kind first came.
    int arrived = 0;
    float last_bug_at = -1.0f;
    float length = 0.0f;
    std::map<std::string, float> kinds;
};

std::string table(const std::vector<DayResult>& days) {
    std::ostringstream out;
    for (std::size_t i = 0; i < days.size(); ++i)
        out << "day " << i + 1 << ": planted " << days[i].planted << ", lost " << days[i].lost << ", harvested "
            << days[i].harvested << ", struck " << days[i].struck << ", gold picked " << days[i].gold_picked
            << ", bugs " << days[i].arrived << " (first at " << days[i].first_bug_at << " s, last at "
            << days[i].last_bug_at << " s of " << days[i].length << ")\n";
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
        new_session();
    }

    // A session of its own for each career, with a new player in a folder of its own: no
    // career sees another's saves or marks.
    void new_session() {
        session.reset();
        const auto folder = std::filesystem::absolute("career_" + std::to_string(++careers));
        session = std::make_unique<GameSession>(nullptr, &screens, (folder / "profiles").string(),
                                                (folder / "legacy").string());
        auto& users = session->users();
        auto profile = users.create_user(L"Player");
        users.save_user(profile);
        session->set_user(std::dynamic_pointer_cast<User>(profile));
    }

    // A new campaign on the difficulty, the game's random numbers seeded.
    void new_career(int difficulty, unsigned seed) {
        new_session();
        kolta::crt_srand(seed);
        start(difficulty);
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
        // As the map does for a new game: the first day readied, 75 s long.
        farm().prepare_day();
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

    // The tank filled in the farm shop before the day, at the water's price.
    void fill_tank() {
        const int price = Water::water_price(sample_location);
        for (int unit = 0; unit < 100 && !farm().water_storage().is_full() && game().money() >= price; ++unit) {
            game().add_item(std::make_shared<Water>());
            game().add_money(-price);
        }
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
        fill_tank();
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
        result.length = farm().time_left();
        std::set<const Bug*> present;
        for (int frame = 0; frame < 4000 && !farm().day_over(); ++frame) {
            now += dt;
            game().update(dt);
            farm().update(dt);
            const int after = plants();
            if (after < before) result.lost += before - after;
            before = after;
            if (!farm().bugs().empty() && result.first_bug_at < 0.0f) result.first_bug_at = now;
            std::set<const Bug*> now_present;
            for (const auto& bug : farm().bugs()) {
                now_present.insert(bug.get());
                if (present.count(bug.get())) continue;
                ++result.arrived;
                result.last_bug_at = now;
                result.kinds.emplace(bug->name(), now);
            }
            present = std::move(now_present);
            // What has gone is forgotten: a new bug, fruit or prize made where a gone one lay
            // is seen afresh, whatever the allocator gives it.
            {
                std::set<const void*> here;
                for (const auto& bug : farm().bugs()) here.insert(bug.get());
                for (const auto& ridge : farm().ridges()) {
                    const auto plant = ridge->vegetation();
                    if (!plant) continue;
                    here.insert(plant.get());
                    if (ProductOnVegetation* fruits = plant->products())
                        for (const auto& fruit : fruits->products()) here.insert(fruit.get());
                }
                for (auto& product : farm().flying_products()) here.insert(&product);
                for (const auto& [id, prize] : farm().prizes()) here.insert(prize.get());
                for (auto it = seen.begin(); it != seen.end();) it = here.count(it->first) ? std::next(it) : seen.erase(it);
            }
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
            // A ripe fruit on its plant, gathered into the barn by a click on it.
            for (const auto& ridge : farm().ridges()) {
                const auto plant = ridge->vegetation();
                ProductOnVegetation* fruits = plant ? plant->products() : nullptr;
                if (!fruits) continue;
                for (const auto& fruit : fruits->products()) {
                    if (!fruit || noticed(fruit.get()) < hand.gather_after) continue;
                    const std::size_t count = fruits->products().size();
                    click(rounded(fruits->product_position(*fruit)));
                    if (fruits->products().size() < count) ++result.harvested;
                    clicked = true;
                    break;
                }
                if (clicked) break;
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
    int careers = 0;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<DifficultSettings> difficulties;
    std::unique_ptr<CurrentDifficult> current_difficulty;

    // A bare field with no money from the given day of a campaign on (the days before it
    // played by an idle hand on a bare field): the gold that `days` days of struck bugs
    // bring, the prizes' and the coin each struck bug pays while no plant stands.
    int bare_field_gold(int difficulty, unsigned seed, int day, int days = 1) {
        new_career(difficulty, seed);
        for (int before = 1; before < day; ++before) play_day(kIdle);
        game().set_money(0);
        EXPECT_EQ(plants(), 0);
        int picked = 0;
        for (int n = 0; n < days; ++n) picked += play_day(Hand{}).gold_picked;
        return game().money() + picked;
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
        // The rest goes over the stall at its price.
        std::vector<std::shared_ptr<InventoryItem>> kinds;
        for (const auto& [name, list] : store->items())
            if (!list.empty()) kinds.push_back(list.front());
        for (const auto& kind : kinds)
            game().add_money(shop_sell_price(&game(), kind->base_sell_price()) * store->remove(*kind, 1000));
        store->clean();
        return filled;
    }

    // A person's career as docs/balance.md tells it: each day played at a person's pace,
    // the gold of the struck bugs picked up, the harvest sold in the bouquet shop, then the
    // evening's shopping list bought in its order while the money lasts: a ridge where one
    // is for sale (from the evening after day 1), a tulip on every empty ridge, the barn's
    // second level once the barn has been full, the tank's next level once it is on offer
    // with money left for three tulips. One line a day in `report`.
    struct CareerDay {
        DayResult day;
        int orders = 0;
        int income = 0;
        int money = 0;
        std::string bought;
    };
    std::vector<CareerDay> person_career(int difficulty, unsigned seed, int days, std::ostringstream& report) {
        new_career(difficulty, seed);
        plant({"daisy", "tulip", "tulip"});
        std::vector<CareerDay> career;
        for (int d = 1; d <= days; ++d) {
            CareerDay today;
            const int morning = game().money();
            today.day = play_day(kPerson);
            // The prizes' gold is the hint layer's to pay, which a headless day has not.
            game().add_money(today.day.gold_picked);
            const bool barn_was_full = stored_count() >= farm().product_capacity();
            today.orders = fill_orders();
            today.income = game().money() - morning;
            std::ostringstream bought;
            {
                for (;;) {
                    auto& sale = farm().not_installed_ridges();
                    const int price = ridge_price(&game(), kRidgePrice);
                    if (sale.empty() || game().money() < price + seedling_price("tulip")) break;
                    farm().buy_ridge(sale.front());
                    game().set_money(game().money() - price);
                    bought << "ridge " << price << "; ";
                }
            }
            for (int n = plant({"tulip", "tulip", "tulip", "tulip", "tulip"}); n > 0; --n)
                bought << "tulip " << seedling_price("tulip") << "; ";
            auto& barn = farm().product_storage();
            if (barn_was_full && barn.can_upgrade() && game().money() >= barn.next_level_price()) {
                const int price = barn.next_level_price();
                game().set_money(game().money() - price);
                barn.buy_next_level();
                bought << "barn " << price << "; ";
            }
            // The tank's next level, on offer once the tank has been full, waters a larger field.
            auto& tank = farm().water_storage();
            if (tank.can_upgrade() && game().have_mark("water_storage_" + std::to_string(tank.level() + 1)) &&
                game().money() >= tank.next_level_price() + 3 * seedling_price("tulip")) {
                const int price = tank.next_level_price();
                game().set_money(game().money() - price);
                tank.buy_next_level();
                bought << "tank " << price << "; ";
            }
            today.money = game().money();
            today.bought = bought.str();
            report << "day " << d << ": bugs " << today.day.arrived << ", struck " << today.day.struck << ", lost "
                   << today.day.lost << ", harvested " << today.day.harvested << ", orders " << today.orders
                   << ", income " << today.income << ", bought " << today.bought << "money " << today.money << "\n";
            career.push_back(today);
        }
        return career;
    }

    int stored_count() {
        int count = 0;
        for (const auto& [name, stored] : stored_products()) count += stored;
        return count;
    }

    // The tulip's fruit and their weights, as the sample data give them: the plant's own
    // list, which the producing plant draws its next fruit from.
    static std::vector<std::pair<std::string, float>> tulip_fruit() {
        const std::string node = "root/vegetations/tulip/products";
        kolta::fw::FwPropertyHolder kinds(node, kolta::fw::common_property_manager_id);
        std::vector<std::pair<std::string, float>> fruit;
        for (int i = 1; i <= kinds.int_value("available_products", 0); ++i) {
            kolta::fw::FwPropertyHolder kind(node + "/product_" + std::to_string(i),
                                             kolta::fw::common_property_manager_id);
            fruit.emplace_back(kind.value("product", ""), kind.float_value("probability", 1.0f));
        }
        return fruit;
    }

    // Five days of a growing tulip field, 6 fruit on day 1 and 4 more each day after, drawn
    // by the tulip's weights: after
    // each the shop offers an order that fruit fills. Every product an order asks for is
    // one the farm's plants bear; the names asked for are counted into `asked`.
    void orders_keep_coming(int difficulty, unsigned seed, std::map<std::string, int>& asked) {
        new_career(difficulty, seed);
        std::mt19937 field(seed);
        const auto fruit = tulip_fruit();
        ASSERT_FALSE(fruit.empty());
        std::vector<float> weights;
        for (const auto& kind : fruit) weights.push_back(kind.second);
        std::discrete_distribution<std::size_t> bear(weights.begin(), weights.end());
        std::ostringstream days;
        std::vector<int> filled;
        for (int day = 0; day < 5; ++day) {
            for (int n = 0; n < 6 + 4 * day; ++n) {
                auto product = std::make_shared<Product>();
                product->init(fruit[bear(field)].first, sample_location);
                farm().inventory_manager().add(product);
            }
            days << "day " << day + 1 << ": stored";
            for (const auto& [name, count] : stored_products()) days << " " << count << " " << name;
            farm().refill_bouquets();
            const auto borne = farm().available_products();
            for (const auto& bouquet : farm().bouquets()) {
                if (!bouquet) continue;
                for (const auto& [name, count] : open_requests(*bouquet)) {
                    asked[name] += count;
                    EXPECT_TRUE(borne.count(name)) << "an order asks for " << name << ", which no plant bears";
                }
            }
            filled.push_back(fill_orders());
            days << ", orders filled " << filled.back() << "\n";
        }
        for (std::size_t day = 0; day < filled.size(); ++day)
            EXPECT_GE(filled[day], 1) << "day " << day + 1 << "\n" << days.str();
    }
};


struct DifficultyCase {
    int difficulty;
    const char* name;
};

const DifficultyCase kBoth[] = {{kDifficultCasual, "casual"}, {kDifficultHardcore, "hardcore"}};

// The first bug comes at least a quarter of a minute into the first day (the tutorial's
// words hold the day's clock, so this is after "Got it"), and not much later.
TEST_F(SampleCampaignTest, TheFirstBugComesAfterAQuietStart) {
    for (const auto& difficulty : kBoth)
        for (const unsigned seed : seeds(20)) {
            new_career(difficulty.difficulty, seed);
            plant({"daisy"});
            const DayResult day = play_day(kPerson);
            EXPECT_GE(day.first_bug_at, 15.0f) << difficulty.name << ", seed " << seed;
            EXPECT_LE(day.first_bug_at, 20.0f) << difficulty.name << ", seed " << seed;
        }
}

// A person (0.8 s to react, a click a second) keeps the three first plants on day 1 on
// both difficulties.
TEST_F(SampleCampaignTest, APersonKeepsItsPlantsOnTheFirstDay) {
    for (const auto& difficulty : kBoth)
        for (const unsigned seed : seeds(20)) {
            new_career(difficulty.difficulty, seed);
            ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
            const DayResult day = play_day(kPerson);
            EXPECT_EQ(day.lost, 0) << difficulty.name << ", seed " << seed << "\n" << table({day});
            EXPECT_GT(day.struck, 0) << difficulty.name << ", seed " << seed;
        }
}

// Days 1-7 on each difficulty: every day brings more bugs than the one before (Hardcore
// climbs as well), the last of them in the day's last quarter, so that no day's second
// half is empty; the snail first comes on day 3, the wasp nest on day 6.
TEST_F(SampleCampaignTest, EachDayBringsMoreBugsThroughTheWholeDay) {
    for (const auto& difficulty : kBoth)
        for (const unsigned seed : seeds(20)) {
            new_career(difficulty.difficulty, seed);
            std::vector<DayResult> days;
            for (int day = 0; day < 7; ++day) days.push_back(play_day(kPerson));
            SCOPED_TRACE(std::string(difficulty.name) + ", seed " + std::to_string(seed) + "\n" + table(days));
            for (std::size_t day = 0; day < days.size(); ++day) {
                EXPECT_GE(days[day].last_bug_at, days[day].length * 0.75f) << "day " << day + 1;
                if (day > 0) {
                    EXPECT_GT(days[day].arrived, days[day - 1].arrived) << "day " << day + 1;
                }
            }
            for (int day = 0; day < 2; ++day) EXPECT_FALSE(days[day].kinds.count("snail")) << "day " << day + 1;
            EXPECT_TRUE(days[2].kinds.count("snail"));
            for (int day = 0; day < 5; ++day) EXPECT_FALSE(days[day].kinds.count("wasp")) << "day " << day + 1;
            EXPECT_TRUE(days[5].kinds.count("wasp"));
        }
}

// A tulip the beetles have eaten falls back to a daisy that is a daisy in full: drawn on
// its ridge, thirsty in its time and clicked like any other, on both difficulties.
TEST_F(SampleCampaignTest, AnEatenTulipFallsBackToADaisyThatStandsDrawn) {
    for (const auto& difficulty : kBoth) {
        SCOPED_TRACE(difficulty.name);
        new_career(difficulty.difficulty, 1);
        ASSERT_EQ(plant({"tulip"}), 1);
        farm().start_day();
        Ridge* ridge = nullptr;
        for (const auto& each : farm().ridges())
            if (each->vegetation()) ridge = each.get();
        ASSERT_TRUE(ridge);
        const auto tulip = ridge->vegetation();
        ASSERT_EQ(tulip->name(), "tulip");
        ASSERT_TRUE(tulip->state_renderer()) << "a bought tulip is drawn";
        tulip->attack(1000.0f);
        farm().update(0.1f);
        const auto daisy = ridge->vegetation();
        ASSERT_EQ(daisy, tulip) << "the same plant, fallen back";
        EXPECT_EQ(daisy->name(), "daisy");
        EXPECT_FALSE(daisy->behaviours().empty());
        EXPECT_TRUE(daisy->state_renderer()) << "the daisy is drawn on its ridge";
        bool thirsty = false;
        for (int frame = 0; frame < 900 && !thirsty && !farm().day_over(); ++frame) {
            game().update(0.1f);
            farm().update(0.1f);
            thirsty = daisy->is_hungry();
        }
        EXPECT_TRUE(thirsty) << "the daisy wants water in its time";
        EXPECT_FALSE(daisy->is_dead());
    }
}

// The ridges the farm shop sells, and the trader perk's, wear the bare-soil picture as the
// first three do: the shop shows a ridge for sale by it and takes its click on it.
TEST_F(SampleCampaignTest, EveryRidgeForSaleWearsItsPicture) {
    new_career(kDifficultCasual, 1);
    ASSERT_EQ(farm().not_installed_ridges().size(), 2u);
    for (const auto& ridge : farm().not_installed_ridges()) EXPECT_FALSE(ridge->image_a3d().empty());
    ASSERT_FALSE(farm().perk_ridges().empty());
    for (const auto& ridge : farm().perk_ridges()) EXPECT_FALSE(ridge->image_a3d().empty());
}

// A Casual hand that strikes within two seconds keeps its plants for three days.
TEST_F(SampleCampaignTest, AnAttentiveCasualHandKeepsItsPlantsForThreeDays) {
    for (const unsigned seed : seeds(20)) {
        new_career(kDifficultCasual, seed);
        ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
        std::vector<DayResult> days;
        for (int day = 0; day < 3; ++day) {
            days.push_back(play_day(Hand{}));
            plant({"tulip", "tulip", "daisy"});
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + table(days));
        for (const DayResult& day : days) EXPECT_EQ(day.lost, 0);
        EXPECT_GT(days[0].struck, 0);
    }
}

// Hardcore's seedlings cost more, and its first day is kept by a quick hand.
TEST_F(SampleCampaignTest, HardcoreAsksForAQuickerHand) {
    for (const unsigned seed : seeds(20)) {
        new_career(kDifficultHardcore, seed);
        EXPECT_GT(seedling_price("daisy"), 10) << "the hardcore shop asks more";
        ASSERT_EQ(plant({"daisy", "tulip", "tulip"}), 3);
        const DayResult quick = play_day(Hand{1.0f, 3.0f, 1.5f, 0.5f});
        EXPECT_LE(quick.lost, 1) << "seed " << seed << "\n" << table({quick});
    }
}

// A hand that sees everything late (bugs after 4 s, thirst after 12 s) still keeps its
// Casual field for two days: at most one plant lost in 19 careers of 20.
TEST_F(SampleCampaignTest, ASlowHandStillKeepsItsPlantsOnCasual) {
    int kept = 0;
    std::ostringstream report;
    for (const unsigned seed : seeds(20)) {
        new_career(kDifficultCasual, seed);
        plant({"daisy", "tulip", "tulip"});
        std::vector<DayResult> days;
        for (int day = 0; day < 2; ++day) {
            days.push_back(play_day(Hand{4.0f, 12.0f, 3.0f, 0.5f}));
            plant({"daisy", "daisy", "daisy"});
        }
        if (days[0].lost + days[1].lost <= 1) ++kept;
        report << "seed " << seed << "\n" << table(days);
    }
    EXPECT_GE(kept, 19) << report.str();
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
// a player keeps finding an order to fill every day and none blocks its place for good.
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
    }
}

// A person's Casual career for seven days: every day it keeps its plants, fills orders,
// earns, and finds something to buy on more than one evening, while its money still
// grows: the money has somewhere to go, and something is left to save for.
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

TEST_F(SampleCampaignTest, APersonsCasualCareerSpendsAndGrows) {
    for (const unsigned seed : seeds(20)) {
        std::ostringstream report;
        const auto career = person_career(kDifficultCasual, seed, 7, report);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + report.str());
        int evenings_bought = 0;
        for (const auto& day : career) {
            EXPECT_LE(day.day.lost, 1);
            EXPECT_GT(day.income, 0);
            if (!day.bought.empty()) ++evenings_bought;
        }
        EXPECT_GE(evenings_bought, 2);
        EXPECT_GT(career.back().money, 100);
        if (::testing::Test::HasFailure()) return;
    }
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


#pragma once
// The sample campaign's days played headless by a hand with a person's limits: it sees a
// bug, a thirsty plant or a fruit only some time after it appears, clicks at most once a
// second, and between the days plants what its money buys. The fixture below plays them;
// the campaign's tests (sample_campaign_*_test.cpp) hold what the sample data must give:
// plants a person keeps, bugs day by day through the whole of each day, a Hardcore hand
// asked for more, orders the field fills, a bare field's way to a seedling and the balance
// sheet's two weeks. Each claim holds over a table of seeds (the game's random numbers and
// the field's), or at a rate it states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <cctype>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "apps/verdane/fakes.h"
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
#include "verdane/bouquets/decoration.h"
#include "verdane/quests/location_quests_town.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/sample_quests.h"
#include "verdane/shop/change_capacity_obj.h"
#include "verdane/shop/decoration_shop_item.h"
#include "verdane/shop/global_shop_items.h"
#include "verdane/shop/product_storage.h"
#include "verdane/shop/water_storage.h"
#include "verdane/shop/well.h"
#include "verdane/shop/ridges_shop_item.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/producing_functions.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation.h"

namespace campaign_fakes {

using namespace kolta::verdane;

// How quickly the hand answers what it sees, in seconds after the thing appeared, and how
// well it aims.
struct Hand {
    float strike_after = 2.0f;
    float water_after = 5.0f;
    float gather_after = 2.0f;
    // Seconds between two clicks.
    float click_gap = 0.5f;
    // Pixels a click lands off the point aimed at, on each axis (a normal spread); 0 aims true.
    float aim_spread = 0.0f;
};

// The person of the balance sheet (apps/verdane/fakes.h, shared with the scripted player):
// it reacts 0.8 s after a thing appears, clicks once a second and its aim can miss.
constexpr Hand kPerson{float(person::kReaction), float(person::kReaction), float(person::kReaction),
                       float(person::kClickGap), float(person::kAimSpread)};
// A hand that does nothing: the day's bugs come all the same.
constexpr Hand kIdle{1e9f, 1e9f, 1e9f, 1.0f};

// A ridge's price before the difficulty (the items' "ridges/location_1" price).
constexpr int kRidgePrice = 60;

// The seeds every claim is held over.
inline std::vector<unsigned> seeds(unsigned count) {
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
    // The barn was full at some time of the day: its next level would have taken more.
    bool barn_full = false;
    // The tank ran dry while a plant was thirsty: a larger tank or the well would have watered it.
    bool tank_dry = false;
};

inline std::string table(const std::vector<DayResult>& days) {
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
        ASSERT_TRUE(write_sample_location(".", KOLTA_SAMPLE_DATA_DIR, error)) << error;
        add_difficulty_factors();
        register_database(kolta::fw::common_property_manager_id, "xml/farm_properties.xml");
        register_database("bugs", "xml/bugs.xml");
        register_database(sample_location, "xml/locations/location_1.xml");
        // The game's English texts, which the day's flying words and notes read.
        std::filesystem::copy_file(std::string(KOLTA_SAMPLE_DATA_DIR) + "/xml/en/en.xml", "en.xml");
        register_database(kolta::fw::lang_property_manager_id, "en.xml");
        // The market's goods, which the player's profile lists.
        std::filesystem::copy_file(std::string(KOLTA_SAMPLE_DATA_DIR) + "/xml/global_shop_items.xml", "global_shop.xml");
        register_database("global_shop", "global_shop.xml");
        difficulties = std::make_unique<DifficultSettings>();
        current_difficulty = std::make_unique<CurrentDifficult>(*difficulties);
        set_town_screens({});
        // The town's quests, which open the farm shop's offers day by day.
        ASSERT_TRUE(write_sample_quests(".", error)) << error;
        register_database("quests_location_1", "xml/locations/quests_location_1.xml");
        register_location_quests_town();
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
        aim.seed(seed);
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
    // A visit to the town between two days: its quests look at the day and the farm again.
    void visit_town() {
        if (const auto town = game().town(sample_location))
            if (auto* quests = town->quest_manager()) quests->update();
    }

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
        // As the map starts a day: the game counts it, then the farm begins.
        game().next_day();
        std::map<const void*, float> seen;
        float now = 0.0f;
        float next_click = 0.0f;
        const float dt = 0.1f;
        const auto noticed = [&](const void* thing) {
            const auto [it, added] = seen.emplace(thing, now);
            return now - it->second;
        };
        // The hand lands where it aimed, give or take its spread.
        std::normal_distribution<float> off(0.0f, hand.aim_spread > 0.0f ? hand.aim_spread : 1.0f);
        const auto click = [&](const PointI& at) {
            PointI landed = at;
            if (hand.aim_spread > 0.0f) landed = {at.x + static_cast<int>(std::lround(off(aim))),
                                                  at.y + static_cast<int>(std::lround(off(aim)))};
            farm().on_click(landed);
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
            if (farm().product_storage().is_full()) result.barn_full = true;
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
            // An empty tank pours nothing: the hand leaves the thirsty plants until it has water.
            const bool water = farm().water_storage().water_count() > 0;
            if (!water)
                for (const auto& ridge : farm().ridges())
                    if (ridge->vegetation() && ridge->vegetation()->is_hungry()) result.tank_dry = true;
            for (const auto& ridge : farm().ridges()) {
                const auto plant = ridge->vegetation();
                if (!water || !plant || !plant->is_hungry()) continue;
                if (noticed(plant.get()) >= hand.water_after) {
                    click(ridge->center_position());
                    if (!plant->is_hungry()) seen.erase(plant.get());
                    clicked = true;
                    break;
                }
            }
            if (clicked) continue;
            // A full well is poured into the tank while the tank has room for its water.
            WellObj& well = farm().well();
            if (well.level() > 0 && well.available_water() > 0 &&
                well.available_water() >= well.level_data(well.level())->max_capacity &&
                farm().water_storage().capacity() - farm().water_storage().water_count() >= well.available_water()) {
                well.use(well.center());
                next_click = now + hand.click_gap;
                continue;
            }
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
    // Where the hand's clicks land, seeded with the career.
    std::mt19937 aim{1};
    // The fruit the orders took, by name, since the fixture began.
    std::map<std::string, int> taken_by_orders;
    int careers = 0;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<DifficultSettings> difficulties;
    std::unique_ptr<CurrentDifficult> current_difficulty;

    // A bare field with no money from the given day of a campaign on (the days before it
    // played by an idle hand on a bare field): the gold that `days` days of bugs struck by the
    // sheet's person bring, the prizes' and the coin each struck bug pays while no plant stands.
    int bare_field_gold(int difficulty, unsigned seed, int day, int days = 1) {
        new_career(difficulty, seed);
        for (int before = 1; before < day; ++before) play_day(kIdle);
        game().set_money(0);
        EXPECT_EQ(plants(), 0);
        int picked = 0;
        for (int n = 0; n < days; ++n) picked += play_day(kPerson).gold_picked;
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
        for (int sale = 0; sale < 200; ++sale) {
            const auto stored = stored_products();
            Bouquet* order = fillable_order(stored);
            if (!order) break;
            for (const auto& [name, count] : open_requests(*order)) {
                const auto& items = store->items().at(name);
                store->remove(*items.front(), count);
                taken_by_orders[name] += count;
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

    // A person's career as docs/balance.md tells it: each day played at a person's pace
    // (and the well poured into the tank when it is full), the gold of the struck bugs
    // picked up, the harvest sold in the bouquet shop, then the evening's shopping: a
    // seedling on every empty ridge, the barn's next level once the barn has been full, a
    // ridge for sale while the purse holds it and its tulip, then whatever else the farm
    // shop and the market offer, the cheapest first, while the purse keeps two tulips'
    // worth for the next evening. One line a day in `report`.
    struct CareerDay {
        DayResult day;
        int orders = 0;
        int income = 0;
        int spent = 0;
        int money = 0;
        std::vector<std::string> bought;
    };

    // Something the farm shop or the market sells this evening.
    struct Offer {
        std::string name;
        int price = 0;
        std::function<void()> buy;
    };

    // The next levels of the capacity buildings on offer (their marks set), the decorations'
    // next levels and the market's goods not yet bought, at this difficulty's prices.
    std::vector<Offer> evening_offers() {
        std::vector<Offer> offers;
        const auto building = [&](ChangeCapacityObj& b, const std::string& name) {
            if (!b.is_loaded()) b.load_levels();
            if (!b.can_upgrade() || !game().have_mark(b.name() + "_" + std::to_string(b.level() + 1))) return;
            offers.push_back({name + " " + std::to_string(b.level() + 1), b.next_level_price(), [&b] { b.buy_next_level(); }});
        };
        building(farm().product_storage(), "barn");
        building(farm().water_storage(), "tank");
        building(farm().well(), "well");
        for (const auto& decoration : farm().decorations()) {
            const auto& item = decoration ? decoration->shop_item() : nullptr;
            if (!item || !item->has_offer()) continue;
            Decoration* d = decoration.get();
            // The ridge decoration is the framed beds.
            const std::string name = d->name() == "ridge" ? "framed beds" : d->name() + " " + std::to_string(d->level() + 1);
            offers.push_back({name, item->price(), [d] { d->level_up(); }});
        }
        for (const auto& good : session->user()->global_shop_items().items()) {
            if (!good || good->is_bought()) continue;
            const auto price = good->prices().find(sample_location);
            if (price == good->prices().end()) continue;
            GlobalShopItem* g = good.get();
            offers.push_back({good->name(), price->second, [g] { g->buy(); }});
        }
        return offers;
    }

    std::vector<CareerDay> person_career(int difficulty, unsigned seed, int days, std::ostringstream& report) {
        new_career(difficulty, seed);
        session->user()->global_shop_items().set_game(&game());
        visit_town();
        plant({"daisy", "tulip", "tulip"});
        std::vector<CareerDay> career;
        for (int d = 1; d <= days; ++d) {
            CareerDay today;
            const int morning = game().money();
            today.day = play_day(kPerson);
            // The prizes' gold is the hint layer's to pay, which a headless day has not.
            game().add_money(today.day.gold_picked);
            today.orders = fill_orders();
            visit_town();
            today.income = game().money() - morning;
            const int evening = game().money();
            const auto paid = [&](const std::string& what, int price) {
                game().set_money(game().money() - price);
                today.bought.push_back(what);
            };
            const int tulip = seedling_price("tulip");
            for (int n = plant(std::vector<std::string>(farm().ridges().size(), "tulip")); n > 0; --n)
                today.bought.push_back("tulip");
            for (int n = plant(std::vector<std::string>(farm().ridges().size(), "daisy")); n > 0; --n)
                today.bought.push_back("daisy");
            // A tank that ran dry wants its next level, then the well's.
            if (today.day.tank_dry)
                for (ChangeCapacityObj* b : std::initializer_list<ChangeCapacityObj*>{&farm().water_storage(), &farm().well()}) {
                    if (!b->can_upgrade() || !game().have_mark(b->name() + "_" + std::to_string(b->level() + 1)) ||
                        game().money() < b->next_level_price())
                        continue;
                    const int price = b->next_level_price();
                    b->buy_next_level();
                    paid((b == &farm().well() ? "well " : "tank ") + std::to_string(b->level()), price);
                }
            auto& barn = farm().product_storage();
            if (today.day.barn_full && barn.can_upgrade() && game().have_mark("product_storage_" + std::to_string(barn.level() + 1)) &&
                game().money() >= barn.next_level_price()) {
                const int price = barn.next_level_price();
                barn.buy_next_level();
                paid("barn " + std::to_string(barn.level()), price);
            }
            const int ridge = ridge_price(&game(), kRidgePrice);
            while (game().have_mark("shop_ridges") && !farm().not_installed_ridges().empty() &&
                   game().money() >= ridge + tulip) {
                farm().buy_ridge(farm().not_installed_ridges().front());
                paid("ridge", ridge);
                if (plant({"tulip"}) == 1) today.bought.push_back("tulip");
            }
            for (;;) {
                auto offers = evening_offers();
                std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.price < b.price; });
                if (offers.empty() || game().money() - offers.front().price < 2 * tulip) break;
                offers.front().buy();
                // The market takes its price itself; the farm shop's levels are paid here.
                const bool market = std::any_of(session->user()->global_shop_items().items().begin(),
                                                session->user()->global_shop_items().items().end(),
                                                [&](const auto& g) { return g && g->name() == offers.front().name; });
                if (market) today.bought.push_back(offers.front().name);
                else paid(offers.front().name, offers.front().price);
            }
            today.money = game().money();
            today.spent = evening - today.money;
            std::string bought;
            for (const auto& b : today.bought) bought += b + "; ";
            report << "day " << d << ": bugs " << today.day.arrived << ", struck " << today.day.struck << ", lost "
                   << today.day.lost << ", harvested " << today.day.harvested << ", orders " << today.orders
                   << ", income " << today.income << ", bought " << bought << "money " << today.money << "\n";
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
    // by the tulip's weights: after each the shop offers an order that fruit fills. Every
    // product an order asks for is one the farm's plants bear; the names asked for are
    // counted into `asked`, what the orders took into `taken_by_orders`.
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
        // The days whose barn held every kind the tulip bears: an order that waits for the
        // one kind a day did not bear keeps its place until it comes (what is left then goes
        // over the stall), so only such days are bound to fill one.
        std::vector<bool> every_kind;
        for (int day = 0; day < 5; ++day) {
            for (int n = 0; n < 6 + 4 * day; ++n) {
                auto product = std::make_shared<Product>();
                product->init(fruit[bear(field)].first, sample_location);
                farm().inventory_manager().add(product);
            }
            days << "day " << day + 1 << ": stored";
            const auto stored = stored_products();
            for (const auto& [name, count] : stored) days << " " << count << " " << name;
            every_kind.push_back(std::all_of(fruit.begin(), fruit.end(), [&](const auto& kind) { return stored.count(kind.first) > 0; }));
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
            if (every_kind[day]) {
                EXPECT_GE(filled[day], 1) << "day " << day + 1 << "\n" << days.str();
            }
    }
};


struct DifficultyCase {
    int difficulty;
    const char* name;
};

inline const DifficultyCase kBoth[] = {{kDifficultCasual, "casual"}, {kDifficultHardcore, "hardcore"}};

}  // namespace campaign_fakes

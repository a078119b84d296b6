// The first farm day of a new game, recorded once as a demo and kept with the tests, then
// played back with "-play" in a fresh home folder on the scripted platform, with the
// replay let write there (a player's replay runs on homes of its own that go with it):
// the replay must write the same saves byte for byte (but for their wall-clock fields),
// and its end ends the run. The kept
// save then plays the second day by the player's hand.
//
// The recording and the saves it expects are made again from the game's current data by
// running these tests with VERDANE_UPDATE_DAY_DEMO set: the recorder walks the road of a
// new player (a profile, Adventure, Casual, the town, a daisy and a tulip bought in the
// farm shop, the day with its tutorial, bugs clicked, products gathered and thirsty plants
// watered, the day's end, the bouquet shop left, the baker's request put off and a save
// into the first slot from the game menu over the town).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kolta/fw/web_statistics.h"
#include "platform/virtual_keys.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/fakes.h"
#include "verdane/game/state/game.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/items/items.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/saved_game_diff.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/day/game_screen.h"
#include "verdane/screens/menus/load_game_screen.h"
#include "verdane/screens/day/choice_buttons.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/between_days/quest_holder_control.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/help/tutorial_screen.h"
#include "verdane/shop/product_storage.h"
#include "verdane/shop/water_storage.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/widgets/capacity_count_control.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

namespace fs = std::filesystem;
namespace vd = kolta::verdane;

using verdane_game_fakes::DemoApp;
using verdane_game_fakes::FieldWork;
using verdane_game_fakes::TestApp;

// The kept recording and the saves its replay must write.
fs::path kept_folder() { return fs::path(KOLTA_TEST_DATA_DIR) / "verdane" / "day_demo"; }
constexpr const char* kDemoName = "day_1.dmo";
constexpr const char* kSlotName = "slot_0.game";
constexpr const char* kAutosaveName = "autosave.game";
constexpr const char* kSlotTableName = "slots.dat";

bool updating() { return std::getenv("VERDANE_UPDATE_DAY_DEMO") != nullptr; }

// One busy thread per core while it lives: a machine loaded by others, made here. The
// threads share nothing but the stop flag.
class CpuLoad {
public:
    CpuLoad() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            threads_.emplace_back([this] {
                volatile std::uint64_t spins = 0;
                while (!stop_.load(std::memory_order_relaxed)) spins = spins + 1;
            });
    }
    ~CpuLoad() {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
    }
    std::size_t threads() const { return threads_.size(); }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

std::string read_bytes(const fs::path& path) { return verdane_game_fakes::read_file(path.string()); }

bool write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

vd::GameSession* session_of(TestApp& app) { return dynamic_cast<vd::GameSession*>(app.screens_session()); }
vd::Game* game_of(TestApp& app) {
    auto* session = session_of(app);
    return session ? session->game() : nullptr;
}

// The folder of the campaign's saves in the current player's profile; empty without one.
fs::path campaign_folder(TestApp& app) {
    auto* session = session_of(app);
    vd::SavedGames* store = session ? session->saved_games() : nullptr;
    return store ? fs::path(store->profile_folder()) / "saved_games" / vd::kAdventureGame : fs::path();
}

// A player's hand on the game's screens, one action at most every ten frames and only
// once the top screen has settled and been seen for ten frames.
class Hand {
public:
    explicit Hand(TestApp& app) : app_(app) {}
    // True when the hand may act in this frame.
    bool ready() {
        const std::string top = app_.top_name();
        if (top != last_top_) top_since_ = app_.frames;
        last_top_ = top;
        return verdane_game_fakes::settled(app_) && app_.frames >= top_since_ + 10 && app_.frames >= acted_ + 10;
    }
    void acted() { acted_ = app_.frames; }
    const std::string& top() const { return last_top_; }

private:
    TestApp& app_;
    std::string last_top_;
    int top_since_ = 0, acted_ = 0;
};

// One farm day by the player's hand: the tutorial's step closed, the field tended, the
// day's end closed on its panel (which sets `ended`). On other screens it does nothing.
bool play_the_day(TestApp& app, Hand& hand, FieldWork& work, bool& ended) {
    const auto top = app.screens()->top();
    if (auto* panel = dynamic_cast<vd::ContinueDayScreen*>(top.get())) {
        verdane_game_fakes::click_on(app, panel->cancel_button());
        ended = true;
        return true;
    }
    if (auto* tutorial = dynamic_cast<vd::TutorialScreen*>(top.get())) {
        if (!tutorial->close_button()) return false;
        verdane_game_fakes::click_on(app, *tutorial->close_button());
        return true;
    }
    vd::Game* game = game_of(app);
    vd::Farm* farm = game ? game->current_farm() : nullptr;
    if (hand.top() != vd::kGameScreenName || !farm) return false;
    return verdane_game_fakes::tend_the_field(app, *farm, work);
}

// What the recorder met on its way.
struct DayOne {
    std::vector<std::string> seedlings = {"daisy", "tulip"};
    FieldWork work;
    bool ended = false, saved = false;
    int day = -1, money = -1, planted = 0;
};

// A playback that draws no frame: the game's state, and so its saves, never depend on
// what is drawn.
class UndrawnDemoApp : public DemoApp {
public:
    using DemoApp::DemoApp;
    bool DrawDirtyStuff() override { return false; }
};

class DayDemoTest : public verdane_game_fakes::GameFolderTest {
protected:
    void SetUp() override {
        verdane_game_fakes::GameFolderTest::SetUp();
        // The statistics' count of games begun lives with the process, which may have
        // begun others before: a saved game holds it, and a fresh process starts at none.
        kolta::fw::WebStatistics::instance().apply_ingame({});
    }

    TestApp* start(std::unique_ptr<TestApp>& owned) {
        write_configuration(owned->app_config_path(), {{"debug/@show_load_progress", "0"}});
        owned->max_frames = 40000;
        return owned.get();
    }

    // Records the first day into the kept folder, with the saves it wrote.
    void record_day_one();
    // Plays the kept demo in this process's fresh home and, once the playback is over,
    // compares the saves it wrote with the kept ones, then hands their folder to after
    // while the game still runs. fast: the playback draws no frame.
    void replay_the_kept_day(bool fast, const std::function<void(const fs::path&)>& after = {});
};

void DayDemoTest::record_day_one() {
    const fs::path demo = home_ / kDemoName;
    std::unique_ptr<TestApp> owned = std::make_unique<DemoApp>(game_folder_, "-record", demo);
    TestApp* app = start(owned);
    Hand hand(*app);
    DayOne day;
    bool typed = false, done = false;
    enum class Step { menu, difficulty, day, saving } step = Step::menu;
    app->on_frame = [&] {
        if (done || verdane_game_fakes::answer_new_user(*app, L"Anna", typed) || !hand.ready()) return;
        const auto top = app->screens()->top();
        bool acted = false;
        if (auto* level = dynamic_cast<vd::LevelUpChoiceScreen*>(top.get())) {
            // A level the day's work earned offers its choice (in the town after the day): its
            // first offer is taken.
            if (level->ok_button().is_visible()) {
                verdane_game_fakes::click_on(*app, level->ok_button());
                acted = true;
            }
        } else if (step == Step::menu) {
            if (auto* menu = dynamic_cast<vd::MainMenuScreen*>(top.get())) {
                verdane_game_fakes::click_on(*app, *menu->button("adventure"));
                step = Step::difficulty;
                acted = true;
            }
        } else if (step == Step::difficulty) {
            if (auto* screen = dynamic_cast<vd::SelectDifficultScreen*>(top.get())) {
                verdane_game_fakes::click_on(*app, screen->casual_button());
                step = Step::day;
                acted = true;
            }
        } else if (step == Step::day) {
            acted = play_the_day(*app, hand, day.work, day.ended) ||
                    (hand.top() != vd::kGameScreenName && verdane_game_fakes::step_towards_the_field(*app, day.seedlings));
            if (day.ended) step = Step::saving;
        } else if (!day.saved) {
            acted = verdane_game_fakes::step_towards_a_saved_slot(*app, 0, day.saved);
        } else if (dynamic_cast<vd::TownScreen*>(top.get())) {
            // Saved, and back in the town: the recording ends here, before the window closes.
            vd::Game* game = game_of(*app);
            day.day = game ? game->day() : -1;
            day.money = game ? game->money() : -1;
            if (vd::Farm* farm = game ? game->farm("location_1").get() : nullptr)
                for (const auto& ridge : farm->ridges()) day.planted += ridge && ridge->vegetation() ? 1 : 0;
            app->SetDemoSuspended(true);
            const fs::path saves = campaign_folder(*app);
            for (const char* name : {kSlotName, kAutosaveName, kSlotTableName}) {
                std::error_code error;
                fs::copy_file(saves / name, kept_folder() / name, fs::copy_options::overwrite_existing, error);
                EXPECT_FALSE(error) << "the day's " << name << " is kept: " << error.message();
            }
            app->post(platform::WM_CLOSE);
            done = true;
        }
        if (acted) hand.acted();
    };
    fs::create_directories(kept_folder());
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    ASSERT_TRUE(done) << "the recorded day ends saved in the town, not on " << hand.top();
    EXPECT_TRUE(day.seedlings.empty()) << "two seedlings are bought";
    EXPECT_EQ(day.planted, 2);
    std::cout << "recorded day " << day.day << ": money " << day.money << ", bug clicks " << day.work.bug_clicks
              << ", products gathered " << day.work.gathered << ", waterings " << day.work.watered << '\n';
    std::error_code error;
    fs::copy_file(demo, kept_folder() / kDemoName, fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << "the demo is kept: " << error.message();
    std::cout << "kept " << fs::file_size(kept_folder() / kDemoName) << " bytes of demo in " << kept_folder() << '\n';
}

// Run by the replay below, in a process of its own: the game fixes its folders once per
// process, and the recording needs a fresh home as much as its replay does.
TEST_F(DayDemoTest, DISABLED_RecordTheFirstDay) { record_day_one(); }

void DayDemoTest::replay_the_kept_day(bool fast, const std::function<void(const fs::path&)>& after) {
    const std::string kept_demo = read_bytes(kept_folder() / kDemoName);
    ASSERT_FALSE(kept_demo.empty()) << "no " << kDemoName << " in " << kept_folder()
                                    << ": record it with VERDANE_UPDATE_DAY_DEMO=1 (see docs/tests.md)";
    // Played from a copy: a demo that does not read is set aside by the player.
    const fs::path demo = home_ / kDemoName;
    ASSERT_TRUE(write_bytes(demo, kept_demo));

    std::unique_ptr<DemoApp> owned = fast ? std::make_unique<UndrawnDemoApp>(game_folder_, "-play", demo)
                                          : std::make_unique<DemoApp>(game_folder_, "-play", demo);
    // A player's replay runs on homes of its own, which go with it; this one plays in a
    // fresh home of its own, and the saves it makes there are what it is checked by.
    owned->replay_in_this_home();
    DemoApp* app = owned.get();
    std::unique_ptr<TestApp> started = std::move(owned);
    start(started);
    bool compared = false, played_through = false;
    app->on_shutdown = [&] {
        if (compared) return;
        // The playback's end ends the run: the saves are compared with the kept ones as the
        // game that wrote them begins to end, while it still stands.
        compared = true;
        played_through = app->played_to_the_end();
        const fs::path saves = campaign_folder(*app);
        ASSERT_FALSE(saves.empty()) << "the replay ends with a player";
        ASSERT_EQ(saves.string().rfind(home_.string(), 0), 0u)
            << "the replay plays in a fresh home, not in " << saves << ": run it in a process of its own (ctest)";
        for (const char* name : {kSlotName, kAutosaveName}) {
            const std::string expected = read_bytes(kept_folder() / name), actual = read_bytes(saves / name);
            ASSERT_FALSE(expected.empty()) << "no kept " << name;
            EXPECT_FALSE(actual.empty()) << "the replay wrote no " << name;
            const std::string difference = verdane_game_fakes::game_file_difference(expected, actual);
            EXPECT_TRUE(difference.empty()) << name << " differs from the kept one: " << difference;
        }
        const std::string table_difference =
            verdane_game_fakes::byte_difference(read_bytes(kept_folder() / kSlotTableName),
                                                read_bytes(saves / kSlotTableName),
                                                verdane_game_fakes::slot_table_clock_fields());
        EXPECT_TRUE(table_difference.empty()) << kSlotTableName << " differs from the kept one: " << table_difference;

        if (after) after(saves);
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(started)), 0);
    EXPECT_TRUE(compared) << "the replay ends";
    EXPECT_TRUE(played_through) << "the demo plays to its end, which ends the run";
}

TEST_F(DayDemoTest, TheRecordedFirstDayReplaysToTheSameSaves) {
    if (updating()) {
        const std::string command = "\"" + fs::read_symlink("/proc/self/exe").string() +
                                    "\" --gtest_also_run_disabled_tests --gtest_filter=DayDemoTest.DISABLED_RecordTheFirstDay";
        ASSERT_EQ(std::system(command.c_str()), 0) << "the first day is recorded again: " << command;
    }
    replay_the_kept_day(false, [](const fs::path& saves) {
        // A difference is told by the record's field: the written slot, changed in one field
        // and written again, is named by that field.
        const std::string slot = read_bytes(saves / kSlotName);
        const std::vector<std::pair<std::string, std::function<void(vd::Game&)>>> changes = {
            {"money", [](vd::Game& game) { game.set_money(game.money() + 1); }},
            {"ridges",
             [](vd::Game& game) {
                 for (const auto& ridge : game.farm("location_1")->ridges())
                     if (ridge && ridge->vegetation()) {
                         ridge->remove_vegetation();
                         return;
                     }
             }},
            {"marks", [](vd::Game& game) { game.set_mark("a_mark_the_day_never_set"); }},
        };
        for (const auto& [field, change] : changes) {
            auto game = verdane_game_fakes::read_saved_game(slot);
            ASSERT_TRUE(game) << "the written slot reads";
            change(*game);
            const std::string difference =
                verdane_game_fakes::game_file_difference(slot, verdane_game_fakes::saved_game_bytes(*game));
            EXPECT_NE(difference.find("the first record field that differs is " + field + ":"), std::string::npos)
                << difference;
        }
    });
}

// One replay of the repeat below, in a process of its own (a fresh home each time).
TEST_F(DayDemoTest, DISABLED_ReplayTheKeptDayFast) { replay_the_kept_day(true); }

// However loaded the machine, the replay meets each screen as the recording did: ten
// replays in a row beside one busy thread per core write the kept saves every time. Each
// replay runs its updates without the frames between them, which change nothing the
// saves hold, so the repeat costs a fraction of the replay above.
TEST_F(DayDemoTest, TheKeptDayReplaysToTheSameSavesTenTimesUnderLoad) {
    const fs::path output = home_ / "replay.log";
    const std::string command = "\"" + fs::read_symlink("/proc/self/exe").string() +
                                "\" --gtest_also_run_disabled_tests --gtest_filter=DayDemoTest.DISABLED_ReplayTheKeptDayFast >\"" +
                                output.string() + "\" 2>&1";
    CpuLoad load;
    for (int run = 1; run <= 10; ++run) {
        const int code = std::system(command.c_str());
        ASSERT_EQ(code, 0) << "replay " << run << " of 10 beside " << load.threads() << " busy threads:\n"
                           << read_bytes(output);
    }
}

// The plants on location_1's ridges by the ridge's number: each plant's kind and the kind
// it grows into ("" for none).
std::map<int, std::pair<std::string, std::string>> plants_of(vd::Game& game) {
    std::map<int, std::pair<std::string, std::string>> plants;
    int index = 0;
    if (vd::Farm* farm = game.farm("location_1").get())
        for (const auto& ridge : farm->ridges()) {
            ++index;
            if (const auto plant = ridge ? ridge->vegetation() : nullptr)
                plants[index] = {plant->name(), plant->upgrade_to_vegetation()};
        }
    return plants;
}

// What one sale of the barn's sell button gives by the price rules: the first stored
// product by name, its base price times the player's "sell_goods" factor times the
// difficulty's sell factor, rounded half up. 0 with nothing to sell.
int barn_sale_price(vd::Game& game, vd::Farm& farm) {
    const auto& inventories = farm.inventory_manager().inventories();
    const auto products = inventories.find("product");
    if (products == inventories.end()) return 0;
    for (const auto& [name, items] : products->second.items()) {
        if (items.empty() || !items.front()) continue;
        const double skill = game.user() ? game.user()->skills().value("sell_goods") : 1.0;
        return int(std::floor(skill * items.front()->base_sell_price() * vd::current_difficult().sell_price() + 0.5));
    }
    return 0;
}

// What a unit of water bought on the field costs by the price rules: the water's base price
// times the player's "buy_goods" factor times the difficulty's buy factor, rounded half up
// (at least 1), then the field's surcharge: three times that (the sample farm keeps the
// default "water_price_multipler"), rounded half up.
// The gold of the prizes lying on the field: a click of the field work that gathers one moves
// the money by its value.
int gold_on_the_field(vd::Farm& farm) {
    int gold = 0;
    for (const auto& [id, prize] : farm.prizes())
        if (prize && prize->name().rfind("gold", 0) == 0) gold += prize->value();
    return gold;
}

int water_price(vd::Game& game) {
    const vd::Water water(game.current_location());
    const double skill = game.user() ? game.user()->skills().value("buy_goods") : 1.0;
    const int price =
        std::max(1, int(std::floor(skill * water.base_buy_price() * vd::current_difficult().buy_price() + 0.5)));
    return int(3.0f * float(price) + 0.5f);
}

// One step of a new player towards the kept first day, taken by the hand: on the main
// menu the player's campaign folder gets the kept saves and Adventure is clicked, then
// Load, the first slot (after the autosave) and Enter on the messages. True when it
// pressed something; false elsewhere, in the town the loaded game opens with too.
bool step_to_the_kept_day(TestApp& app) {
    const auto top = app.screens()->top();
    if (auto* menu = dynamic_cast<vd::MainMenuScreen*>(top.get())) {
        const fs::path saves = campaign_folder(app);
        fs::create_directories(saves);
        for (const char* name : {kSlotName, kAutosaveName, kSlotTableName})
            fs::copy_file(kept_folder() / name, saves / name, fs::copy_options::overwrite_existing);
        verdane_game_fakes::click_on(app, *menu->button("adventure"));
        return true;
    }
    if (auto* choice = dynamic_cast<vd::NewOrContinueGameScreen*>(top.get())) {
        verdane_game_fakes::click_on(app, choice->load_button());
        return true;
    }
    if (auto* load = dynamic_cast<vd::LoadGameScreen*>(top.get())) {
        // The autosave comes first, then the used slots.
        if (load->entry_buttons().size() < 2) return false;
        verdane_game_fakes::click_on(app, *load->entry_buttons()[1]);
        return true;
    }
    if (dynamic_cast<vd::MessageScreen*>(top.get())) {
        app.post(platform::WM_KEYDOWN, platform::VK_RETURN);
        app.post(platform::WM_KEYUP, platform::VK_RETURN);
        return true;
    }
    return false;
}

// The saved first day continued: the kept slot loaded from the game's load screen, the
// farm shop, the second day played to its panel with the barn's products sold on the
// field.
TEST_F(DayDemoTest, TheSavedFirstDayPlaysItsSecondDay) {
    for (const char* name : {kSlotName, kAutosaveName, kSlotTableName})
        ASSERT_TRUE(fs::exists(kept_folder() / name)) << "no kept " << name << ": record it with VERDANE_UPDATE_DAY_DEMO=1";
    std::unique_ptr<TestApp> owned = std::make_unique<TestApp>(game_folder_);
    TestApp* app = start(owned);
    Hand hand(*app);
    enum class Step { menu, load, field, day, done } step = Step::menu;
    bool typed = false, ended = false, loaded_baker = false, put_off = false;
    FieldWork work;
    std::vector<std::string> no_seedlings;
    int loaded_day = -1, loaded_money = -1, day_start_money = -1, sales = 0, bought = 0, end_day = -1, end_money = -1;
    // A click on a count button and the money change it should bring.
    struct Deal {
        bool open = false, sale = false;
        int expected = 0, money_before = 0, frame = 0;
    } deal;
    // Each deal's change by the rules beside the change the money showed.
    std::vector<std::pair<int, int>> deals;
    std::map<int, std::pair<std::string, std::string>> loaded_plants, end_plants;
    // The money and the barn's sale price as the last frame left them, while no deal is open.
    int seen_money = -1, seen_sale_price = 0, seen_gold = 0;
    app->on_frame = [&] {
        // A sale or purchase shows in the money a frame later: by the price rules, or not at
        // all when the click came too late for it.
        if (deal.open && app->frames > deal.frame + 1) {
            deal.open = false;
            if (vd::Game* game = game_of(*app); game && game->money() != deal.money_before) {
                deals.push_back({deal.expected, game->money() - deal.money_before});
                (deal.sale ? sales : bought) += 1;
            }
        }
        // A click of the field work may land on the barn's sell button, which shows while the
        // pointer is over the barn: that sells the barn's first product all the same.
        if (vd::Game* game = game_of(*app); game && step == Step::day && !deal.open) {
            vd::Farm* farm = game->current_farm();
            const int gold = farm ? gold_on_the_field(*farm) : 0;
            if (seen_money >= 0 && game->money() != seen_money) {
                const int change = game->money() - seen_money;
                const int gathered = seen_gold > gold ? seen_gold - gold : 0;
                if (change == gathered) {
                    deals.push_back({gathered, change});
                } else {
                    deals.push_back({gathered + (change > gathered ? seen_sale_price : -water_price(*game)), change});
                    (change > gathered ? sales : bought) += 1;
                }
            }
            seen_money = game->money();
            seen_gold = gold;
            seen_sale_price = farm ? barn_sale_price(*game, *farm) : 0;
        } else {
            seen_money = -1;
        }
        if (step == Step::done || verdane_game_fakes::answer_new_user(*app, L"Anna", typed) || !hand.ready()) return;
        const auto top = app->screens()->top();
        vd::Game* game = game_of(*app);
        bool acted = false;
        if (auto* level = dynamic_cast<vd::LevelUpChoiceScreen*>(top.get())) {
            // A level the day's work earned offers its choice (in the town after the day): its
            // first offer is taken.
            if (level->ok_button().is_visible()) {
                verdane_game_fakes::click_on(*app, level->ok_button());
                acted = true;
            }
        } else if (step == Step::menu) {
            acted = step_to_the_kept_day(*app);
            if (acted) step = Step::load;
        } else if (step == Step::load) {
            if (step_to_the_kept_day(*app)) {
                acted = true;
            } else if (auto* town = dynamic_cast<vd::TownScreen*>(top.get()); game && town) {
                const auto& baker = town->large_holder();
                // Asked for help and put off on the first day, the baker waits in front.
                put_off = game->have_mark("pear_delivered") && !game->have_mark("flies_promised");
                loaded_baker = baker && baker->name() == "Baker";
                loaded_day = game->day();
                loaded_money = game->money();
                loaded_plants = plants_of(*game);
                step = Step::field;
            }
        } else if (step == Step::field) {
            // The day begins under its tutorial steps, if any.
            if (game && (hand.top() == vd::kGameScreenName || dynamic_cast<vd::TutorialScreen*>(top.get()))) {
                day_start_money = game->money();
                step = Step::day;
            } else {
                acted = verdane_game_fakes::step_towards_the_field(*app, no_seedlings);
            }
        } else if (step == Step::day) {
            if (dynamic_cast<vd::ContinueDayScreen*>(top.get()) && game && end_day < 0) {
                end_day = game->day();
                end_money = game->money();
                end_plants = plants_of(*game);
            }
            acted = play_the_day(*app, hand, work, ended);
            vd::Farm* farm = game ? game->current_farm() : nullptr;
            if (!acted && !deal.open && farm && hand.top() == vd::kGameScreenName) {
                // A thirsty plant and an empty tank: a unit of water bought at the tank; else
                // three of the barn's products sold on the field.
                bool thirsty = false;
                for (const auto& ridge : farm->ridges())
                    thirsty = thirsty || (ridge && ridge->vegetation() && ridge->vegetation()->is_hungry());
                auto& tank = farm->water_storage();
                auto& barn = farm->product_storage();
                const int cost = water_price(*game), price = barn_sale_price(*game, *farm);
                if (thirsty && tank.water_count() == 0 && game->money() >= cost) {
                    if (verdane_game_fakes::press_count_button(*app, tank.count_control(), tank.center().x,
                                                               tank.center().y))
                        deal = {true, false, -cost, game->money(), app->frames};
                } else if (price > 0 && sales < 3) {
                    if (verdane_game_fakes::press_count_button(*app, barn.count_control(), barn.center().x,
                                                               barn.center().y))
                        deal = {true, true, price, game->money(), app->frames};
                }
                acted = deal.open;
            }
            if (ended) {
                app->post(platform::WM_CLOSE);
                step = Step::done;
            }
        }
        if (acted) hand.acted();
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    ASSERT_EQ(step, Step::done) << "the second day ends on its panel, not on " << hand.top();
    std::cout << "loaded day " << loaded_day << " with " << loaded_money << " gold; the second day began with "
              << day_start_money << ", sold " << sales << " products and bought " << bought << " water, ended with " << end_money
              << "; bug clicks " << work.bug_clicks << ", gathered " << work.gathered << ", watered " << work.watered
              << '\n';
    EXPECT_EQ(loaded_day, 1);
    EXPECT_EQ(loaded_baker, put_off) << "the baker, put off on the first day, stands in front in the loaded town";
    EXPECT_EQ(end_day, 2);
    EXPECT_EQ(loaded_plants.size(), 2u) << "the first day planted two";
    // Watered, a plant lives through the day and grows: a kind that upgrades has become
    // the kind it grows into within its time (the first day and the second together), the
    // others keep their kind.
    for (const auto& [ridge, plant] : loaded_plants) {
        const auto& [kind, grows_into] = plant;
        std::cout << "ridge " << ridge << ": " << kind << " -> " << end_plants[ridge].first << '\n';
        ASSERT_TRUE(end_plants.count(ridge)) << "the " << kind << " on ridge " << ridge << " lives through the day";
        EXPECT_EQ(end_plants[ridge].first, grows_into.empty() ? kind : grows_into) << "ridge " << ridge;
    }
    int changes = 0;
    for (const auto& [expected, shown] : deals) {
        EXPECT_EQ(shown, expected) << "a sale or a unit of water changes the money by the price rules";
        changes += shown;
    }
    EXPECT_GT(sales, 0) << "products are sold on the field";
    EXPECT_EQ(end_money, day_start_money + changes) << "the day's money moves by its sales and purchases alone";
}

}  // namespace

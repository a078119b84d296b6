// The running game's host of the plants: what it answers from a small fixture game (its
// feedback hub, marks, bonuses, weather, difficulty and product storage), the sounds it
// plays through the facade, and the plant it keeps for the upgrade choice, handed over once,
// also through the session that installs it.
#include "verdane/game/state/game_vegetation_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/fakes.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/screens/screen_system.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/rain.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/items/items.h"
#include "verdane/game/profiles/difficult_settings.h"
#include "verdane/game/state/game_session.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/vegetation/plant_fixture.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace game_vegetation_host_round {

using namespace kolta::verdane;

const char* const plant_kinds = R"(<root><vegetations>
  <bud life="8" hunger_min="40" hunger_max="40" upgrade_to_vegetation="daisy; tulip" upgrade_time_min="20"
       upgrade_time_max="20" functions="normal"/>
  <daisy life="8" hunger_min="40" hunger_max="40" functions="normal"/>
  <tulip life="8" hunger_min="40" hunger_max="40" functions="normal"/>
</vegetations>
<products><apple radius="30"/></products>
<difficult><dif_0_casual pour_count="1.5"/><dif_1_hardcore pour_count="0.5"/></difficult>
<locations><loc><farm>
  <ridges><ridge_1 position="100; 100" dimensions="50; 50"/></ridges>
  <change_capacity><product_storage><levels count="1"><level_1 max_capacity="2"/></levels></product_storage>
  </change_capacity>
</farm></loc></locations>
</root>)";

// The plant events the hub passes on, in order.
class PlantEvents : public GameEventsListener {
public:
    void on_attack_vegetation(Vegetation*, float damage) override { add("attacked " + std::to_string(int(damage))); }
    void on_vegetation_killed(Vegetation*) override { add("killed"); }
    void on_vegetation_die(Vegetation*) override { add("dried"); }
    void on_vegetation_hunger(Vegetation*) override { add("hunger"); }
    void on_pour(Vegetation*, bool by_player, bool no_bonus) override {
        add(std::string("poured ") + (by_player ? "by the player" : "otherwise") + (no_bonus ? " without bonus" : ""));
    }
    void on_no_water(Vegetation*) override { add("no water"); }
    void on_upgrade_on_pour_perk(Vegetation*) override { add("upgrade on pour"); }
    void on_pour_all_on_pour_perk(Vegetation*) override { add("pour all on pour"); }
    void on_perk_no_water_pour(Vegetation*) override { add("pour without water"); }
    void on_product_appear(Vegetation*, Product& product) override { add("appeared " + product.name()); }
    void on_gather_product(Vegetation*, Product& product, const PointI& p, bool by_helper) override {
        add("gathered " + product.name() + " at " + std::to_string(p.x) + (by_helper ? " by the helper" : ""));
    }
    void on_no_room(const PointI& p, Game&) override { add("no room at " + std::to_string(p.x)); }
    void add(const std::string& event) { events.push_back(event); }
    std::vector<std::string> events;
};

class GameVegetationHostTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        register_vegetation_classes();
        kolta::crt_srand(5);
        use_databases(plant_kinds);
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        ridge = std::make_shared<Ridge>(PointI{100, 100}, SizeI{50, 50}, std::make_shared<Obstacle>(PointI{100, 100}, SizeI{50, 50}),
                                        "root/locations/loc/farm/ridges/ridge_1", farm.get());
        game.feedback().add_listener(&events);
        host.install();
    }
    void TearDown() override {
        host.uninstall();
        FarmDataTest::TearDown();
    }
    std::shared_ptr<Vegetation> plant(const std::string& kind) { return vegetation_fakes::plant_on(*ridge, kind); }
    // The plant's upgrade comes due: its timer runs out on the field.
    static void let_it_wait_for_its_choice(Vegetation& p) {
        p.set_upgrade_time(0.5f);
        p.update(1.0f);
    }

    farm_fakes::FakeGame game;
    PlantEvents events;
    std::unique_ptr<Farm> farm;
    std::shared_ptr<Ridge> ridge;
    Game* running = &game;
    GameVegetationHost host{[this] { return running; }};
};

struct EventCase {
    const char* what;
    std::function<void(VegetationHost&, Vegetation&, Product&)> fire;
    const char* event;
    const char* sound;  // "" for none
};

TEST_F(GameVegetationHostTest, ThePlantsEventsReachTheGamesHubWhichPlaysTheirSounds) {
    auto rose = plant("bud");
    Product apple("apple", "loc");
    const EventCase cases[] = {
        {"attacked", [](auto& h, auto& p, auto&) { h.vegetation_attacked(p, 3.0f); }, "attacked 3", ""},
        {"killed", [](auto& h, auto& p, auto&) { h.vegetation_killed(p); }, "killed", "data/sounds/vegetation_die"},
        {"dried", [](auto& h, auto& p, auto&) { h.vegetation_dried(p); }, "dried", "data/sounds/vegetation_die"},
        {"thirsty", [](auto& h, auto& p, auto&) { h.vegetation_want_water(p); }, "hunger", "data/sounds/vegetation_hunger"},
        {"poured by the player", [](auto& h, auto& p, auto&) { h.vegetation_poured(p, 1); }, "poured by the player", ""},
        {"poured by the rain", [](auto& h, auto& p, auto&) { h.vegetation_poured(p, 0); }, "poured otherwise", ""},
        {"no water", [](auto& h, auto& p, auto&) { h.no_water(p); }, "no water", "data/sounds/no_water"},
        {"upgrade perk", [](auto& h, auto& p, auto&) { h.upgrade_on_pour(p); }, "upgrade on pour", ""},
        {"pour-all perk", [](auto& h, auto& p, auto&) { h.pour_all_on_pour(p); }, "pour all on pour", ""},
        {"no-water perk", [](auto& h, auto& p, auto&) { h.pour_without_water(p); }, "pour without water", ""},
        {"product", [](auto& h, auto& p, auto& a) { h.product_appeared(p, a); }, "appeared apple", "data/sounds/product_appear"},
        {"gathered", [](auto& h, auto& p, auto& a) { h.product_gathered(p, a, PointI{7, 8}, true); },
         "gathered apple at 7 by the helper", "data/sounds/product_harvest"},
        {"no room", [](auto& h, auto&, auto&) { h.no_room(PointI{12, 4}); }, "no room at 12", "data/sounds/no_room"},
    };
    for (const EventCase& c : cases) {
        events.events.clear();
        game.parts.sounds.clear();
        c.fire(vegetation_host(), *rose, apple);
        EXPECT_EQ(events.events, std::vector<std::string>{c.event}) << c.what;
        const std::vector<std::string> sounds = *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
        EXPECT_EQ(game.parts.sounds, sounds) << c.what << ": the hub plays each sound once";
    }
}

TEST_F(GameVegetationHostTest, AThirstyPlantIsHeardByTheGame) {
    auto bud = plant("bud");
    bud->restart();
    bud->update(25.0f);
    ASSERT_TRUE(bud->is_hungry());
    EXPECT_EQ(events.events, std::vector<std::string>{"hunger"});
    EXPECT_EQ(game.parts.sounds, std::vector<std::string>{"data/sounds/vegetation_hunger"});
}

TEST_F(GameVegetationHostTest, MarksTutorialsAndBonusSharesAreTheGames) {
    EXPECT_FALSE(host.has_mark(&game, "cant_buy_water"));
    host.set_mark(&game, "cant_buy_water");
    EXPECT_TRUE(game.have_mark("cant_buy_water"));
    EXPECT_TRUE(host.has_mark(&game, "cant_buy_water"));
    host.set_mark(&game, "");
    EXPECT_FALSE(game.have_mark(""));
    // No tutorial dialog runs: completing one changes nothing and does not fail.
    host.complete_tutorial(&game, "first_want_water");
    host.complete_tutorial(nullptr, "first_want_water");

    game.bonus.upgrade_on_pour_hero = 0.25f;
    game.bonus.upgrade_time_decrease = 0.4f;
    game.bonus.produce_on_pour_hero = 0.1f;
    EXPECT_FLOAT_EQ(host.bonus(&game, "percent_upgrade_veg_on_pour_hero"), 0.25f) << "a perk key";
    EXPECT_FLOAT_EQ(host.bonus(&game, "percent_time_upgrade_vegetation_decress"), 0.4f) << "a trophy key";
    EXPECT_FLOAT_EQ(host.bonus(&game, "percent_produce_on_pour"), 0.1f) << "a key of two fields names the first";
    EXPECT_FLOAT_EQ(host.bonus(&game, "no_such_bonus"), 0.0f);
    EXPECT_FLOAT_EQ(host.bonus(nullptr, "percent_upgrade_veg_on_pour_hero"), 0.0f);
}

TEST_F(GameVegetationHostTest, TheCurrentDifficultysPourCountScalesAPlantsUpgradePeriod) {
    EXPECT_FLOAT_EQ(host.upgrade_period_factor(), 1.0f) << "outside the main loop every factor is 1";
    DifficultSettings settings;
    CurrentDifficult current(settings);
    settings.set_current(kDifficultHardcore);
    EXPECT_FLOAT_EQ(host.upgrade_period_factor(), 0.5f);
    EXPECT_FLOAT_EQ(plant("bud")->upgrade_period(), 10.0f);
    settings.set_current(kDifficultCasual);
    EXPECT_FLOAT_EQ(plant("bud")->upgrade_period(), 30.0f);
}

TEST_F(GameVegetationHostTest, TheWeatherFactorsAreTheRunningGamesWithinItsTables) {
    auto* factors = const_cast<WeatherCoefficients*>(game.weather_coefficients());
    ASSERT_NE(factors, nullptr);
    factors->table("hungry")[1] = 2.0f;
    factors->table("product")[2] = 0.5f;
    EXPECT_FLOAT_EQ(host.weather_hungry(1), 2.0f);
    EXPECT_FLOAT_EQ(host.weather_product(2), 0.5f);
    EXPECT_FLOAT_EQ(host.weather_hungry(0), 1.0f);
    EXPECT_FLOAT_EQ(host.weather_hungry(7), 1.0f) << "a kind outside the table";
    EXPECT_FLOAT_EQ(host.weather_product(-1), 1.0f);
    running = nullptr;
    EXPECT_FLOAT_EQ(host.weather_hungry(1), 1.0f) << "no game runs";
}

TEST_F(GameVegetationHostTest, TheProductStorageIsFullWhenTheFarmsBarnIs) {
    const int capacity = farm->product_capacity();
    EXPECT_FALSE(host.product_storage_full(&game) && capacity > 0);
    for (int i = 0; i < capacity; ++i) game.add_item(std::make_shared<Product>("apple", "loc"));
    EXPECT_TRUE(host.product_storage_full(&game));
    EXPECT_FALSE(host.product_storage_full(nullptr)) << "no game: the plain answer";
}

TEST_F(GameVegetationHostTest, SoundsPlayThroughTheFacadeALoopByItsHandle) {
    kolta::fw::reset_sound_facade();
    auto app = std::make_unique<sound_fakes::SoundApp>();
    const int loop = host.play_sound("data/sounds/die_vegetation", true);
    ASSERT_GT(loop, 0);
    EXPECT_TRUE(host.sound_playing(loop));
    host.stop_sound(loop);
    EXPECT_FALSE(host.sound_playing(loop));
    EXPECT_FALSE(host.sound_playing(-1));
    host.stop_sound(-1);
    kolta::fw::reset_sound_facade();
    app.reset();
    EXPECT_EQ(host.play_sound("data/sounds/die_vegetation", true), -1) << "without a sound manager nothing plays";
}

TEST_F(GameVegetationHostTest, ThePlantClickedForItsChoiceIsHandedOverOnce) {
    auto bud = plant("bud");
    EXPECT_EQ(host.take_pending_upgrade(), nullptr);
    let_it_wait_for_its_choice(*bud);
    ASSERT_TRUE(bud->upgrade_choice());
    EXPECT_TRUE(bud->on_click(ridge->center_position(), *ridge, game));
    EXPECT_EQ(host.take_pending_upgrade(), bud);
    EXPECT_EQ(host.take_pending_upgrade(), nullptr) << "handed over once";

    bud->on_click(ridge->center_position(), *ridge, game);
    ridge->remove_vegetation();
    std::weak_ptr<Vegetation> gone = bud;
    bud.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(host.take_pending_upgrade(), nullptr) << "the plant went with its ridge";

    auto loose = std::make_shared<Vegetation>();
    loose->init_kind("bud", "loc");
    host.choose_upgrade_of(&game, *loose);
    EXPECT_EQ(host.take_pending_upgrade(), nullptr) << "a plant on no ridge is not kept";
}

TEST_F(GameVegetationHostTest, AChoiceMadeMeanwhileLeavesNothingToHandOver) {
    auto bud = plant("bud");
    let_it_wait_for_its_choice(*bud);
    bud->on_click(ridge->center_position(), *ridge, game);
    bud->choose_upgrade(1);
    std::string kind;
    ASSERT_TRUE(bud->take_upgrade(kind));
    EXPECT_EQ(kind, "tulip");
    bud->init_kind(kind, "loc");
    EXPECT_EQ(host.take_pending_upgrade(), nullptr) << "the tulip waits for nothing";
}

TEST_F(GameVegetationHostTest, TheSessionInstallsItsHostForItsLifeAndHandsTheWaitingPlantToTheScreens) {
    host.uninstall();
    ASSERT_EQ(installed_vegetation_host(), nullptr);
    auto bud = plant("bud");
    let_it_wait_for_its_choice(*bud);
    kolta::screens::ScreenSystem screens;
    {
        const auto folder = std::filesystem::current_path();
        GameSession session(nullptr, &screens, (folder / "profiles").string(), (folder / "legacy").string());
        EXPECT_EQ(installed_vegetation_host(), &session.plants_host());
        bud->on_click(ridge->center_position(), *ridge, game);
        SessionScreenHost screen_host(session);
        EXPECT_EQ(screen_host.take_pending_upgrade(), bud);
        EXPECT_EQ(screen_host.take_pending_upgrade(), nullptr);
    }
    EXPECT_EQ(installed_vegetation_host(), nullptr) << "no plant asks a host that is gone";
    bud->on_click(ridge->center_position(), *ridge, game);
}

}  // namespace game_vegetation_host_round

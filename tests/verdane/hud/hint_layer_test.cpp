// The hint layer's answers to game events: fast-gather and fast-pour grades with their
// combos and experience, economical watering, the throttled hints, prizes, combo texts,
// and the marks over bugs, plants and thirsty plants.
#include "verdane/hud/hint_layer.h"

#include <gtest/gtest.h>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/ridge.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::HintLayer;

std::int64_t fake_ticks = 0;
std::int64_t fake_counter() { return fake_ticks; }
void advance_ms(std::int64_t ms) { fake_ticks += ms * kolta::Timer::frequency() / 1000; }

struct Shown {
    std::wstring text;
    Fw::Color colour;
};

class HintLayerTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("lang.xml", R"(<root>
            <bonus_events fast_gather_best="best" fast_gather_good="good" fast_gather="fast"
                fast_pour_best="pbest" fast_pour_good="pgood" fast_pour="pfast" econom_pour="econom"
                combo_hits="hits " damages="dmg " perk_stun="stun"/>
            <events no_water="dry" no_room="full" dropped_item_water="+%value% water"/></root>)");
        kolta::fw::set_language_file("lang.xml");
        kolta::fw::create_skin(nullptr);
        use_databases(R"(<root><products><rose exp="5"/></products></root>)");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        game.feedback().set_flying_text_sink([this](Game&, std::shared_ptr<kolta::fw::StringSpot> spot, auto) {
            shown.push_back({spot->get_text(), spot->get_color()});
        });
        fake_ticks = 0;
        layer = std::make_unique<HintLayer>(nullptr, &game, &fake_counter);
        hints = &layer->impl();
        hints->set_sound_player([this](const std::string& name) { sounds.push_back(name); });
        game.feedback().add_listener(&layer->listener());
    }
    void TearDown() override {
        layer.reset();
        farm.reset();
        kolta::fw::destroy_skin();
        kolta::fw::set_language_file(std::string());
        FarmDataTest::TearDown();
    }
    std::shared_ptr<FakePlant> planted() {
        auto plant = std::make_shared<FakePlant>();
        EXPECT_TRUE(farm->plant_vegetation(plant));
        return plant;
    }
    int counter(const std::string& name) {
        const auto found = game.user.parameters.find(name);
        return found == game.user.parameters.end() ? 0 : std::stoi(found->second);
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
    std::unique_ptr<HintLayer> layer;
    HintLayer::Impl* hints = nullptr;
    std::vector<Shown> shown;
    std::vector<std::string> sounds;
};

TEST_F(HintLayerTest, AFastGatherIsGradedByTheTimeLeftInItsWindow) {
    const struct {
        float wait;
        const wchar_t* text;
        Fw::Color colour;
        int exp;
    } cases[] = {
        {0.3f, L"best", Fw::Color(0xE8, 0x66, 0x66, 0xFF), 4 * 5},
        {0.6f, L"good", Fw::Color(0xD2, 0xA5, 0x37, 0xFF), 3 * 5},
        {0.8f, L"fast", Fw::Color(0x79, 0xD7, 0x81, 0xFF), 2 * 5},
    };
    for (const auto& c : cases) {
        Product rose("rose", "loc");
        ASSERT_EQ(rose.exp(), 5);
        shown.clear();
        game.exp = 0;
        game.feedback().on_product_appear(nullptr, rose);
        hints->on_update(c.wait);
        game.feedback().on_gather_product(nullptr, rose, {100, 100}, false);
        ASSERT_EQ(shown.size(), 1u) << c.wait;
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].colour, c.colour);
        EXPECT_EQ(game.exp, c.exp) << c.wait;
        // An unused window running out puts the combo back to 1.
        Product idle("rose", "loc");
        game.feedback().on_product_appear(nullptr, idle);
        hints->on_update(1.0f);
    }
    EXPECT_EQ(counter("fast_gather"), 3);
}

TEST_F(HintLayerTest, FastGathersChainIntoACombo) {
    Product a("rose", "loc");
    Product b("rose", "loc");
    game.feedback().on_product_appear(nullptr, a);
    game.feedback().on_product_appear(nullptr, b);
    game.feedback().on_gather_product(nullptr, a, {0, 0}, false);
    game.feedback().on_gather_product(nullptr, b, {0, 0}, false);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, L"best x2");
    EXPECT_EQ(game.exp, 4 * 5 + 2 * 4 * 5);

    // A gather without a window earns the base alone and shows nothing.
    game.exp = 0;
    Product c("rose", "loc");
    game.feedback().on_gather_product(nullptr, c, {0, 0}, false);
    EXPECT_EQ(game.exp, 5);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(HintLayerTest, AWindowClosingUnusedResetsTheCombo) {
    Product a("rose", "loc");
    Product b("rose", "loc");
    game.feedback().on_product_appear(nullptr, a);
    game.feedback().on_gather_product(nullptr, a, {0, 0}, false);
    EXPECT_EQ(hints->gather_combo(), 2);
    game.feedback().on_product_appear(nullptr, b);
    hints->on_update(1.0f);
    EXPECT_EQ(hints->gather_combo(), 1);
}

TEST_F(HintLayerTest, TheDayEndLeavesBothCombosAtTwo) {
    game.feedback().on_day_end();
    EXPECT_EQ(hints->gather_combo(), 2);
    EXPECT_EQ(hints->pour_combo(), 2);
    Product rose("rose", "loc");
    game.feedback().on_product_appear(nullptr, rose);
    game.feedback().on_gather_product(nullptr, rose, {0, 0}, false);
    EXPECT_EQ(shown.back().text, L"best x2");
    EXPECT_EQ(game.exp, 2 * 4 * 5);
}

TEST_F(HintLayerTest, AnEconomicalPourEarnsTwiceItsExperienceEvenInTheFirstSecond) {
    farm->set_total_time(60.0f);
    farm->set_time_left(59.5f);
    auto plant = planted();
    plant->hungry = true;
    game.feedback().on_vegetation_hunger(plant.get());
    ASSERT_EQ(hints->water_marks().size(), 1u);
    plant->hungry = false;
    game.feedback().on_pour(plant.get(), true, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"econom");
    EXPECT_EQ(game.exp, 2 * plant->exp_for_pour());
    EXPECT_EQ(counter("economical_watering"), 1);
    EXPECT_TRUE(hints->water_marks().begin()->second.finished);
    // The water flies from the tank to the plant.
    EXPECT_EQ(farm->effects().size(), 1u);
}

TEST_F(HintLayerTest, APlainPourInTheDaysFirstSecondEarnsNothing) {
    farm->set_total_time(60.0f);
    auto plant = planted();
    for (const float left : {59.5f, 58.5f}) {
        game.exp = 0;
        farm->set_time_left(left);
        game.feedback().on_pour(plant.get(), true, false);
        EXPECT_EQ(game.exp, left < 59.0f ? plant->exp_for_pour() : 0) << left;
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(HintLayerTest, AFastPourIsGradedAndCounted) {
    farm->set_total_time(60.0f);
    farm->set_time_left(30.0f);
    auto plant = planted();
    plant->reset_hunger();
    ASSERT_GT(plant->water_left(), HintLayer::Impl::economical_water);
    game.feedback().on_vegetation_hunger(plant.get());
    hints->on_update(0.6f);
    game.feedback().on_pour(plant.get(), true, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"pgood");
    EXPECT_EQ(game.exp, 3 * plant->exp_for_pour());
    EXPECT_EQ(counter("fast_pour"), 1);
}

TEST_F(HintLayerTest, ADriedPlantsPourOnlyFinishesItsMark) {
    auto plant = planted();
    game.feedback().on_vegetation_hunger(plant.get());
    game.feedback().on_pour(plant.get(), true, true);
    EXPECT_TRUE(hints->water_marks().begin()->second.finished);
    EXPECT_EQ(game.exp, 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(HintLayerTest, NoWaterHintsShareOneThreeSecondThrottle) {
    auto plant = planted();
    FakeHelper helper;
    game.feedback().on_no_water(plant.get());
    EXPECT_TRUE(shown.empty()) << "none in the first three seconds";
    advance_ms(3000);
    game.feedback().on_no_water(plant.get());
    advance_ms(2999);
    game.feedback().on_no_water_helper(helper);
    EXPECT_EQ(shown.size(), 1u);
    advance_ms(1);
    game.feedback().on_no_water_helper(helper);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].colour, Fw::Color(0x9B, 0x37, 0xFF, 0xFF));
}

TEST_F(HintLayerTest, CombosShowTheirMultiplierOnlyWhenItChanges) {
    auto bug = farm->add_bug("beetle", {100, 100});
    ASSERT_TRUE(bug);
    const struct {
        int hits;
        float factor;
        const wchar_t* text;
    } cases[] = {{2, 1.5f, nullptr}, {3, 1.5f, L"hits 3 dmg 1.5"}, {4, 1.5f, L"hits 4"}, {5, 1.0f, L"hits 5"}};
    for (const auto& c : cases) {
        shown.clear();
        game.feedback().on_combo_attack(*bug, c.hits, c.factor);
        if (!c.text) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
    }
}

TEST_F(HintLayerTest, PrizesPayTheirValueWithTheCoefficient) {
    game.bonus.prizes_bonus = 0.25f;
    DroppedItem exp_prize("exp_prize");
    exp_prize.set_value(10);
    game.feedback().on_gather_dropped_item(exp_prize, game);
    EXPECT_EQ(game.exp, 10 + 3);
    DroppedItem gold("gold_prize");
    gold.set_value(6);
    game.feedback().on_gather_dropped_item(gold, game);
    EXPECT_EQ(game.money(), 6 + 2);
    EXPECT_TRUE(shown.empty());
}

TEST_F(HintLayerTest, AWaterPrizeShowsTheUnitsThatFitted) {
    ChangeCapacityObj::LevelData level;
    level.max_capacity = 6;
    farm->water_storage().set_level_data(1, level);
    farm->water_storage().set_level(1);
    const int capacity = farm->water_capacity();
    ASSERT_EQ(capacity, 6);
    for (int i = 0; i + 2 < capacity; ++i) game.add_item(std::make_shared<Water>());
    DroppedItem water("water_prize");
    water.set_value(5);
    game.feedback().on_gather_dropped_item(water, game);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"+2 water");
    EXPECT_EQ(farm->inventory_manager().items_count(Water()), capacity);

    // A full tank takes nothing and shows nothing.
    game.feedback().on_gather_dropped_item(water, game);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(HintLayerTest, TheMoneyAndCheapBuyPerksShowTheStunText) {
    game.feedback().on_perk_chance_sell_bouquet_2_price({0, 0});
    game.feedback().on_perk_chance_buy_items_cheap({0, 0});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, L"stun");
    EXPECT_EQ(shown[1].text, L"stun");
}

TEST_F(HintLayerTest, ABugMarkHoldsTwoSecondsFadesHalfASecondAndRevivesOnAHit) {
    auto bug = farm->add_bug("beetle", {100, 100});
    ASSERT_TRUE(bug);
    game.feedback().on_attack_bug(*bug, 1.0f);
    ASSERT_EQ(hints->bug_marks().size(), 1u);
    hints->on_update(2.0f);
    hints->on_update(0.2f);
    const auto& mark = hints->bug_marks().begin()->second;
    EXPECT_NEAR(mark.fade, 0.6f, 1e-5f);
    game.feedback().on_attack_bug(*bug, 1.0f);
    EXPECT_EQ(mark.fade, 1.0f);
    EXPECT_EQ(mark.hold, 2.0f);
    hints->on_update(2.0f);
    hints->on_update(0.3f);
    hints->on_update(0.3f);
    EXPECT_TRUE(hints->bug_marks().empty());
}

TEST_F(HintLayerTest, TheStrongIndicatorIsChosenOnceByTheMaximumLife) {
    auto bug = farm->add_bug("beetle", {100, 100});
    ASSERT_TRUE(bug);
    // Without a "strong_heart" entry the bar is 10.
    game.feedback().on_attack_bug(*bug, 1.0f);
    EXPECT_EQ(hints->bug_marks().begin()->second.strong, bug->max_life() >= 10.0f);
}

TEST_F(HintLayerTest, ADeadBugsMarkGoesAtTheNextDraw) {
    auto bug = farm->add_bug("beetle", {100, 100});
    ASSERT_TRUE(bug);
    game.feedback().on_attack_bug(*bug, 1.0f);
    game.feedback().on_bug_die(*bug);
    EXPECT_EQ(hints->bug_marks().size(), 1u);
    Fw::MemoryImage target;
    target.Create(64, 64);
    Fw::Graphics g(&target);
    layer->on_draw(&g);
    EXPECT_TRUE(hints->bug_marks().empty());
}

TEST_F(HintLayerTest, WaterProgressStaysWithinZeroAndOne) {
    const struct {
        float water, reference, progress;
    } cases[] = {{5.0f, 10.0f, 0.5f}, {0.0f, 10.0f, 1.0f}, {12.0f, 10.0f, 0.0f},
                 {3.0f, 0.0f, 1.0f}, {3.0f, -1.0f, 1.0f}, {-2.0f, 10.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(HintLayer::Impl::water_progress(c.water, c.reference), c.progress) << c.water << " " << c.reference;
}

TEST_F(HintLayerTest, AThirstyPlantGetsItsFadingMarkBackOpaque) {
    auto plant = planted();
    game.feedback().on_vegetation_hunger(plant.get());
    game.feedback().on_pour(plant.get(), true, true);
    hints->on_update(0.2f);
    const auto& mark = hints->water_marks().begin()->second;
    EXPECT_TRUE(mark.finished);
    EXPECT_LT(mark.fade, 1.0f);
    game.feedback().on_vegetation_hunger(plant.get());
    EXPECT_FALSE(mark.finished);
    EXPECT_EQ(mark.fade, 1.0f);
    // A plant with no water at its thirst draws its progress full, not NaN.
    hints->on_update(0.1f);
    EXPECT_FALSE(mark.finished);
}

TEST_F(HintLayerTest, APlantThatDiesOrLeavesItsRidgeTakesItsWaterMarkAlong) {
    for (const bool dies : {true, false}) {
        auto plant = planted();
        game.feedback().on_vegetation_hunger(plant.get());
        hints->on_update(0.1f);
        ASSERT_FALSE(hints->water_marks().at(plant.get()).finished);
        if (dies) {
            plant->dead = true;
        } else {
            plant->ridge()->remove_vegetation();
        }
        hints->on_update(0.1f);
        EXPECT_TRUE(hints->water_marks().at(plant.get()).finished) << dies;
        hints->on_update(0.5f);
        EXPECT_TRUE(hints->water_marks().empty()) << "faded out; dies " << dies;
        if (kolta::verdane::Ridge* ridge = plant->ridge()) ridge->remove_vegetation();
    }
}

TEST_F(HintLayerTest, TheDayEndDropsEveryMarkButTheCompanions) {
    auto plant = planted();
    FakeHelper helper;
    game.feedback().on_vegetation_hunger(plant.get());
    game.feedback().on_attack_vegetation(plant.get(), 1.0f);
    game.feedback().on_helper_hunger(helper);
    game.feedback().on_day_end();
    EXPECT_TRUE(hints->water_marks().empty());
    EXPECT_TRUE(hints->plant_marks().empty());
    EXPECT_EQ(hints->hunger_marks().size(), 1u);
}

}  // namespace

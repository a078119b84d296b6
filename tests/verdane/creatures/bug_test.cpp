// Bugs: kinds and configuration, facings and attack sides, hits and death, requests, the
// saved record with its mover and behaviours, and the boss bug.
#include <gtest/gtest.h>

#include <sstream>

#include "framework/images/memory_image.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include "verdane/creatures/boss_bug.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/bug_behaviour.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/profiles/difficult_settings.h"

namespace {

using namespace farm_fakes;

const char* const bugs_xml = R"(<root>
  <bugs>
    <beetle life="7" speed="40" exp="5" click_radius="20" obst_radius="0"/>
    <lifeless life="0"/>
    <blind bug_attacks_directions="sideways; above" obst_radius="0"/>
    <runner life="10" speed="30" behaviours="change_animation_by_life; Pour_on_die; pour_on_die_x"/>
    <pourer life="1" behaviours="pour_on_die">
      <behaviours><pour_on_die radius_pour="50"/></behaviours>
    </pourer>
    <upper life="1" exp="4" can_upgrade="true" time_to_upgrade="1" upgrade_to="upped"/>
    <upped life="2" exp="5"/>
    <small click_radius="12"/>
    <biter life="5" attack="2" attack_speed="0.5" obst_radius="0" bug_attacks_directions="down"/>
  </bugs>
  <boss_bugs>
    <mole total_life="10" speed="100" off_screen_x_pos="50" exp="40" times_to_kill_veg="3"/>
  </boss_bugs>
</root>)";

class BugTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("xml/bugs.xml", bugs_xml);
        register_database("bugs", "xml/bugs.xml");
        kolta::verdane::register_farm_classes();
        saved_ = Bug::random_source();
        Bug::random_source().rand = [this] { return next_rand++; };
        Bug::random_source().seed = [this](std::uint32_t) { ++reseeds; };
    }
    void TearDown() override {
        Bug::random_source() = saved_;
        FarmDataTest::TearDown();
    }
    std::shared_ptr<Bug> bug(const std::string& name, Farm* farm = nullptr) {
        auto b = std::make_shared<Bug>(name, PointF{100.0f, 100.0f}, farm);
        b->init_kind(name);
        return b;
    }
    int next_rand = 0;
    int reseeds = 0;

private:
    BugRandom saved_;
};

TEST(BugNames, CleanNameKeepsTheBareKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"grp-beetle@3", "beetle"}, {"beetle", "beetle"}, {"beetle*1.5", "beetle"}, {"a-b-c", "b"}, {"my_bug2!", "my_bug2"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(Bug::clean_name(in), out) << in;
}

TEST(BugMoverTables, DirectionBetween) {
    using C = BugMover::Cell;
    const struct {
        C a, b;
        int code;
    } cases[] = {{{5, 5}, {4, 5}, 0}, {{5, 5}, {6, 5}, 1}, {{5, 5}, {5, 4}, 2}, {{5, 5}, {5, 6}, 3},
                 {{5, 5}, {4, 4}, 4}, {{5, 5}, {5, 5}, 4}, {{5, 5}, {6, 4}, 5}, {{5, 5}, {4, 6}, 6}, {{5, 5}, {6, 6}, 7}};
    for (const auto& c : cases) EXPECT_EQ(BugMover::direction_between(c.a, c.b), c.code);
}

TEST(BugMoverTables, AttackSides) {
    const std::pair<const char*, int> cases[] = {{"down", 0}, {"up", 1},         {"right", 2},    {"left", 3},
                                                 {"down_left", 4}, {"down_right", 5}, {"up_left", 6}, {"up_right", 7},
                                                 {"Down", 8},  {"down ", 8},       {"", 8}};
    for (const auto& [name, code] : cases) EXPECT_EQ(BugMover::attack_direction_code(name), code) << name;
}

TEST_F(BugTest, KindsReadTheirConfiguration) {
    auto b = bug("grp-beetle@3");
    EXPECT_EQ(b->name(), "beetle");
    EXPECT_EQ(b->max_life(), 7.0f);
    EXPECT_EQ(b->life(), 7.0f);
    EXPECT_EQ(b->speed(), 40);
    EXPECT_EQ(b->bug_attacks_directions(), "down; left; right; down_left; down_right; up_left; up_right");
    EXPECT_EQ(bug("lifeless")->max_life(), 1.0f);
    // A behaviour name in other letter case or with trailing characters makes nothing.
    auto runner = bug("runner");
    ASSERT_EQ(runner->behaviours().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangeAnimationByLifeBehaviour>(runner->behaviours().front()));
}

TEST_F(BugTest, ADifficultyWithoutBugLifeGivesMaxLifeOne) {
    write_file("common.xml", "<root><difficult><dif_0_casual bug_life=\"0\"/></difficult></root>");
    register_database(kolta::fw::common_property_manager_id, "common.xml");
    DifficultSettings settings;
    settings.set_current(0);
    CurrentDifficult current(settings);
    EXPECT_EQ(bug("beetle")->max_life(), 1.0f);
}

TEST_F(BugTest, RequestsKeepTheFirstOfEqualPriority) {
    auto b = bug("beetle");
    Ridge first, second;
    b->request_target(&first, {1, 1}, 2);
    b->request_target(&second, {2, 2}, 2);
    EXPECT_EQ(b->request_ridge(), &first);
    b->request_target(nullptr, {0, 0}, 0);
    EXPECT_EQ(b->request_ridge(), nullptr);
    EXPECT_EQ(b->request_priority(), 0);
}

TEST_F(BugTest, ExactlyNoLifeKillsAndFurtherHitsAreRefused) {
    auto b = bug("beetle");
    EXPECT_TRUE(b->damage(3.5f, 2.0f, false));
    EXPECT_EQ(b->life(), 0.0f);
    EXPECT_FALSE(b->damage(1.0f, 1.0f, false));
    EXPECT_TRUE(b->is_dead());
    EXPECT_TRUE(b->kill_registered());
    EXPECT_TRUE(b->hidden());
}

TEST_F(BugTest, HitsReseedExceptWhileADemoRuns) {
    auto b = bug("beetle");
    Bug::random_source().demo_active = [] { return false; };
    b->damage(1.0f, 1.0f, false);
    EXPECT_EQ(reseeds, 1);
    Bug::random_source().demo_active = [] { return true; };
    b->damage(1.0f, 1.0f, false);
    EXPECT_EQ(reseeds, 1);
}

TEST_F(BugTest, TheDefaultAuraAfterAnUpgradeGivesTruncatedExperience) {
    auto b = bug("upper");
    b->set_aura(std::make_shared<Aura>());
    // 1/3 + 1/3 + 1 in double lies just below 5/3: 4 -> 6 (not 6.67); then (5 + 6) -> 18.
    EXPECT_EQ(b->exp(), 6);
    b->update(1.0f);
    EXPECT_EQ(b->name(), "upped");
    EXPECT_EQ(b->exp(), static_cast<int>((1.0 / 3 + 1.0 / 3 + 1.0) * (5 + 6)));
    // Sums of 9 and 15 come out one below five thirds of them.
    EXPECT_EQ(static_cast<int>((1.0 / 3 + 1.0 / 3 + 1.0) * 9), 14);
    EXPECT_EQ(static_cast<int>((1.0 / 3 + 1.0 / 3 + 1.0) * 15), 24);
}

TEST_F(BugTest, RunnerRunsAtHalfLifeAtTwiceTheSpeed) {
    auto b = bug("runner");
    b->damage(4.0f, 1.0f, false);
    b->update(0.01f);
    EXPECT_EQ(b->speed(), 30);
    b->damage(1.0f, 1.0f, false);
    b->update(0.01f);
    EXPECT_EQ(b->speed(), 60);
    b->update(0.01f);
    EXPECT_EQ(b->speed(), 60);
}

TEST_F(BugTest, MarkerOffsetOfClickRadiusTwelveIsAlwaysZero) {
    auto small = bug("small");
    for (int i = 0; i < 5; ++i) {
        next_rand = 7 * i + 3;
        small->mark_as_target();
        EXPECT_TRUE(small->marked());
        EXPECT_EQ(small->marker_offset(), (kolta::math::Point2<int>{0, 0}));
    }
    auto beetle = bug("beetle");
    next_rand = 17;
    beetle->mark_as_target();
    // Click radius 20: y drawn first, each the remainder modulo 15.
    EXPECT_EQ(beetle->marker_offset(), (kolta::math::Point2<int>{18 % 15, 17 % 15}));
}

std::string written(const std::shared_ptr<Bug>& b) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    out.write_header();
    out << b;
    return buffer.str();
}

TEST_F(BugTest, RecordRoundTripsByteForByte) {
    auto b = bug("runner");
    b->damage(2.0f, 1.0f, false);
    b->update(0.1f);
    auto aura = std::make_shared<Aura>();
    aura->set_life_k(2.0f);
    b->set_aura(aura);
    const std::string bytes = written(b);
    std::stringbuf in_buffer(bytes, std::ios::in);
    kolta::io::IStream in(&in_buffer);
    in.read_header();
    std::shared_ptr<Bug> read;
    in >> read;
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->life(), b->life());
    EXPECT_EQ(read->aura()->life_k(), 2.0f);
    ASSERT_EQ(read->behaviours().size(), 1u);
    EXPECT_EQ(read->behaviours().front()->bug(), read.get());
    EXPECT_EQ(read->mover().occupancy(), -1);
    EXPECT_EQ(written(read), bytes);
}

TEST_F(BugTest, UnknownBehaviourClassFailsTheRead) {
    std::string bytes = written(bug("runner"));
    const std::string known = "class kolta::verdane::ChangeAnimationByLifeBehaviour";
    const auto at = bytes.find(known);
    ASSERT_NE(at, std::string::npos);
    bytes[at + known.size() - 1] = 'X';
    std::stringbuf in_buffer(bytes, std::ios::in);
    kolta::io::IStream in(&in_buffer);
    std::shared_ptr<Bug> read;
    try {
        in.read_header();
        in >> read;
    } catch (const std::exception&) {
        return;
    }
    EXPECT_FALSE(in.ok());
}

class BugFieldTest : public BugTest {
protected:
    void SetUp() override {
        BugTest::SetUp();
        farm = std::make_unique<Farm>(&game);
        game.farm = farm.get();
    }
    void TearDown() override {
        farm.reset();
        BugTest::TearDown();
    }
    FakeGame game;
    std::unique_ptr<Farm> farm;
};

TEST_F(BugFieldTest, NoPlantedRidgePaysOneMoneyAndExperience) {
    farm->way_map().init(400, 400, 10, 10);
    auto b = bug("beetle", farm.get());
    b->damage(7.0f, 1.0f, false);
    EXPECT_EQ(game.money_, 1);
    EXPECT_EQ(game.exp, 5);
    EXPECT_EQ(game.listener.count("critial_attack"), 0);
}

struct BugEvents : GameEventsListener {
    void on_attack_bug(Bug&, float) override { ++attacks; }
    void on_bug_die(Bug&) override { ++deaths; }
    int attacks = 0;
    int deaths = 0;
};

TEST_F(BugFieldTest, ABugKilledWhileHeldPaysWithoutHitOrAttackEvent) {
    farm->way_map().init(400, 400, 10, 10);
    BugEvents events;
    game.feedback().add_listener(&events);
    auto b = bug("beetle", farm.get());
    b->set_held(true);
    EXPECT_TRUE(b->damage(7.0f, 1.0f, false));
    EXPECT_EQ(b->life(), 0.0f);
    EXPECT_EQ(events.deaths, 1);
    EXPECT_EQ(events.attacks, 0);
    EXPECT_EQ(game.exp, 5);
    auto free = bug("beetle", farm.get());
    free->damage(1.0f, 1.0f, false);
    EXPECT_EQ(events.attacks, 1);
    game.feedback().remove_listener(&events);
}

TEST_F(BugFieldTest, ALoadedHandleIsKeptOnlyWhereTheGridHoldsItsArea) {
    farm->way_map().init(400, 400, 10, 10);
    auto placed = std::make_shared<Bug>("beetle", PointF{100.0f, 100.0f}, farm.get());
    const std::int32_t handle = placed->mover().occupancy();
    ASSERT_NE(handle, -1);
    const std::string bytes = written(placed);
    auto read_into = [&](Farm* into) {
        std::stringbuf buffer(bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        in.read_header();
        std::shared_ptr<Bug> read;
        in >> read;
        EXPECT_TRUE(in.ok());
        EXPECT_EQ(read->mover().occupancy(), -1);
        read->set_farm(into);
        return read->mover().occupancy();
    };
    // The same grid (as a farm's record restores it) holds the area where the bug stands.
    EXPECT_EQ(read_into(farm.get()), handle);
    // A fresh grid holds nothing of that id: the handle is dropped.
    Farm other(&game);
    other.way_map().init(400, 400, 10, 10);
    EXPECT_EQ(read_into(&other), -1);
}

TEST_F(BugFieldTest, OnlyUnknownSidesNeverTargetAndOnlyWander) {
    farm->way_map().init(400, 400, 10, 10);
    auto ridge = std::make_shared<Ridge>(PointI{200, 200}, SizeI{40, 40}, nullptr, "", farm.get());
    ridge->set_vegetation(std::make_shared<FakePlant>());
    farm->add_ridge(ridge);
    auto b = bug("blind", farm.get());
    b->mover().choose_target();
    EXPECT_EQ(b->mover().target_ridge(), nullptr);
    b->mover().update(0.01f);
    EXPECT_TRUE(b->mover().wandering());
    EXPECT_EQ(b->mover().target_ridge(), nullptr);
}

TEST_F(BugFieldTest, NarrowGridHasNoWanderTarget) {
    farm->way_map().init(80, 400, 10, 10);
    ASSERT_LE(farm->way_map().columns(), 9);
    farm->way_map().init(70, 400, 10, 10);
    auto b = bug("beetle", farm.get());
    b->mover().wander();
    EXPECT_TRUE(b->mover().path_empty());
    EXPECT_FALSE(b->mover().wandering());
}

TEST_F(BugFieldTest, AStepPassesSeveralCellsAndFacesTheLastPair) {
    farm->way_map().init(400, 400, 10, 10);
    auto b = bug("beetle", farm.get());
    b->mover().set_position(100.0f, 100.0f);
    b->mover().approach_point({150, 100});
    const auto path = b->mover().path();
    ASSERT_GE(path.size(), 3u);
    b->mover().update(10.0f);
    EXPECT_TRUE(b->mover().path_empty());
    EXPECT_EQ(b->mover().direction(), BugMover::direction_between(*std::prev(path.end(), 2), path.back()));
    EXPECT_EQ(b->mover().position().x, static_cast<float>(b->mover().target_position().x));
}

class PourCountingPlant : public FakePlant {
public:
    void pour(int kind, bool by_helper, bool no_chain) override { ++pours; }
    int pours = 0;
};

TEST_F(BugFieldTest, MarkerSideGrowsWithTheComboLevel) {
    auto b = bug("beetle", farm.get());
    EXPECT_EQ(b->marker_side(), 13);
    game.bonus.combo_attack_level = 3;
    EXPECT_EQ(b->marker_side(), 19);
}

TEST_F(BugFieldTest, PourOnDieWatersOnlyInsideTheRadius) {
    farm->way_map().init(400, 400, 10, 10);
    auto near = std::make_shared<PourCountingPlant>();
    auto edge = std::make_shared<PourCountingPlant>();
    auto r1 = std::make_shared<Ridge>(PointI{120, 100}, SizeI{10, 10}, nullptr, "", farm.get());
    auto r2 = std::make_shared<Ridge>(PointI{150, 100}, SizeI{10, 10}, nullptr, "", farm.get());
    r1->set_vegetation(near);
    r2->set_vegetation(edge);
    farm->add_ridge(r1);
    farm->add_ridge(r2);
    ASSERT_EQ(r2->center_position(), (PointI{150, 100}));
    auto b = bug("pourer", farm.get());
    b->damage(1.0f, 1.0f, false);
    EXPECT_TRUE(b->is_dead());
    EXPECT_EQ(near->pours, 1);
    EXPECT_EQ(edge->pours, 0);
}

TEST_F(BugFieldTest, BitesStartAfterOneEmptyBiteThenFollowTheAttackSpeed) {
    farm->way_map().init(400, 400, 10, 10);
    auto ridge = std::make_shared<Ridge>(PointI{200, 200}, SizeI{20, 20}, nullptr, "", farm.get());
    ridge->set_vegetation(std::make_shared<FakePlant>());
    farm->add_ridge(ridge);
    auto b = std::make_shared<Bug>("biter", PointF{200.0f, 260.0f}, farm.get());
    b->init_kind("biter");
    for (int i = 0; i < 200 && !b->mover().attacking(); ++i) b->mover().update(0.05f);
    ASSERT_TRUE(b->mover().attacking());
    EXPECT_EQ(b->mover().target_ridge(), ridge.get());
    b->mover().update(0.05f);
    EXPECT_EQ(b->bitten_ridge(), ridge.get());
    EXPECT_EQ(b->bite_countdown(), 0.0f);
    EXPECT_TRUE(b->mover().hit_flag());
    b->mover().clear_hit_flag();
    b->mover().update(0.05f);
    EXPECT_EQ(b->bite_countdown(), 0.5f);
    EXPECT_TRUE(b->mover().hit_flag());
    b->mover().clear_hit_flag();
    // The next bite falls due once the 0.5 s have run down in steps of 0.05 s.
    int updates = 0;
    while (!b->mover().hit_flag() && updates < 20) {
        b->mover().update(0.05f);
        ++updates;
    }
    EXPECT_GE(updates, 10);
    EXPECT_LE(updates, 12);
}

TEST_F(BugFieldTest, AnOccupiedCellMidWalkDropsTargetAndRequest) {
    farm->way_map().init(400, 400, 10, 10);
    Ridge requested;
    auto b = bug("beetle", farm.get());
    b->mover().set_position(100.0f, 100.0f);
    b->request_target(&requested, {200, 100}, 3);
    b->mover().update(0.0f);
    ASSERT_FALSE(b->mover().path_empty());
    EXPECT_EQ(b->mover().target_ridge(), &requested);
    auto path = b->mover().path();
    auto second = std::next(path.begin());
    const std::int32_t blocker = farm->way_map().occupy_area(farm->way_map().position_of(*second), 1);
    b->mover().update(0.2f);
    EXPECT_TRUE(b->mover().path_empty());
    EXPECT_EQ(b->request_ridge(), nullptr);
    EXPECT_EQ(b->mover().target_ridge(), nullptr);
    farm->way_map().release_area(blocker);
}

TEST_F(BugTest, BossRunsAwayOnceWithoutExperience) {
    FakeGame game;
    Farm farm(&game);
    game.farm = &farm;
    BossBug boss("mole", {0.0f, 584.0f}, &farm);
    for (int i = 0; i < 10 && boss.life() > 0.0f; ++i) boss.update(0.2f);
    EXPECT_EQ(boss.life(), 0.0f);
    EXPECT_EQ(boss.experience(), 0);
    for (int i = 0; i < 20 && !boss.is_finished(); ++i) boss.update(0.2f);
    EXPECT_TRUE(boss.is_finished());
    EXPECT_TRUE(game.have_mark("mole_run_away"));
    game.reset_mark("mole_run_away");
    EXPECT_TRUE(boss.is_finished());
    EXPECT_FALSE(game.have_mark("mole_run_away"));
}

TEST_F(BugTest, BossVersionZeroLoadsNotKilled) {
    const std::string record = u32(0) + text("mole") + std::string(4, '\0') + std::string(8, '\0') +
                               std::string(8, '\0') + std::string("\0\0\1\0", 4);
    std::stringbuf buffer(record, std::ios::in);
    kolta::io::IStream in(&buffer);
    BossBug boss;
    boss.load(in);
    ASSERT_TRUE(in.ok());
    EXPECT_FALSE(boss.killed());
    EXPECT_TRUE(boss.alive());
    EXPECT_EQ(boss.total_life(), 10.0f);
}

TEST_F(BugTest, BossAimWithoutAnOpaquePixelFallsBackToTheMasklessRule) {
    BossBug boss("mole", {0.0f, 0.0f}, nullptr);
    auto mask = std::make_shared<Fw::MemoryImage>();
    mask->Create(4, 4);
    boss.set_mask(mask);
    boss.choose_aim();
    EXPECT_TRUE(boss.aim_chosen());
    EXPECT_GE(boss.aim().x, 0);
    EXPECT_LT(boss.aim().x, 2 * boss.click_radius() - 25);
}

}  // namespace

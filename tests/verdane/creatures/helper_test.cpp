// The companion: its walk, its breath cone, its hunger periods, the job choice's pause and
// block after a whistle, its saved record, and a farm day on which it hunts a bug.
#include "verdane/creatures/helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kolta/crt_rand.h"
#include "kolta/fw/a3d/fakes.h"
#include "kolta/fw/a3d/particle_system.h"
#include "verdane/creatures/bug_animation_set.h"
#include "verdane/creatures/helper_target.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/game/profiles/difficult_settings.h"

namespace {

using namespace kolta::verdane;
using farm_fakes::FakeBug;
using farm_fakes::u32;

// The helper's timers read this clock, in milliseconds.
std::int64_t clock_ms = 0;
std::int64_t test_counter() { return clock_ms * kolta::Timer::frequency() / 1000; }

std::string f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

// A job whose path the test lays.
class PathTarget : public HelperTarget {
public:
    using HelperTarget::HelperTarget;
};

class HelperTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override { set_up(""); }
    // The helper's configuration keys; with_breath writes "breath.psi", a breath of 0.5 s.
    void set_up(const std::string& helper_keys, bool with_breath = false) {
        FarmDataTest::SetUp();
        if (with_breath) {
            kolta::fw::hgeParticleSystem::Info info;
            info.emission = 200;
            info.lifetime = 0.5f;
            info.particle_life_min = info.particle_life_max = 0.5f;
            const auto record = kolta::fw::psi_record(info);
            std::ofstream("breath.psi", std::ios::binary)
                .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
        }
        clock_ms = 1000000;
        kolta::crt_srand(7);
        use_databases("<root><common><helper " + helper_keys + "/></common></root>");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        farm->way_map().init(960, 600, 24, 15);
        helper = std::make_unique<Helper>(&test_counter);
        game.helper_ = helper.get();
    }
    void TearDown() override {
        game.helper_ = nullptr;
        helper.reset();
        farm.reset();
        FarmDataTest::TearDown();
    }
    // A job walking the cells; the helper stands at the first.
    PathTarget& walk(std::initializer_list<WayMap::NodeIndex> cells) {
        auto target = std::make_unique<PathTarget>(farm.get());
        auto& t = *target;
        t.path().assign(cells);
        helper->set_position(to_float(farm->way_map().position_of(*cells.begin())));
        helper->targets().set_current(std::move(target));
        return t;
    }
    std::string saved() const {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out << *helper;
        return buffer.str();
    }
    // A fresh helper read from bytes; the stream's success.
    bool read(const std::string& bytes, Helper& into) {
        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        in >> into;
        return in.ok();
    }

    vegetation_fakes::RecordingHost host;
    farm_fakes::FakeGame game;
    std::unique_ptr<Farm> farm;
    std::unique_ptr<Helper> helper;
};

TEST_F(HelperTest, AFreshHelperFacesRightWithoutAreaOrHunger) {
    EXPECT_EQ(helper->direction(), 1);
    EXPECT_EQ(helper->area_id(), -1);
    EXPECT_EQ(helper->hunger_time(), 0.0f);
    EXPECT_EQ(helper->breath_timer(), 15.0f);
    EXPECT_TRUE(helper->boosted()) << "the boost timer starts with the helper";
}

TEST_F(HelperTest, SpeedHundredWalksOnePixelPerHundredthOfASecondAndHalfAgainBoosted) {
    helper->set_farm(farm.get());
    clock_ms += 6000;
    ASSERT_FALSE(helper->boosted());
    walk({{10, 10}, {11, 10}, {12, 10}});
    const float x0 = helper->position().x;
    helper->move(0.01f);
    EXPECT_FLOAT_EQ(helper->position().x - x0, 1.0f) << "the first cell is where it stands; it walks on";
    EXPECT_EQ(helper->direction(), 1);

    helper->click();
    ASSERT_TRUE(helper->boosted());
    helper->move(0.01f);
    EXPECT_FLOAT_EQ(helper->position().x - x0, 2.5f);
    EXPECT_NE(helper->area_id(), -1) << "it holds an area around its next cell";
}

TEST_F(HelperTest, APathIntoAnOccupiedCellIsLeft) {
    helper->set_farm(farm.get());
    clock_ms += 6000;
    auto& target = walk({{10, 10}, {11, 10}, {12, 10}});
    farm->way_map().occupy_area(farm->way_map().position_of(11, 10), 1);
    helper->move(1.0f);
    EXPECT_TRUE(target.path().empty());
    EXPECT_FLOAT_EQ(helper->position().x, 240.0f);
}

TEST_F(HelperTest, TheBreathConeIsStrictlyWithinItsReachAndInFront) {
    struct Case {
        int direction;
        PointF bug;
        bool inside;
        const char* what;
    };
    const Case cases[] = {
        {0, {400.0f, 300.0f}, false, "exactly radius_breath away"},
        {0, {401.0f, 300.0f}, true, "just within reach, straight ahead"},
        {0, {450.0f, 300.0f}, true, "straight ahead"},
        {0, {550.0f, 300.0f}, false, "straight behind"},
        {1, {550.0f, 300.0f}, true, "ahead of a helper facing right"},
        {0, {460.0f, 330.0f}, false, "ahead but wider than half the opening"},
        {0, {500.0f, 300.0f}, true, "on the helper"},
        // Truncated sides make this bug's cosine 1.0008: still straight ahead, not no angle.
        {4, {435.0f, 235.0f}, true, "ahead along a diagonal"},
    };
    helper->set_position({500.0f, 300.0f});
    for (const auto& c : cases) {
        helper->set_direction(c.direction);
        EXPECT_EQ(helper->in_breath_cone(c.bug), c.inside) << c.what;
    }
}

TEST_F(HelperTest, CasualHungerPeriodsLieBetween250And700Seconds) {
    helper->set_farm(farm.get());
    for (const char* difficulty : {"casual", "hardcore"}) {
        const bool casual = std::string(difficulty) == "casual";
        game.difficulty_id = casual ? kDifficultCasual : kDifficultHardcore;
        const float factor = casual ? 10.0f : 1.0f;
        float low = 1e9f, high = 0.0f;
        for (int i = 0; i < 500; ++i) {
            helper->new_hunger_period();
            EXPECT_EQ(helper->hunger_time(), helper->hunger_period());
            low = std::min(low, helper->hunger_period());
            high = std::max(high, helper->hunger_period());
        }
        EXPECT_GE(low, 25.0f * factor) << difficulty;
        EXPECT_LE(high, 70.0f * factor) << difficulty;
        EXPECT_LT(low, 30.0f * factor) << difficulty << ": the draws cover the range";
        EXPECT_GT(high, 65.0f * factor) << difficulty;
    }
}

TEST_F(HelperTest, TheHalfHungerWarningComesOncePerPeriodAndHungerSendsItHome) {
    helper->enter_farm(farm.get());
    helper->update(0.01f);
    const float period = helper->hunger_period();
    ASSERT_GT(period, 0.0f);
    helper->update(period / 2.0f);
    EXPECT_TRUE(helper->hunger_warned());
    EXPECT_FALSE(helper->can_boost());
    helper->update(period);
    EXPECT_TRUE(helper->is_hungry());
    EXPECT_EQ(helper->hunger_time(), 0.0f);
    helper->whistle();
    EXPECT_FALSE(helper->targets().command_pending()) << "a hungry helper ignores the whistle";
}

TEST_F(HelperTest, AfterAWhistleTheChoicePausesThenTakesAJobAndBarsItForTenSeconds) {
    TearDown();
    set_up(R"(start_skill_prob="1")");
    helper->enter_farm(farm.get());
    ASSERT_TRUE(farm->add_bug("beetle", {700, 300}));
    auto& targets = helper->targets();

    targets.interrupt();
    clock_ms += 749;
    targets.choose();
    EXPECT_EQ(targets.current(), nullptr) << "no job for 750 ms";
    clock_ms += 1;
    targets.choose();
    EXPECT_EQ(targets.last_kind(), HelperTargets::kAttack);
    EXPECT_NE(dynamic_cast<HelperTargetAttackBug*>(targets.current()), nullptr);

    targets.interrupt();
    EXPECT_EQ(targets.blocked_kind(), HelperTargets::kAttack);
    clock_ms += 750;
    targets.choose();
    EXPECT_EQ(targets.last_kind(), HelperTargets::kNone) << "biting is barred";
    EXPECT_NE(dynamic_cast<HelperTargetWalk*>(targets.current()), nullptr);
    clock_ms += 9249;
    targets.choose();
    EXPECT_EQ(targets.last_kind(), HelperTargets::kNone) << "still barred 9999 ms after the whistle";
    clock_ms += 1;
    targets.choose();
    EXPECT_EQ(targets.last_kind(), HelperTargets::kAttack) << "the bar ends 10 s after the whistle";
}

TEST_F(HelperTest, WithoutACommandAJobIsTakenByItsDraw) {
    helper->enter_farm(farm.get());
    ASSERT_TRUE(farm->add_bug("beetle", {700, 300}));
    int taken = 0;
    for (int i = 0; i < 200; ++i) {
        helper->targets().choose();
        taken += helper->targets().last_kind() == HelperTargets::kAttack;
    }
    EXPECT_GT(taken, 5) << "a probability of 0.1";
    EXPECT_LT(taken, 40);
}

TEST_F(HelperTest, AGridWithoutCellsGivesNoWanderingAndNoPlace) {
    Farm bare(&game);
    ASSERT_FALSE(bare.way_map().has_cells());
    auto walk = make_walk_target(&bare, {0, 0});
    EXPECT_TRUE(walk->path().empty());
    EXPECT_TRUE(walk->finished());
    helper->set_position({12.0f, 34.0f});
    helper->enter_farm(&bare);
    EXPECT_EQ(helper->position().x, 12.0f);
    helper->leave_farm();
}

TEST_F(HelperTest, AProductJobDoesNotKeepItsPlantAlive) {
    const SizeI size{50, 50};
    auto ridge = std::make_shared<Ridge>(PointI{400, 200}, size, std::make_shared<Obstacle>(PointI{400, 200}, size),
                                         "root/locations/loc/farm/ridges/ridge_1", farm.get());
    auto plant = std::make_shared<farm_fakes::FakePlant>();
    ridge->set_vegetation(plant);
    plant->set_ridge(ridge.get(), "loc");
    auto job = make_product_target(farm->way_map().cell_of(PointI{100, 300}), plant);
    EXPECT_EQ(job->farm(), farm.get());
    std::weak_ptr<Vegetation> watch = plant;

    ridge->remove_vegetation();
    plant.reset();
    EXPECT_TRUE(watch.expired()) << "the farm took the plant off: nothing else holds it";
    EXPECT_TRUE(job->finished());
    job->path().clear();
    job->update(0.1f);
}

TEST_F(HelperTest, AHomeJobNearTheRightEdgeHidesTheHelperAtOnce) {
    helper->enter_farm(farm.get());
    const int home = farm->way_map().columns() - 2;
    auto far = make_home_target(farm.get(), {home - 3, 20}, *helper);
    EXPECT_FALSE(helper->at_home());
    ASSERT_FALSE(far->path().empty());
    EXPECT_EQ(far->path().back().x, home) << "it walks to the home column first";
    const auto near = make_home_target(farm.get(), {home - 2, 20}, *helper);
    EXPECT_TRUE(helper->at_home());
    helper->update(0.01f);
    EXPECT_EQ(helper->targets().current(), nullptr) << "at home the update stops before the jobs";
}

TEST_F(HelperTest, ABugInRangeIsBittenOncePerAttackPeriod) {
    write_file("bugs.xml", R"(<root><bugs><helper><anims><eat play_time="0.5" loop="false"/></anims></helper>
        </bugs></root>)");
    register_database("bugs", "bugs.xml");
    // An animation spot runs only with an animation: the helper gets one for every file.
    BugAnimationSet::set_default_loader([](const std::string&) { return a3d_test::timed_animation("eat", 1.0f); });
    struct LoaderReset {
        ~LoaderReset() { BugAnimationSet::set_default_loader(nullptr); }
    } reset;
    helper->enter_farm(farm.get());
    helper->set_position(to_float(farm->way_map().position_of(20, 20)));
    auto bug = std::dynamic_pointer_cast<FakeBug>(farm->add_bug("beetle", {520, 300}));
    ASSERT_TRUE(bug);
    const auto start = farm->way_map().cell_of(rounded(helper->position()));
    helper->targets().set_current(make_attack_target(farm.get(), *helper, start, bug));
    std::vector<int> bitten_at;
    for (int frame = 1; frame <= 200; ++frame) {
        const auto before = bug->hits.size();
        helper->update(0.01f);
        if (bug->hits.size() != before) bitten_at.push_back(frame);
    }
    // Half-way through each eat animation of 0.5 s.
    ASSERT_EQ(bitten_at.size(), 4u);
    for (std::size_t i = 1; i < bitten_at.size(); ++i) EXPECT_NEAR(bitten_at[i] - bitten_at[i - 1], 50, 1);
    EXPECT_FLOAT_EQ(bug->hits.front().first, 2.0f) << "attack 1, doubled while boosted";
}

TEST_F(HelperTest, AVersion5RecordReadsBack) {
    helper->set_position({123.5f, 45.25f});
    helper->set_direction(6);
    helper->set_breath_timer(3.5f);
    const std::string bytes = saved();
    EXPECT_EQ(bytes.size(), 4u + 8 + 4 + 4 + 1 + 4 * 7 + 1);
    EXPECT_EQ(bytes.substr(0, 4), u32(5));

    Helper back(&test_counter);
    ASSERT_TRUE(read(bytes, back));
    EXPECT_EQ(back.position().x, 123.5f);
    EXPECT_EQ(back.position().y, 45.25f);
    EXPECT_EQ(back.direction(), 6);
    EXPECT_EQ(back.breath_timer(), 3.5f);
    EXPECT_TRUE(back.animations_loaded());
}

TEST_F(HelperTest, OlderRecordsKeepTheConstructedValues) {
    TearDown();
    set_up(R"(interval_fire_breath="9" breath_attack="2.5")");
    // Version 2: position, area, direction, hungry, hunger time and period, breath reach and size.
    const std::string v2 = u32(2) + f32(10.0f) + f32(20.0f) + u32(7) + u32(3) + std::string(1, '\1') + f32(40.0f) +
                           f32(80.0f) + u32(120) + u32(30);
    ASSERT_TRUE(read(v2, *helper));
    EXPECT_EQ(helper->area_id(), 7);
    EXPECT_TRUE(helper->is_hungry());
    EXPECT_EQ(helper->hunger_period(), 80.0f);
    EXPECT_EQ(helper->radius_breath(), 120);
    EXPECT_EQ(helper->interval_fire_breath(), 9.0f);
    EXPECT_EQ(helper->breath_timer(), 9.0f);
    EXPECT_EQ(helper->breath_attack(), 2.5f);
    EXPECT_FALSE(helper->fire());

    Helper v0(&test_counter);
    ASSERT_TRUE(read(u32(0) + f32(1.0f) + f32(2.0f) + u32(0xFFFFFFFF) + u32(0) + std::string(1, '\0'), v0));
    EXPECT_EQ(v0.hunger_period(), 0.0f);
    EXPECT_EQ(v0.radius_breath(), 100);
}

TEST_F(HelperTest, ADamagedRecordFailsTheStreamAndChangesNothing) {
    const std::string good = saved();
    struct Case {
        std::string bytes;
        const char* what;
    };
    const Case cases[] = {
        {good.substr(0, good.size() - 1), "cut short"},
        {u32(5) + f32(1.0f) + f32(2.0f) + u32(0) + u32(8) + good.substr(20), "direction 8"},
        {u32(5) + f32(NAN) + good.substr(8), "no position"},
        {u32(5) + f32(3.0e9f) + good.substr(8), "a position off any field"},
    };
    for (const auto& c : cases) {
        Helper back(&test_counter);
        EXPECT_FALSE(read(c.bytes, back)) << c.what;
        EXPECT_EQ(back.direction(), 1) << c.what;
        EXPECT_EQ(back.position().x, 0.0f) << c.what;
    }
}

TEST_F(HelperTest, OnAFarmDayTheHelperWalksToABugAndBreathesFire) {
    TearDown();
    // A wide cone: the walk ends beside the bug, not always straight in front of it.
    set_up(R"(start_skill_prob="1" interval_fire_breath="0.1" size_breath="90" particile_info="breath.psi")", true);
    helper->enter_farm(farm.get());
    helper->set_position(to_float(farm->way_map().position_of(10, 20)));
    auto bug = std::dynamic_pointer_cast<FakeBug>(farm->add_bug("beetle", {600, 300}));
    ASSERT_TRUE(bug);

    bool fired = false;
    float nearest = 1e9f;
    for (int frame = 0; frame < 1500 && !fired; ++frame) {
        farm->update(0.01f);
        nearest = std::min(nearest, distance(helper->position(), bug->position()));
        fired = helper->fire();
    }
    EXPECT_TRUE(fired);
    EXPECT_LT(nearest, 100.0f) << "it walked up to the bug";
    EXPECT_NE(dynamic_cast<HelperTargetAttackBug*>(helper->targets().current()), nullptr);
    for (int frame = 0; frame < 20; ++frame) farm->update(0.01f);
    EXPECT_FALSE(bug->hits.empty()) << "the breath or a bite reached it";
}

}  // namespace

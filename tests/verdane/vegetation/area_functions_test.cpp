// The area behaviours on a test farm with plants on several ridges: cover's slow-down sums
// and water shares, the shield's defence shares, the strongest lure and its release at
// death, their saved records; the effects drawer's take and lose animations in name order.
#include "verdane/vegetation/area_functions.h"

#include <gtest/gtest.h>

#include <map>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/fakes.h"
#include "verdane/vegetation/plant_fixture.h"
#include "verdane/vegetation/vegetation_effects_drawer.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

const char* const kinds = R"(<root><vegetations>
  <herb functions="normal"/>
  <cover_a functions="normal; cover"><functions><cover slow_k="0.3" without_water_k="0.5" radius="20"/></functions></cover_a>
  <cover_b functions="cover"><functions><cover slow_k="0.4" radius="20"/></functions></cover_b>
  <tiny functions="cover"><functions><cover without_water_k="1" radius="1"/></functions></tiny>
  <none functions="cover; shield"><functions><cover slow_k="1" without_water_k="1"/><shield m_defence_k="1"/></functions></none>
  <guard functions="shield"><functions><shield m_defence_k="0.25" radius="30"/></functions></guard>
  <lure_3 functions="enticing"><enticing enticing_radius="100" enticing_value="3" enticing_offset="5; -5"/></lure_3>
  <lure_5 functions="enticing"><enticing enticing_radius="100" enticing_value="5" enticing_offset="-5; 5"/></lure_5>
</vegetations>
<locations><loc><farm><ridges><ridge_1 position="0; 0" dimensions="10; 10"/></ridges></farm></loc></locations>
</root>)";

class AreaTest : public PlantTest {
protected:
    void SetUp() override { set_up(kinds, 5, SizeI{10, 10}); }
    // A plant of the kind on a new ridge of the farm whose centre is at p.
    std::shared_ptr<Vegetation> plant_at(const std::string& kind, const PointI& p) {
        auto r = std::make_shared<Ridge>(p, SizeI{10, 10}, std::make_shared<Obstacle>(p, SizeI{10, 10}),
                                         "root/locations/loc/farm/ridges/extra_" + std::to_string(++ridges_made),
                                         farm.get());
        r->set_installed(true);
        farm->ridges().push_back(r);
        auto v = std::make_shared<Vegetation>();
        v->init_kind(kind, "loc");
        v->create_functions();
        r->set_vegetation(v);
        v->set_ridge(r.get(), "loc");
        return v;
    }
    std::shared_ptr<FakeBug> bug_at(const PointF& p) {
        auto b = std::make_shared<FakeBug>("beetle", p, farm.get());
        farm->bugs().push_back(b);
        return b;
    }
    void pass() { farm->refresh_plant_effects(); }

    int ridges_made = 0;
};

TEST_F(AreaTest, CoverSlowsBugsInItsRadiusAndTheSharesOfTwoPlantsAdd) {
    plant_at("cover_a", {0, 0});
    plant_at("cover_b", {10, 0});
    auto both = bug_at({5.0f, 0.0f});
    auto one = bug_at({-15.0f, 0.0f});
    auto out = bug_at({40.0f, 0.0f});
    pass();
    EXPECT_FLOAT_EQ(both->environment().speed_reduction, 0.7f);
    EXPECT_FLOAT_EQ(one->environment().speed_reduction, 0.3f);
    EXPECT_FLOAT_EQ(out->environment().speed_reduction, 0.0f);
    // The bug's speed for the frame: 10 less the rounded share of 10.
    EXPECT_EQ(10 - static_cast<int>(10.0f * both->environment().speed_reduction + 0.5f), 3);
    // The pass starts from zero every frame.
    pass();
    EXPECT_FLOAT_EQ(both->environment().speed_reduction, 0.7f);
}

TEST_F(AreaTest, ARadiusOfOneReachesOnlyItsOwnPlantAndZeroNothing) {
    auto tiny = plant_at("tiny", {0, 0});
    auto next = plant_at("herb", {1, 0});
    auto none = plant_at("none", {100, 100});
    auto beside = bug_at({100.4f, 100.0f});
    pass();
    EXPECT_FLOAT_EQ(tiny->environment_effect()[0], 1.0f);
    EXPECT_FLOAT_EQ(next->environment_effect()[0], 0.0f);
    EXPECT_FLOAT_EQ(none->environment_effect()[0], 0.0f);
    EXPECT_FLOAT_EQ(none->environment_effect()[1], 0.0f);
    EXPECT_FLOAT_EQ(beside->environment().speed_reduction, 0.0f);
}

TEST_F(AreaTest, TheShieldLowersTheDamageOfPlantsInItsRadius) {
    auto guard = plant_at("guard", {0, 0});
    auto near = plant_at("herb", {29, 0});
    auto edge = plant_at("herb", {30, 0});
    pass();
    EXPECT_FLOAT_EQ(guard->environment_effect()[1], 0.25f);
    EXPECT_FLOAT_EQ(near->environment_effect()[1], 0.25f);
    EXPECT_FLOAT_EQ(edge->environment_effect()[1], 0.0f);
    const float before = near->life();
    near->attack(4.0f);
    EXPECT_FLOAT_EQ(before - near->life(), 3.0f);
}

TEST_F(AreaTest, TheStrongerLureWinsWhateverTheOrderOfThePlants) {
    for (bool five_first : {false, true}) {
        farm->ridges().clear();
        farm->bugs().clear();
        auto first = plant_at(five_first ? "lure_5" : "lure_3", {0, 0});
        auto second = plant_at(five_first ? "lure_3" : "lure_5", {50, 0});
        auto bug = bug_at({20.0f, 0.0f});
        auto* five = five_first ? first.get() : second.get();
        for (int frame = 0; frame < 2; ++frame) {
            first->update(0.1f);
            second->update(0.1f);
        }
        EXPECT_EQ(bug->request_priority(), 5) << five_first;
        EXPECT_EQ(bug->request_ridge(), five->ridge()) << five_first;
        const PointI centre = five->ridge()->center_position();
        EXPECT_EQ(bug->request_point(), (PointI{centre.x - 5, centre.y + 5})) << five_first;
    }
}

TEST_F(AreaTest, ADyingEnticerFreesOnlyTheBugsItLured) {
    auto three = plant_at("lure_3", {0, 0});
    auto five = plant_at("lure_5", {300, 0});
    auto near_three = bug_at({10.0f, 0.0f});
    auto near_five = bug_at({290.0f, 0.0f});
    ASSERT_EQ(near_five->position().x, 290.0f);
    three->update(0.1f);
    five->update(0.1f);
    ASSERT_EQ(near_three->request_ridge(), three->ridge());
    ASSERT_EQ(near_five->request_ridge(), five->ridge());
    three->set_dead(true);
    EXPECT_EQ(near_three->request_ridge(), nullptr);
    EXPECT_EQ(near_five->request_ridge(), five->ridge());
}

TEST_F(AreaTest, AreaBehavioursRoundTripAndTakeTheirSettingsFromTheConfiguration) {
    for (const char* kind : {"cover_a", "guard", "lure_5"}) {
        auto p = plant_at(kind, {0, 0});
        const std::string bytes = saved(p);
        auto back = loaded(bytes);
        ASSERT_TRUE(back) << kind;
        EXPECT_EQ(saved(back), bytes) << kind;
    }
    auto back = loaded(saved(plant_at("cover_a", {0, 0})));
    auto* cover = behaviour<CoverVegetationFunction>(back);
    ASSERT_TRUE(cover);
    EXPECT_FLOAT_EQ(cover->slow_k(), 0.3f);
    EXPECT_EQ(cover->radius(), 20);
}

// The effects drawer.

class EffectsTest : public AreaTest {
protected:
    void SetUp() override {
        AreaTest::SetUp();
        for (const char* name : {"defence_take", "defence_lose", "without_water_take", "without_water_lose",
                                 "hydro_veg_near_take", "hydro_veg_near_lose"})
            animations[std::string("data/effects/vegetation/") + name + ".a3d"] = a3d_test::timed_animation(name, 0.5f);
        set_farm_animation_loader([this](const std::string& name) {
            auto it = animations.find(name);
            return it == animations.end() ? nullptr : it->second;
        });
    }
    void TearDown() override {
        set_farm_animation_loader({});
        AreaTest::TearDown();
    }
    // The effects played, one name per change of the current effect.
    std::vector<std::string> play(VegetationEffectsDrawer& d, int frames) {
        std::vector<std::string> order;
        for (int i = 0; i < frames; ++i) {
            d.advance(0.2f);
            const std::string now = d.current();
            if (!now.empty() && (order.empty() || order.back() != now)) order.push_back(now);
        }
        return order;
    }
    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
};

TEST_F(EffectsTest, EffectsBeginningTogetherPlayInNameOrderOneAtATime) {
    auto herb = plant_at("herb", {0, 0});
    auto& d = herb->effects_drawer();
    herb->environment_effect()[0] = 1.0f;
    herb->environment_effect()[1] = 1.0f;
    herb->environment_effect()[2] = 1.0f;
    d.update(0.0f);
    EXPECT_EQ(play(d, 30), (std::vector<std::string>{"defence", "hydro_veg_near", "without_water"}));
    for (const auto& [name, e] : d.effects()) EXPECT_TRUE(e.taken && !e.losing) << name;
    // Ending one plays its lose animation, then its entry goes.
    herb->environment_effect()[1] = 0.0f;
    d.update(0.0f);
    EXPECT_EQ(play(d, 10), (std::vector<std::string>{"defence"}));
    EXPECT_EQ(d.effects().count("defence"), 0u);
    EXPECT_EQ(d.effects().size(), 2u);
}

TEST_F(EffectsTest, AMissingAnimationCountsAsPlayedAndBlocksNoOtherEffect) {
    animations.erase("data/effects/vegetation/defence_take.a3d");
    auto herb = plant_at("herb", {0, 0});
    auto& d = herb->effects_drawer();
    herb->environment_effect()[0] = 1.0f;
    herb->environment_effect()[1] = 1.0f;
    d.update(0.0f);
    const auto order = play(d, 20);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "without_water");
    EXPECT_TRUE(d.effects().at("defence").taken);
    EXPECT_TRUE(d.effects().at("without_water").taken);
}

TEST_F(EffectsTest, AnEffectEndingWhileAnotherPlaysIsLostAfterIt) {
    auto herb = plant_at("herb", {0, 0});
    auto& d = herb->effects_drawer();
    herb->environment_effect()[1] = 1.0f;
    herb->environment_effect()[0] = 1.0f;
    d.update(0.0f);
    ASSERT_EQ(d.current(), "defence");
    herb->environment_effect()[0] = 0.0f;
    d.update(0.0f);
    EXPECT_TRUE(d.effects().at("without_water").losing);
    EXPECT_EQ(play(d, 20), (std::vector<std::string>{"defence", "without_water"}));
    EXPECT_EQ(d.effects().count("without_water"), 0u);
}

TEST_F(EffectsTest, EntriesInProgressSurviveTheSavedPlantAndNothingIsCurrentAfterLoading) {
    auto herb = plant_at("herb", {0, 0});
    herb->environment_effect()[1] = 1.0f;
    herb->environment_effect()[2] = 1.0f;
    herb->effects_drawer().update(0.0f);
    herb->effects_drawer().advance(0.6f);
    const std::string bytes = saved(herb);
    auto back = loaded(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(saved(back), bytes);
    auto& d = back->effects_drawer();
    EXPECT_EQ(d.current(), "");
    ASSERT_EQ(d.effects().size(), 2u);
    EXPECT_FALSE(d.effects().at("hydro_veg_near").taken);
    d.advance(0.0f);
    EXPECT_EQ(d.current(), "defence");
    back->restart();
    EXPECT_TRUE(back->effects_drawer().effects().empty());
}

}  // namespace

// Fly-catcher plants on a test farm: the lure and its radius, catching one attacker a
// frame, eating in the catch state, the free head's tracking, the wanted bug, handing bugs
// back at death and dropping them at the day's start, and the saved record. The plant
// indicators' gauges and want bubble.
#include "verdane/vegetation/fly_catcher_vegetation_function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/fakes.h"
#include "verdane/vegetation/fly_catcher_state_renderable.h"
#include "verdane/vegetation/plant_fixture.h"
#include "verdane/vegetation/vegetation_indicators.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

const char* const kinds = R"(<root><vegetations>
  <catcher functions="flycatcher"><flycatcher can_eat_bug_for_upgrade="true">
    <want_eat_bug_control want_bugs_names="beetle" count_time_for_upgrade="10"/>
    <nodes_for_bugs nodes_count="2" enticing_radius="5.5" enticing_value="4">
      <node_for_bugs_1 time_to_eat_bug="0" enticing_offset="3; -3"/><node_for_bugs_2 time_to_eat_bug="2"/>
    </nodes_for_bugs></flycatcher></catcher>
  <tight functions="flycatcher"><flycatcher><nodes_for_bugs nodes_count="1" enticing_radius="5" enticing_value="4"/>
    </flycatcher></tight>
  <headless functions="flycatcher"><flycatcher><nodes_for_bugs enticing_radius="50" enticing_value="4"/></flycatcher>
  </headless>
  <gauge update_progress_bar="true" custom_progress_bar="true" upgrade_time_min="8" upgrade_time_max="8"
    functions="normal"><progress_on_vegetation anim_name="bar" height="50"/><custom_progress anim_name="bar"/>
  </gauge>
</vegetations>
<locations><loc><farm><ridges><ridge_1 position="0; 0" dimensions="10; 10"/></ridges></farm></loc></locations>
</root>)";

// A drawing target that records the colour of each draw.
class Target : public Fw::Image {
public:
    Target() {
        mWidth = 64;
        mHeight = 64;
    }
    void BlitTriangles(Fw::Image*, const Fw::TriVertex (*)[3], int32_t, const Fw::Rect&, const Fw::Color& color,
                       int32_t, float, float, bool) override {
        colours.push_back(color);
    }
    std::vector<Fw::Color> colours;
};

class FlyCatcherTest : public PlantTest {
protected:
    void SetUp() override {
        set_up(kinds, 11, SizeI{10, 10});
        animations["data/progress_a3d/bar.a3d"] = a3d_test::timed_animation("bar", 4.0f);
        animations["data/bugs/beetle/stand_right_down.a3d"] = a3d_test::timed_animation("beetle", 1.0f);
        set_farm_animation_loader([this](const std::string& name) {
            auto it = animations.find(name);
            return it == animations.end() ? nullptr : it->second;
        });
    }
    void TearDown() override {
        set_farm_animation_loader({});
        PlantTest::TearDown();
    }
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
    std::shared_ptr<FakeBug> bug_at(const PointF& p, const std::string& name = "beetle") {
        auto b = std::make_shared<FakeBug>(name, p, farm.get());
        farm->bugs().push_back(b);
        return b;
    }
    bool on_field(const std::shared_ptr<FakeBug>& b) const {
        return std::find(farm->bugs().begin(), farm->bugs().end(), b) != farm->bugs().end();
    }
    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
    int ridges_made = 0;
};

TEST_F(FlyCatcherTest, AHeadWithoutEatingTimeKillsItsBugInTheFrameAfterTheCatch) {
    auto p = plant_at("catcher", {0, 0});
    auto* catcher = behaviour<FlyCatcherVegetationFunction>(p);
    ASSERT_TRUE(catcher);
    ASSERT_EQ(catcher->heads().size(), 2u);
    EXPECT_EQ(p->state(), "flycatcher");
    auto bug = bug_at({40.0f, 0.0f});
    bug->set_bitten_ridge(p->ridge());
    catcher->update(0.1f);
    EXPECT_EQ(catcher->heads()[0]->bug, bug);
    EXPECT_TRUE(bug->caught());
    EXPECT_FALSE(on_field(bug));
    EXPECT_EQ(catcher->renderer()->node_state(0), "catched");
    EXPECT_EQ(catcher->heads()[0]->timer, 0.0f);
    catcher->update(0.1f);
    EXPECT_FALSE(catcher->heads()[0]->bug);
    EXPECT_EQ(catcher->renderer()->node_state(0), "return");
    // The wanted kind was eaten: the upgrade comes ten seconds closer and a new kind is wanted.
    EXPECT_EQ(catcher->wanted_bug(), "beetle");
}

TEST_F(FlyCatcherTest, TwoAttackersAreCaughtOneAFrame) {
    auto p = plant_at("catcher", {0, 0});
    auto* catcher = behaviour<FlyCatcherVegetationFunction>(p);
    auto first = bug_at({40.0f, 0.0f}, "moth");
    auto second = bug_at({0.0f, 40.0f}, "moth");
    first->set_bitten_ridge(p->ridge());
    second->set_bitten_ridge(p->ridge());
    catcher->update(0.1f);
    EXPECT_FALSE(on_field(first));
    EXPECT_TRUE(on_field(second));
    // Head 0 ate its bug at once and returns; head 1 takes the second one.
    catcher->update(0.1f);
    EXPECT_FALSE(on_field(second));
    EXPECT_EQ(catcher->heads()[1]->bug, second);
    const float timer = catcher->heads()[1]->timer;
    EXPECT_FLOAT_EQ(timer, 2.0f);
}

TEST_F(FlyCatcherTest, TheLureReachesStrictlyWithinItsRadiusAndEqualValuesAreNotLuredAgain) {
    auto loose = plant_at("catcher", {0, 0});
    auto* catcher = behaviour<FlyCatcherVegetationFunction>(loose);
    auto near = bug_at({5.0f, 0.0f});
    // The first frame finds the free head and lets the lured bugs go; the next lures them to it.
    catcher->update(0.0f);
    EXPECT_EQ(catcher->free_head(), 0);
    EXPECT_EQ(near->request_ridge(), nullptr);
    catcher->update(0.0f);
    EXPECT_EQ(near->request_priority(), 4);
    EXPECT_EQ(near->request_point(), (PointI{3, -3}));
    // Another lure of the same value stays.
    near->clear_request();
    near->request_target(loose->ridge(), {7, 7}, 4);
    catcher->update(0.0f);
    EXPECT_EQ(near->request_point(), (PointI{7, 7}));

    auto tight = plant_at("tight", {100, 0});
    auto edge = bug_at({105.0f, 0.0f});
    auto inside = bug_at({104.0f, 0.0f});
    for (int frame = 0; frame < 2; ++frame) behaviour<FlyCatcherVegetationFunction>(tight)->update(0.0f);
    EXPECT_EQ(edge->request_ridge(), nullptr);
    EXPECT_EQ(inside->request_ridge(), tight->ridge());
}

TEST_F(FlyCatcherTest, WithoutHeadsBugsAreLedToThePlantAndNeverCaught) {
    auto p = plant_at("headless", {0, 0});
    auto* catcher = behaviour<FlyCatcherVegetationFunction>(p);
    auto bug = bug_at({20.0f, 0.0f});
    bug->set_bitten_ridge(p->ridge());
    catcher->update(0.1f);
    EXPECT_TRUE(on_field(bug));
    EXPECT_EQ(bug->request_point(), p->ridge()->center_position());
    EXPECT_EQ(catcher->free_head(), -1);
}

TEST_F(FlyCatcherTest, HeldBugsReturnWhenThePlantDiesAndAreDroppedAtTheDayStart) {
    auto p = plant_at("catcher", {0, 0});
    auto* catcher = behaviour<FlyCatcherVegetationFunction>(p);
    auto a = bug_at({40.0f, 0.0f}, "moth");
    auto b = bug_at({0.0f, 40.0f}, "moth");
    a->set_bitten_ridge(p->ridge());
    b->set_bitten_ridge(p->ridge());
    catcher->update(0.1f);
    catcher->update(0.1f);
    ASSERT_EQ(catcher->heads()[1]->bug, b);
    p->set_dead(true);
    catcher->update(0.1f);
    EXPECT_TRUE(on_field(b));
    EXPECT_FALSE(b->caught());
    EXPECT_FALSE(catcher->heads()[1]->bug);

    auto q = plant_at("catcher", {200, 0});
    auto* other = behaviour<FlyCatcherVegetationFunction>(q);
    auto c = bug_at({200.0f, 40.0f}, "moth");
    c->set_bitten_ridge(q->ridge());
    other->update(0.1f);
    ASSERT_TRUE(other->heads()[0]->bug);
    other->restart();
    EXPECT_FALSE(other->heads()[0]->bug);
    EXPECT_FALSE(on_field(c));
    EXPECT_EQ(other->renderer()->node_state(0), "normal");
    EXPECT_EQ(other->wanted_bug(), "");
}

TEST_F(FlyCatcherTest, TheRecordRoundTripsWithAHeldBugAndTheFreeHeadStartsUnknown) {
    auto p = plant_at("catcher", {0, 0});
    auto* catcher = behaviour<FlyCatcherVegetationFunction>(p);
    auto bug = std::make_shared<Bug>("moth", PointF{40.0f, 0.0f}, farm.get());
    bug->mover().release_occupancy();
    farm->bugs().push_back(bug);
    bug->set_bitten_ridge(p->ridge());
    catcher->update(0.1f);
    ASSERT_EQ(catcher->heads()[0]->bug, bug);
    EXPECT_NE(catcher->free_head(), -1);
    // Alone, the plant's record would carry the bitten ridge inside the bug; the farm's
    // record writes its ridges first.
    bug->set_bitten_ridge(nullptr);
    const std::string bytes = saved(p);
    auto back = loaded(bytes);
    ASSERT_TRUE(back);
    // (The held bug's own record is the bug's; the plant's part round-trips below.)
    auto* restored = behaviour<FlyCatcherVegetationFunction>(back);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->free_head(), -1);
    ASSERT_EQ(restored->heads().size(), 2u);
    ASSERT_TRUE(restored->heads()[0]->bug);
    EXPECT_EQ(restored->heads()[0]->bug->name(), "moth");
    EXPECT_EQ(restored->renderer()->node_state(0), "catched");
    auto caught = std::dynamic_pointer_cast<CatchedBugStateRenderable>(restored->renderer()->node_renderer(0));
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->bug(), restored->heads()[0]->bug.get());
    EXPECT_EQ(restored->wanted_bug(), catcher->wanted_bug());
    EXPECT_TRUE(restored->can_eat_bug_for_upgrade());
    auto empty = plant_at("catcher", {100, 100});
    const std::string plain = saved(empty);
    auto plain_back = loaded(plain);
    ASSERT_TRUE(plain_back);
    EXPECT_EQ(saved(plain_back), plain);
}

// Indicators.

TEST_F(FlyCatcherTest, TheWantBubbleShowsTheWantedBugAndKeepsItsRender) {
    animations["data/think_a3d/think.a3d"] = a3d_test::timed_animation("spot", 1.0f);
    auto p = plant_at("catcher", {0, 0});
    auto* catcher = behaviour<FlyCatcherVegetationFunction>(p);
    catcher->update(0.1f);
    ASSERT_TRUE(p->want_control());
    EXPECT_EQ(catcher->wanted_bug(), "beetle");
    auto render = p->want_control()->wanted();
    ASSERT_TRUE(render);
    render->set_time(0.5f);
    catcher->update(0.1f);
    EXPECT_EQ(p->want_control()->wanted(), render);
    EXPECT_EQ(render->get_time(), 0.5f);
    Target target;
    Fw::Graphics g(&target);
    p->want_control()->draw(g, {0, 0});
    EXPECT_EQ(target.colours.size(), 2u);
    p->want_control()->set_wanted(nullptr);
    EXPECT_FALSE(p->want_control()->wanted());
}

TEST_F(FlyCatcherTest, GaugesPlayTheirValueAndTheBarTakesThePlantsAlpha) {
    auto p = plant_at("gauge", {0, 0});
    p->set_custom_progress(0.25f);
    p->show_custom_progress();
    p->update(2.0f);
    ASSERT_TRUE(p->upgrade_indicator());
    ASSERT_TRUE(p->progress_bar());
    EXPECT_FLOAT_EQ(p->upgrade_indicator()->value(), 0.25f);
    EXPECT_FLOAT_EQ(p->progress_bar()->visibility(), 1.0f);
    Target target;
    Fw::Graphics g(&target);
    p->progress_bar()->draw(g, {0, 0}, 0.5f);
    ASSERT_FALSE(target.colours.empty());
    EXPECT_EQ(target.colours.back().mAlpha, 128);
    EXPECT_FLOAT_EQ(p->progress_bar()->animation()->get_time(), 1.0f);
    p->upgrade_indicator()->draw(g, {0, 0}, 1.0f);
    EXPECT_FLOAT_EQ(p->upgrade_indicator()->animation()->get_time(), 1.0f);
    p->hide_custom_progress();
    p->update(0.1f);
    EXPECT_FLOAT_EQ(p->progress_bar()->visibility(), 0.0f);
    p->restart();
    EXPECT_FALSE(p->upgrade_indicator());
    EXPECT_TRUE(p->progress_bar());
}

}  // namespace

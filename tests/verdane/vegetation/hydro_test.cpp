// Hydro plants on a test farm in the rain: the storages' rain timers, watering thirsty
// neighbours in ridge order, surplus water, the gauges' fill and their saved form; the
// composite renderer's drawing order and node states, by-name and storage renderers.
#include "verdane/vegetation/hydro_vegetation_function.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/fakes.h"
#include "verdane/farm/farm_animations.h"
#include "verdane/farm/fakes.h"
#include "verdane/vegetation/fly_catcher_state_renderable.h"
#include "verdane/vegetation/named_state_renderables.h"
#include "verdane/vegetation/plant_fixture.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

const char* const kinds = R"(<root><vegetations>
  <herb hunger_min="4" hunger_max="4" functions="normal"/>
  <hydro functions="hydro"><functions><hydro radius="30" count_storages="2">
    <storages><storage.00001 max_water_capacity="2" rain_water_add_delay="1.0"/>
      <storage.00002 max_water_capacity="1" rain_water_add_delay="5.0" rain_water_add_count="3"/></storages>
    </hydro></functions>
    <renderables><looping loop="true"/><capacity_1 draw_priority="2" node_name="tank"/></renderables></hydro>
  <dry functions="hydro"><functions><hydro radius="30" count_storages="0"/></functions></dry>
</vegetations>
<rain><loc><rain count_drops="40"/><wheather><normal koef_rain_be="1" time_start_min_rain="0"
  time_start_max_rain="0" time_lenght_min_rain="1000" time_lenght_max_rain="1000"/></wheather></loc></rain>
<locations><loc><farm><ridges><ridge_1 position="0; 0" dimensions="10; 10"/></ridges></farm></loc></locations>
</root>)";

class HydroTest : public PlantTest {
protected:
    void SetUp() override { set_up(kinds, 9, SizeI{10, 10}); }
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
    static void make_thirsty(Vegetation& p) {
        for (int i = 0; i < 20 && !p.is_hungry(); ++i) p.update(1.0f);
        ASSERT_TRUE(p.is_hungry());
    }
    void start_rain() {
        farm->update_weather(nullptr);
        for (int i = 0; i < 5 && !farm->is_raining(); ++i) farm->update_rain(0.1f);
        ASSERT_TRUE(farm->is_raining());
    }
    int ridges_made = 0;
};

TEST_F(HydroTest, RainFillsAStorageEachTimeItsTimerRunsOutAndNotPastItsCapacity) {
    auto p = plant_at("hydro", {0, 0});
    auto* hydro = behaviour<HydroVegetationFunction>(p);
    ASSERT_TRUE(hydro);
    ASSERT_EQ(hydro->storages().size(), 2u);
    EXPECT_EQ(hydro->storages()[1].rain_water_add_count, 3);
    // Dry weather: the timers stand.
    hydro->update(0.4f);
    EXPECT_FLOAT_EQ(hydro->storages()[0].rain_timer, 1.0f);
    start_rain();
    std::vector<int> water;
    for (int frame = 1; frame <= 9; ++frame) {
        hydro->update(0.4f);
        water.push_back(hydro->storages()[0].water);
    }
    // Units at 1.2 s and 2.4 s; the third finds the storage full.
    EXPECT_EQ(water, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_FLOAT_EQ(hydro->storages()[0].rain_timer, 1.0f);
    // One unit a step whatever rain_water_add_count says.
    for (int frame = 0; frame < 13; ++frame) hydro->update(0.4f);
    EXPECT_EQ(hydro->storages()[1].water, 1);
}

TEST_F(HydroTest, OneUnitForTwoThirstyPlantsGoesToTheFirstRidgeAndTheRadiusIsExclusive) {
    auto p = plant_at("hydro", {0, 0});
    auto first = plant_at("herb", {20, 0});
    auto second = plant_at("herb", {10, 0});
    auto edge = plant_at("herb", {30, 0});
    for (auto* herb : {first.get(), second.get(), edge.get()}) make_thirsty(*herb);
    auto* hydro = behaviour<HydroVegetationFunction>(p);
    hydro->storages()[1].water = 1;
    hydro->update(0.1f);
    EXPECT_FALSE(first->is_hungry());
    EXPECT_TRUE(second->is_hungry());
    EXPECT_EQ(hydro->storages()[1].water, 0);
    hydro->storages()[0].water = 2;
    hydro->update(0.1f);
    EXPECT_FALSE(second->is_hungry());
    EXPECT_TRUE(edge->is_hungry());
    EXPECT_EQ(hydro->storages()[0].water, 1);
}

TEST_F(HydroTest, SurplusWaterTakesOneUnitAndReportsTheOfferTaken) {
    auto p = plant_at("hydro", {0, 0});
    auto* hydro = behaviour<HydroVegetationFunction>(p);
    EXPECT_EQ(hydro->taked_water(5), 6);
    EXPECT_EQ(hydro->storages()[0].water, 1);
    EXPECT_TRUE(p->take_water(5));
    EXPECT_TRUE(p->take_water(1));
    EXPECT_EQ(hydro->storages()[1].water, 1);
    EXPECT_FALSE(p->take_water(1));
    EXPECT_EQ(hydro->taked_water(0), 0);
    EXPECT_EQ(hydro->taked_water(-1), 0);
}

TEST_F(HydroTest, WithoutStoragesNothingIsWateredOrTaken) {
    auto p = plant_at("dry", {0, 0});
    auto herb = plant_at("herb", {10, 0});
    make_thirsty(*herb);
    auto* hydro = behaviour<HydroVegetationFunction>(p);
    ASSERT_TRUE(hydro);
    EXPECT_TRUE(hydro->storages().empty());
    EXPECT_FALSE(p->take_water(1));
    start_rain();
    hydro->update(2.0f);
    EXPECT_TRUE(herb->is_hungry());
}

TEST_F(HydroTest, TheGaugesFollowTheWaterAndAnEmptyCapacityShowsEmpty) {
    HydroVegetationFunction::Storage none;
    none.water = 3;
    EXPECT_EQ(none.fill(), 0.0f);
    auto p = plant_at("hydro", {0, 0});
    auto* hydro = behaviour<HydroVegetationFunction>(p);
    hydro->taked_water(1);
    auto gauge = hydro->storages()[0].gauge.lock();
    ASSERT_TRUE(gauge);
    EXPECT_FLOAT_EQ(gauge->fill(), 0.5f);
    EXPECT_EQ(gauge->name(), "capacity_1");
    EXPECT_EQ(gauge->node_name(), "tank");
    EXPECT_EQ(gauge->draw_priority(), 2);
    EXPECT_EQ(hydro->renderer()->node_renderer(0), gauge);
    EXPECT_EQ(p->state(), "hydro");
}

TEST_F(HydroTest, TheHydroRoundTripsAndItsRenderersAreFreedWithThePlant) {
    auto p = plant_at("hydro", {0, 0});
    behaviour<HydroVegetationFunction>(p)->taked_water(1);
    const std::string bytes = saved(p);
    auto back = loaded(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(saved(back), bytes);
    auto* hydro = behaviour<HydroVegetationFunction>(back);
    ASSERT_TRUE(hydro);
    ASSERT_EQ(hydro->storages().size(), 2u);
    EXPECT_EQ(hydro->storages()[0].water, 1);
    auto gauge = hydro->storages()[0].gauge.lock();
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->parent(), hydro->renderer());
    EXPECT_FLOAT_EQ(gauge->fill(), 0.5f);
    // The gauges hold their parent weakly: nothing keeps the composite once the plant goes.
    std::weak_ptr<FlyCatcherVegetationStateRenderable> composite = hydro->renderer();
    std::weak_ptr<ChangeCapacityStateRenderable> weak_gauge = gauge;
    gauge.reset();
    back.reset();
    EXPECT_TRUE(composite.expired());
    EXPECT_TRUE(weak_gauge.expired());
    std::weak_ptr<FlyCatcherVegetationStateRenderable> live = behaviour<HydroVegetationFunction>(p)->renderer();
    p->reset();
    ridge.reset();
    farm->ridges().clear();
    p.reset();
    EXPECT_TRUE(live.expired());
}

// Renderers.

// A drawing target that keeps nothing.
class Target : public Fw::Image {
public:
    Target() {
        mWidth = 64;
        mHeight = 64;
    }
    void BlitTriangles(Fw::Image*, const Fw::TriVertex (*)[3], int32_t, const Fw::Rect&, const Fw::Color&, int32_t,
                       float, float, bool) override {}
};

// Records the order of its draws in a shared list.
class MarkRenderer : public VegetationStateRenderable {
public:
    MarkRenderer(std::vector<int>* log, int mark, int priority) : log_(log), mark_(mark), priority_(priority) {}
    void draw(Fw::Graphics&) override { log_->push_back(mark_); }
    int draw_priority() const override { return priority_; }
    bool can_leave() const override { return leave; }
    bool leave = true;

private:
    std::vector<int>* log_;
    int mark_;
    int priority_;
};

class RendererTest : public HydroTest {
protected:
    void SetUp() override {
        HydroTest::SetUp();
        for (const char* name : {"capacity_1", "capacity_1_bg", "capacity_1_fg", "capacity_1_pa", "looping", "once"})
            animations[std::string("data/vegetations_a3d/hydro/") + name + ".a3d"] = a3d_test::timed_animation(name, 2.0f);
        set_farm_animation_loader([this](const std::string& name) {
            auto it = animations.find(name);
            return it == animations.end() ? nullptr : it->second;
        });
    }
    void TearDown() override {
        set_farm_animation_loader({});
        HydroTest::TearDown();
    }
    std::map<std::string, std::shared_ptr<kolta::fw::a3d::Animation>> animations;
};

TEST_F(RendererTest, NodesDrawInTheOrderOfTheirPrioritiesTheBodyFirstAmongEquals) {
    auto p = plant_at("herb", {0, 0});
    FlyCatcherVegetationStateRenderable composite(p.get(), false);
    std::vector<int> log;
    composite.set_node_renderer(0, "normal", std::make_shared<MarkRenderer>(&log, 0, 5));
    composite.set_node_renderer(1, "normal", std::make_shared<MarkRenderer>(&log, 1, -1));
    composite.set_node_renderer(2, "normal", std::make_shared<MarkRenderer>(&log, 2, 5));
    for (int node : {0, 1, 2}) composite.set_node_state(node, "normal");
    Target target;
    Fw::Graphics g(&target);
    composite.draw(g);
    EXPECT_EQ(log, (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(composite.can_leave());
    // A node without an entry for its state switches without asking; a held one stays.
    auto held = std::make_shared<MarkRenderer>(&log, 3, 0);
    held->leave = false;
    composite.set_node_renderer(3, "eat", held);
    composite.set_node_state(3, "eat");
    composite.set_node_state(3, "normal");
    EXPECT_EQ(composite.node_state(3), "eat");
    EXPECT_EQ(composite.node_state(9), "");
    EXPECT_EQ(composite.node_renderer(9), nullptr);
}

TEST_F(RendererTest, ALoopingByNameRendererHoldsItsStateUntilBraked) {
    auto p = plant_at("hydro", {0, 0});
    auto looping = std::make_shared<ByNameVegetationStateRenderable>(p.get(), "looping", false);
    auto once = std::make_shared<ByNameVegetationStateRenderable>(p.get(), "once", false);
    auto free = std::make_shared<ByNameVegetationStateRenderable>(p.get(), "once", true);
    EXPECT_TRUE(looping->loop());
    FlyCatcherVegetationStateRenderable composite(p.get(), false);
    composite.set_node_renderer(0, "normal", looping);
    composite.set_node_renderer(0, "eat", once);
    composite.set_node_renderer(0, "return", free);
    composite.set_node_state(0, "normal");
    looping->update(5.0f);
    composite.set_node_state(0, "eat");
    EXPECT_EQ(composite.node_state(0), "normal");
    looping->set_force_brake(1);
    composite.set_node_state(0, "eat");
    EXPECT_EQ(composite.node_state(0), "eat");
    EXPECT_FALSE(looping->force_brake());
    EXPECT_EQ(looping->animation("")->get_time(), 0.0f);
    // Once: held while playing, free once played through, rewound on leaving.
    once->update(1.0f);
    composite.set_node_state(0, "return");
    EXPECT_EQ(composite.node_state(0), "eat");
    once->update(1.5f);
    composite.set_node_state(0, "return");
    EXPECT_EQ(composite.node_state(0), "return");
    EXPECT_EQ(once->animation("")->get_time(), 0.0f);
    // A missing animation has nothing to play.
    ByNameVegetationStateRenderable missing(p.get(), "absent", false);
    EXPECT_TRUE(missing.can_leave());
}

TEST_F(RendererTest, AStorageShowsItsLevelAtTheTimeItsFillChooses) {
    auto p = plant_at("hydro", {0, 0});
    auto* hydro = behaviour<HydroVegetationFunction>(p);
    auto gauge = hydro->storages()[0].gauge.lock();
    Target target;
    Fw::Graphics g(&target);
    for (const auto& [fill, time] : {std::pair{0.5f, 1.0f}, std::pair{1.0f, 2.0f}, std::pair{0.0f, 0.0f}}) {
        gauge->set_fill(fill);
        gauge->draw(g);
        auto anims = gauge->stor_anims("");
        ASSERT_TRUE(anims);
        EXPECT_FLOAT_EQ(anims->level->get_time(), time) << fill;
    }
    EXPECT_EQ(gauge->animation(""), gauge->stor_anims("")->level);
    // One file missing: no renders, the plant's own animation answers.
    auto second = hydro->storages()[1].gauge.lock();
    EXPECT_FALSE(second->stor_anims(""));
}

TEST_F(RendererTest, RenderersRoundTripThroughThePlant) {
    auto p = plant_at("hydro", {0, 0});
    p->add_renderable("looping", std::make_shared<ByNameVegetationStateRenderable>(p.get(), "looping", true));
    const std::string bytes = saved(p);
    auto back = loaded(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(saved(back), bytes);
    auto by_name = std::dynamic_pointer_cast<ByNameVegetationStateRenderable>(back->renderers().at("looping"));
    ASSERT_TRUE(by_name);
    EXPECT_TRUE(by_name->interruptible());
    EXPECT_TRUE(by_name->loop());
    auto composite = std::dynamic_pointer_cast<FlyCatcherVegetationStateRenderable>(back->renderers().at("hydro"));
    ASSERT_TRUE(composite);
    EXPECT_TRUE(composite->body());
    EXPECT_EQ(composite->node_state(1), "normal");
}

// A record whose composite holds itself among its nodes' renderers, directly or through a
// composite below it, is refused: the renderers would keep each other alive for good (the
// sanitizer's leak check fails the test when they do).
TEST_F(RendererTest, ACompositeThatHoldsItselfIsRefusedAndFreed) {
    for (const bool through_another : {false, true}) {
        auto p = plant_at("hydro", {0, 0});
        auto composite = std::dynamic_pointer_cast<FlyCatcherVegetationStateRenderable>(p->renderers().at("hydro"));
        ASSERT_TRUE(composite);
        auto inner = std::make_shared<FlyCatcherVegetationStateRenderable>(p.get(), false);
        if (through_another) {
            inner->set_node_renderer(0, "back", composite);
            composite->set_node_renderer(7, "loop", inner);
        } else {
            composite->set_node_renderer(7, "loop", composite);
        }
        const std::string bytes = saved(p);
        // The test's own plant lets go of the loop again.
        composite->set_node_renderer(7, "loop", nullptr);
        inner->set_node_renderer(0, "back", nullptr);

        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        in.read_header();
        std::shared_ptr<Vegetation> back;
        in >> back;
        EXPECT_FALSE(in.ok()) << "through another: " << through_another;
        std::weak_ptr<Vegetation> weak = back;
        back.reset();
        in.close();
        EXPECT_TRUE(weak.expired()) << "through another: " << through_another;
    }
}

// The same ring in a record that is cut short after it, while the composite's later nodes
// are read: the ring is let go of too (the leak check fails the test where it is not).
TEST_F(RendererTest, ARingInARecordCutShortAfterItIsFreed) {
    auto p = plant_at("hydro", {0, 0});
    auto composite = std::dynamic_pointer_cast<FlyCatcherVegetationStateRenderable>(p->renderers().at("hydro"));
    ASSERT_TRUE(composite);
    auto inner = std::make_shared<FlyCatcherVegetationStateRenderable>(p.get(), false);
    inner->set_node_renderer(0, "back", composite);
    composite->set_node_renderer(7, "loop", inner);
    composite->set_node_renderer(9, "after", std::make_shared<FlyCatcherVegetationStateRenderable>(p.get(), false));
    const std::string bytes = saved(p);
    composite->set_node_renderer(7, "loop", nullptr);
    inner->set_node_renderer(0, "back", nullptr);

    int refused = 0;
    for (std::size_t length = bytes.size() / 2; length < bytes.size(); ++length) {
        std::stringbuf buffer(bytes.substr(0, length));
        kolta::io::IStream in(&buffer);
        in.read_header();
        std::shared_ptr<Vegetation> back;
        in >> back;
        refused += !in.ok();
        in.close();
    }
    EXPECT_EQ(refused, static_cast<int>(bytes.size() - bytes.size() / 2)) << "every cut record is refused";
}

}  // namespace

// An effect's arch, depth key and how its emitter changes as it flies, by kind.
#include "verdane/farm/effects_object.h"

#include <gtest/gtest.h>

#include "kolta/fw/a3d/particle_system.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using namespace farm_fakes;
using kolta::fw::hgeParticleSystem;

class EffectsObjectTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases(R"(<root><effects>
            <water time="2" interpolator_k="40"/><prizes time="2"/><product time="2"/>
            <quick time="0"/></effects></root>)");
        gui_test::write_png("data/gui/spark.png", 4, 4, 0xFFFFFFFFu);
        hgeParticleSystem::Info description;
        description.emission = 10;
        description.lifetime = -1;
        description.particle_life_min = description.particle_life_max = 1;
        description.size_start = 2.0f;
        description.size_end = 1.0f;
        description.gravity_max = 500.0f;  // read back divided by 100
        const auto record = kolta::fw::psi_record(description);
        write_file("data/gui/spark.psi", std::string(record.begin(), record.end()));
        std::string nodes;
        for (const char* kind : {"water", "prizes", "product", "quick"})
            nodes += std::string("<") + kind + "><particles path=\"gui/spark.png\" psi=\"gui/spark.psi\"/></" + kind + ">";
        skins = std::make_unique<gui_test::Skins>(scratch, "<root/>", std::string(), "<root><effects>" + nodes + "</effects></root>");
    }
    void TearDown() override {
        skins.reset();
        FarmDataTest::TearDown();
    }

    gui_test::Scratch scratch{"effects_object"};
    gui_test::CountedImages images;
    std::unique_ptr<gui_test::Skins> skins;
};

TEST_F(EffectsObjectTest, EmitterChangesWithTheTimeLeftByKind) {
    struct Case {
        const char* kind;
        float start_size, end_size, gravity_max;
    };
    // After 0.5 s of 2: 1.5 s remain.
    const Case cases[] = {
        {"prizes", 2.0f * 1.5f + 0.4f, 1.0f * 1.5f + 0.4f, 5.0f},
        {"product", 2.0f * 1.5f, 1.0f * 1.5f, 5.0f},
        {"water", 2.0f, 1.0f, 1.5f},
    };
    for (const auto& c : cases) {
        EffectsObject effect(c.kind);
        ASSERT_TRUE(effect.emitter()) << c.kind;
        effect.set_path({100.0f, 300.0f}, {500.0f, 200.0f});
        effect.update(0.5f);
        EXPECT_FLOAT_EQ(effect.remaining(), 1.5f) << c.kind;
        EXPECT_FLOAT_EQ(effect.emitter()->info().size_start, c.start_size) << c.kind;
        EXPECT_FLOAT_EQ(effect.emitter()->info().size_end, c.end_size) << c.kind;
        EXPECT_FLOAT_EQ(effect.emitter()->info().gravity_max, c.gravity_max) << c.kind;
        EXPECT_FLOAT_EQ(effect.emitter()->x(), effect.current_point().x) << c.kind;
        EXPECT_FLOAT_EQ(effect.emitter()->y(), effect.current_point().y) << c.kind;
    }
}

TEST_F(EffectsObjectTest, FliesTheArchAndSortsBelowItsLowerEnd) {
    EffectsObject effect("water");
    effect.set_path({100.0f, 300.0f}, {500.0f, 200.7f});
    EXPECT_EQ(effect.depth_key(), 300 + 410);
    effect.update(1.0f);
    EXPECT_EQ(effect.cached_depth(), 710);
    EXPECT_FLOAT_EQ(effect.current_point().x, 300.0f);
    EXPECT_FLOAT_EQ(effect.current_point().y, 250.35f - 40.0f) << "the midpoint raised by the arch";
    EXPECT_FALSE(effect.is_finished());
    effect.update(1.0f);
    EXPECT_TRUE(effect.is_finished());
    EXPECT_FLOAT_EQ(effect.current_point().x, 500.0f);
    const PointF landed = effect.current_point();
    effect.update(1.0f);
    EXPECT_EQ(effect.current_point(), landed) << "no longer moved once past its time";

    EffectsObject level("water");
    level.set_path({0.0f, 120.0f}, {90.0f, 120.0f});
    EXPECT_EQ(level.depth_key(), 530);
}

TEST_F(EffectsObjectTest, ZeroTimeFinishesOnTheFirstUpdate) {
    EffectsObject effect("quick");
    effect.set_path({0.0f, 0.0f}, {10.0f, 10.0f});
    effect.update(0.1f);
    EXPECT_FLOAT_EQ(effect.elapsed(), 0.1f);
    EXPECT_LT(effect.remaining(), 0.0f);
    EXPECT_TRUE(effect.is_finished());
}

TEST_F(EffectsObjectTest, UnconfiguredKindHasNoEmitterAndStillFinishes) {
    EffectsObject effect("nothing");
    EXPECT_FALSE(effect.emitter());
    effect.set_path({0.0f, 0.0f}, {10.0f, 10.0f});
    effect.update(0.1f);
    EXPECT_TRUE(effect.is_finished());
}

}  // namespace

#include "fw_game/lw_engine/objects/tasks/blinks_scene_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fw_game/game_resources.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/renderables.h"
#include "kolta/fw/a3d/registry.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw_helpers/rand.h"

using namespace lw_engine_fakes;

namespace {

// The sample scene's pictures with the engine's sparkles as the game's animations, in an
// engine game whose difficulty the test picks. Each pause is 5 seconds unless said.
class BlinksTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        kolta::fw::a3d::register_a3d(manager);
        kolta::fw_game::set_animation_of_resource([](const std::shared_ptr<kolta::resources::Resource>& resource) {
            auto a3d = std::dynamic_pointer_cast<kolta::fw::ResourceA3d>(resource);
            return a3d ? a3d->animation() : nullptr;
        });
        write_level("");
    }
    void TearDown() override {
        kolta::fw_game::set_animation_of_resource(nullptr);
        SceneObjectsTest::TearDown();
    }
    void open(bool expert = false) {
        auto engine_game = std::make_shared<BrevinorGame>();
        auto rules = std::make_shared<LWGameDifficultRules>();
        rules->mode = expert ? LWGameDifficultRules::expert : LWGameDifficultRules::casual;
        engine_game->set_difficulty_rules(rules);
        open_scene(engine_game);
        auto resources = std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        resources->fill();
        session.game_resources = resources;
        blinks = std::make_shared<BlinksSceneObject>();
        scene->add_object(blinks);
        blinks->set_delays(5, 5);
    }
    // A visible clickable object with a blink of the type.
    std::shared_ptr<MaterialSceneObject> blinking(const std::string& name, int32_t deep_level, bool visible = true,
                                                  const std::string& type = "small") {
        auto object = picture_object(name, deep_level, {100, 100});
        scene->add_object(object);
        object->load_blink_data();
        const_cast<MaterialSceneObject::BlinkData*>(object->blink_data())->blink_type = type;
        object->set_visible(visible);
        return object;
    }
    size_t sparkles() const {
        size_t count = 0;
        for (const auto& renderable : announced)
            if (dynamic_cast<kolta::fw_game::Animation3DRenderable*>(renderable.get())) ++count;
        return count;
    }
    void action(const std::string& kind, std::map<std::string, std::string> parameters = {}) {
        kolta::fw_game::NamedProperties block(kind);
        block.parameters = std::move(parameters);
        session.action_dispatcher().dispatch(CustomAction(block));
    }

    std::shared_ptr<BlinksSceneObject> blinks;
};

TEST_F(BlinksTest, SmallBlinksTakeTheObjectsInTurnAndSkipAHiddenOneAtOnce) {
    open();
    blinking("a", 10);
    blinking("b", 20, false);
    blinking("c", 30);
    blinks->update(0);
    EXPECT_FLOAT_EQ(blinks->blink_timer(), 5.0f);
    blinks->update(5);
    EXPECT_EQ(sparkles(), 1u) << "a";
    EXPECT_FLOAT_EQ(blinks->blink_timer(), 5.0f);
    blinks->update(5);
    EXPECT_EQ(sparkles(), 1u) << "b is hidden";
    EXPECT_EQ(blinks->blink_timer(), 0.0f) << "the next object is tried on the next frame";
    blinks->update(0.01f);
    EXPECT_EQ(sparkles(), 2u) << "c";
    const auto* sparkle = dynamic_cast<kolta::fw_game::Animation3DRenderable*>(announced.back().get());
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->deep_level(), 31) << "just above its object";
}

TEST_F(BlinksTest, PausesComeInHundredthsOfTheRangeOrAreTheMinimum) {
    open();
    blinks->set_delays(5, 10);
    Fw::SeedRand(7);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        const float pause = blinks->next_pause();
        ASSERT_GE(pause, 5.0f);
        ASSERT_LE(pause, 10.0f);
        const float steps = (pause - 5.0f) / 0.05f;
        ASSERT_NEAR(steps, std::round(steps), 1e-3) << pause;
        low = low || pause == 5.0f;
        high = high || pause == 10.0f;
    }
    EXPECT_TRUE(low && high) << "both ends are reached";
    blinks->set_delays(7, 7);
    EXPECT_EQ(blinks->next_pause(), 7.0f);
    blinks->set_delays(8, 3);
    EXPECT_EQ(blinks->next_pause(), 8.0f);
}

TEST_F(BlinksTest, AMinimumDeepLevelKeepsSmallBlinksOffTheObjectsBelowIt) {
    open();
    blinking("low", 99);
    blinking("high", 100);
    action("set_objects_min_deep_level", {{"deep_level", "100"}});
    EXPECT_EQ(blinks->objects_min_deep_level(), 100);
    blinks->update(0);
    blinks->update(5);
    EXPECT_EQ(sparkles(), 0u);
    EXPECT_EQ(blinks->blink_timer(), 0.0f) << "99 is below the limit";
    blinks->update(0.01f);
    EXPECT_EQ(sparkles(), 1u) << "100 is not";
    action("set_objects_min_deep_level");
    EXPECT_EQ(blinks->objects_min_deep_level(), 100) << "no level, no change";
    action("reset_objects_min_deep_level");
    blinks->update(5);
    EXPECT_EQ(sparkles(), 2u);
}

TEST_F(BlinksTest, ExpertPlaysNoSmallBlinksButPermanentOnes) {
    open(true);
    auto small = blinking("small_one", 10);
    auto lasting = blinking("lasting", 20, true, "hos");
    blinks->update(0);
    blinks->update(5);
    blinks->update(5);
    EXPECT_EQ(blinks->start_blink(*small), nullptr);
    ASSERT_EQ(blinks->permanent_blinks_count(), 1u) << "filled on the second update";
    const auto sparkle = blinks->permanent_blink(*lasting);
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkles(), 1u);

    lasting->hide();
    blinks->update(0.1f);
    EXPECT_TRUE(sparkle->is_finished()) << "a hidden object loses its sparkle";
    EXPECT_EQ(blinks->permanent_blink(*lasting), nullptr);
}

TEST_F(BlinksTest, EnableBlinkSwitchesObjectsByNameAndNeedsBothParameters) {
    open();
    auto object = picture_object("vase", 10, {100, 100});
    scene->add_object(object);
    action("enable_blink", {{"object_name", "vase; nothing"}});
    EXPECT_FALSE(object->blink_data()) << "no \"enable\"";
    action("enable_blink", {{"object_name", "vase; nothing"}, {"enable", "true"}});
    EXPECT_TRUE(object->blink_data());
    EXPECT_TRUE(BlinksSceneObject::is_blinking(*scene, "vase"));
    action("enable_blink", {{"object_name", "vase"}, {"enable", "false"}});
    EXPECT_FALSE(object->blink_data());
    EXPECT_FALSE(BlinksSceneObject::is_blinking(*scene, "vase"));
}

TEST(BlinksSavedForm, VersionOneAndANewerVersionFailsTheLoad) {
    register_engine_classes();
    auto blinks = std::make_shared<BlinksSceneObject>();
    const std::string bytes = saved_reference(blinks);
    EXPECT_TRUE(read_reference<BlinksSceneObject>(bytes));

    std::stringbuf buffer(std::string("\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12), std::ios::in);
    kolta::io::IStream in(&buffer);
    BlinksSceneObject newer;
    newer.load(in);
    EXPECT_FALSE(in.ok());
}

}  // namespace

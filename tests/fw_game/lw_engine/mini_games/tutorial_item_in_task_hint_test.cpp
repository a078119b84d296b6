#include "fw_game/lw_engine/mini_games/tutorial_item_in_task_hint.h"

#include <gtest/gtest.h>

#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"

namespace {

using namespace lw_engine_fakes;

// The sample's "by_name" font; the hint at (40, 600) with the default times, an item by
// type and a plain material object on the scene.
class ItemInTaskHintTest : public SceneObjectsTest {
protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        const auto data = (std::filesystem::path(KOLTA_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
        std::filesystem::copy(data / "fonts", "data/fonts", std::filesystem::copy_options::recursive);
        registry.unregister_property_manager(kolta::fw::common_property_manager_id);
        write_file("common.xml", R"(<root><common><tutorial><item_in_task tooltip_base="root/frame" font="by_name"
            text_key="tutorial/item_in_task" position="40; 600"/></tutorial></common><frame/></root>)");
        registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
        write_level("");
        open_scene();
        session.game_resources = std::make_shared<kolta::fw_game::GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
        hint = std::make_unique<TutorialItemInTaskHint>(session, "root/common/tutorial/item_in_task");
        hint->set_hints_left(2);
    }
    void TearDown() override {
        hint.reset();
        SceneObjectsTest::TearDown();
    }
    // Quarter seconds, which add up exactly.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) hint->update(0.25f);
    }

    std::unique_ptr<TutorialItemInTaskHint> hint;
};

TEST_F(ItemInTaskHintTest, ShowsAfterTwentySecondsFadesAndComesBackTwentySecondsAfterItWent) {
    auto hints = std::make_shared<HintGameObject>();
    game->add_object(hints);
    hints->set_energy(1.0f);
    run(19.75f);
    EXPECT_FALSE(hint->is_shown());
    run(0.25f);
    ASSERT_TRUE(hint->is_shown()) << "at 20 s";
    EXPECT_EQ(hint->hints_left(), 1);
    const auto shown = hint->renderable();
    EXPECT_EQ(shown->position(), (kolta::math::Point2<int>{40, 600}));
    EXPECT_EQ(announced.back(), shown);
    EXPECT_NEAR(shown->alpha(), 0.5f, 0.01f) << "the fade's first quarter second runs in the frame it appears";
    run(0.25f);
    EXPECT_FLOAT_EQ(shown->alpha(), 1.0f) << "faded in over 0.5 s";
    run(19.25f);
    ASSERT_TRUE(hint->is_shown());
    EXPECT_NEAR(shown->alpha(), 0.5f, 0.02f) << "fading out over the last half second";
    run(0.25f);
    EXPECT_TRUE(hint->is_shown());
    run(0.25f);
    EXPECT_FALSE(hint->is_shown()) << "gone at 40 s";
    EXPECT_TRUE(shown->is_finished());
    run(19.75f);
    EXPECT_FALSE(hint->is_shown());
    run(0.25f);
    EXPECT_TRUE(hint->is_shown()) << "the next at 60 s";
}

TEST_F(ItemInTaskHintTest, WaitsForAFullHintCharge) {
    auto hints = std::make_shared<HintGameObject>();
    game->add_object(hints);
    hints->set_energy(0.5f);
    run(30.0f);
    EXPECT_FALSE(hint->is_shown());
    EXPECT_EQ(hint->hints_left(), 2);
    hints->set_energy(1.0f);
    run(0.25f);
    EXPECT_TRUE(hint->is_shown());
}

TEST_F(ItemInTaskHintTest, AnItemClickFadesTheHintAndAnyOtherClickDoesNot) {
    auto item = add<ItemByTypeSceneObject>("coin");
    auto door = add<MaterialSceneObject>("door");
    run(20.0f);
    ASSERT_TRUE(hint->is_shown());
    hint->on_object_clicked(door);
    run(1.0f);
    EXPECT_TRUE(hint->is_shown()) << "not an item of the task";
    hint->on_object_clicked(item);
    run(0.25f);
    EXPECT_TRUE(hint->is_shown());
    run(0.25f);
    EXPECT_FALSE(hint->is_shown()) << "faded within half a second";
    run(19.75f);
    EXPECT_FALSE(hint->is_shown());
    run(0.25f);
    EXPECT_TRUE(hint->is_shown()) << "20 s after it went";
}

TEST_F(ItemInTaskHintTest, LeavingTheSceneRemovesItAtOnceAndTheLastHintIsTheLast) {
    hint->set_hints_left(1);
    run(20.0f);
    ASSERT_TRUE(hint->is_shown());
    EXPECT_EQ(hint->hints_left(), 0);
    const auto shown = hint->renderable();
    hint->remove();
    EXPECT_FALSE(hint->is_shown());
    EXPECT_TRUE(shown->is_finished());
    run(60.0f);
    EXPECT_FALSE(hint->is_shown()) << "no hints left";
}

TEST_F(ItemInTaskHintTest, WithoutATooltipLayoutNothingShowsButTheHintsRunDown) {
    registry.unregister_property_manager(kolta::fw::common_property_manager_id);
    write_file("common.xml", "<root/>");
    registry.register_property_manager(kolta::fw::common_property_manager_id, "common.xml");
    TutorialItemInTaskHint bare(session, "root/common/tutorial/item_in_task");
    bare.set_hints_left(1);
    for (int i = 0; i < 81; ++i) bare.update(0.25f);
    EXPECT_FALSE(bare.is_shown());
    EXPECT_EQ(bare.hints_left(), 0);
}

}  // namespace
